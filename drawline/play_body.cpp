/*
 * Sets an object's body type and tests its local height against its parent's rectangle.
 */
#include "drawline/play_body.h"

namespace lumatoy {

void SetPlayBodyType(engine::GameObject& object, engine::RigidbodyType2D type) {
  if (auto* body = object.GetComponent<engine::Rigidbody2D>()) body->SetBodyType(type);
}

bool HasFallenOut(const engine::Transform& self, const engine::Transform& parent) {
  // With a parent bottom of -500 and an own bottom of -50, the limit is -550.
  return self.localPosition().y < parent.rect().y + self.rect().y;
}

}  // namespace lumatoy
