/*
 * Adds the rigid body type and then the three collider types to the registry it is given, naming
 * each type as a template argument.
 */
#include "engine/physics/physics_components.h"

#include "engine/content/component_registry.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
  registry.Register<Rigidbody2D>();
  registry.Register<BoxCollider2D>();
  registry.Register<CircleCollider2D>();
  registry.Register<EdgeCollider2D>();
}

}  // namespace engine
