#pragma once
// What the ball and the finish marker share: switching their body, and the test that tells
// they have dropped out of the play area.

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody2d.h"

namespace lumatoy {

/// Sets the body type of the Rigidbody2D on `object`, when it has one.
void SetPlayBodyType(engine::GameObject& object, engine::RigidbodyType2D type);

/// Whether `self` has left its parent's rectangle downward by its lower half: its local y is
/// below the parent's bottom edge plus its own rectangle's bottom.
bool HasFallenOut(const engine::Transform& self, const engine::Transform& parent);

}  // namespace lumatoy
