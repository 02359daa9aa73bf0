#pragma once
// Registers the platform layer's components with the component registry.

namespace engine {
class ComponentRegistry;
}

namespace lumatoy {

void RegisterSdkComponents(engine::ComponentRegistry& registry);

}  // namespace lumatoy
