#pragma once
// The intro hero of the first launch, on the main menu: it drops onto the ground, jumps at the
// first landing, runs at the second, and on reaching the pass starts level 1 of trick play.

#include "engine/core/component.h"
#include "engine/physics/rigidbody2d.h"

namespace lumatoy {

class GameStart : public engine::Component {
  LUMATOY_COMPONENT(GameStart)
 public:
  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void Reflect(engine::FieldVisitor& v) override;

  int idx = 0;
  bool m_IsMove = false;
  bool m_IsJump = false;
  engine::Ref<engine::Rigidbody2D> rig;

  static constexpr float kRunSpeed = 2000;
  static constexpr float kJumpPower = 4000;

 private:
  void EnterFirstLevel();
};

/// The intro hero's foot sensor: the ground it lands on becomes visible.
class GameStartFoot : public engine::Component {
  LUMATOY_COMPONENT(GameStartFoot)
 public:
  void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace lumatoy
