#pragma once

namespace engine {
class ComponentRegistry;
}

namespace lumatoy {

/// Registers the game flow, the hero and the level components so that templates can name them.
void RegisterLevelComponents(engine::ComponentRegistry& registry);

}  // namespace lumatoy
