#pragma once

namespace engine {
class ComponentRegistry;
}

namespace lumatoy {

/// Registers the game's interface components (panel manager, pop-ups, texts, sound, panels)
/// so that templates can name them.
void RegisterGameUiComponents(engine::ComponentRegistry& registry);

}  // namespace lumatoy
