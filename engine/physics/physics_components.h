#pragma once
// Registers the physics components with the template registry, so templates can name them.

namespace engine {

class ComponentRegistry;

/// Rigidbody2D, BoxCollider2D, CircleCollider2D and EdgeCollider2D.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
