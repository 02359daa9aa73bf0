#pragma once

namespace engine {

class ComponentRegistry;

/// Registers every canvas component (Canvas, Image, Text, Button, layouts…) for templates.
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine
