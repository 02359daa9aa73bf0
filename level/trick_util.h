#pragma once
// Small helpers the object-trick components share: the hero tags they test, the alpha of a
// piece's image, and a tween of a local height that replaces any running tween of the piece.

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"

namespace lumatoy::TrickUtil {

inline constexpr const char* kPlayer = "Player";
inline constexpr const char* kPlayerHead = "PlayerHead";

/// Whether a sensor contact is with an object carrying `tag`.
inline bool Touches(const engine::Collider2D* other, const char* tag) {
  return other && other->gameObject().CompareTag(tag);
}
/// Whether a solid contact is with an object carrying `tag` (the other side's body object).
inline bool Touches(const engine::Collision2D& collision, const char* tag) {
  const engine::GameObject* other = collision.gameObject();
  return other && other->CompareTag(tag);
}
/// Sets the alpha of the object's images (its own and its children's), keeping their colours.
void SetImageAlpha(engine::GameObject& object, float alpha);
/// Shows or hides the object's images (its own and its children's).
void SetImagesEnabled(engine::GameObject& object, bool enabled);
/// Stops the object's tweens and moves its local y to `y` in `seconds`, linear when `linear`
/// (else the default ease).
void TweenLocalY(engine::GameObject& object, float y, float seconds, bool linear);

}  // namespace lumatoy::TrickUtil
