#pragma once
// What a solid contact tells the components of each side when it begins or ends.

#include <vector>

#include "engine/core/math.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

struct ContactPoint2D {
  Vec2 point;   ///< world (canvas) position
  Vec2 normal;  ///< unit normal pointing from the other collider towards the receiver
};

struct Collision2D {
  Collider2D* collider = nullptr;     ///< the other side's collider
  Collider2D* ownCollider = nullptr;  ///< the receiver's collider
  Rigidbody2D* rigidbody = nullptr;   ///< the other side's body, null for a body-less collider
  std::vector<ContactPoint2D> contacts;
  /// Receiver's velocity minus the other's when the contact began, metres per second.
  Vec2 relativeVelocity;

  /// The other side's object: its body's object when it has a body (the colliders of a body's
  /// children meet others as that body), else the collider's own object.
  GameObject* gameObject() const;
  /// Normal of the first contact point (zero when there is none, as on an exit).
  Vec2 normal() const { return contacts.empty() ? Vec2{} : contacts.front().normal; }
};

}  // namespace engine
