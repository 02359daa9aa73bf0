#pragma once
// The sensor under the hero's feet: tells GameMgr whether the hero stands on something (no
// jump in the air), gives the jumps back on the ground, and works the switch of level 71 and
// the falling floor of level 36.

#include "engine/core/component.h"

namespace lumatoy {

class PlayerFootCollider : public engine::Component {
  LUMATOY_COMPONENT(PlayerFootCollider)
 public:
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerStay2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;

  /// Local heights of the level-71 switch when pressed and when free.
  static constexpr float kSwitchDown = 0;
  static constexpr float kSwitchUp = 30;
  static constexpr float kSwitchSeconds = 0.5f;
};

}  // namespace lumatoy
