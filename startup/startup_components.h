#pragma once
// Registers the content loader and the object pool manager with the component registry.

namespace engine {
class ComponentRegistry;
}

namespace lumatoy {

void RegisterStartupComponents(engine::ComponentRegistry& registry);

}  // namespace lumatoy
