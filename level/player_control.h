#pragma once
// Steers the hero: keyboard (A/D or the arrows held, W or Up pressed) and the on-screen
// controls (through GameMgr's flags), the scroll of wide levels, and the fall out of the play
// area. Input is read every frame and handed to the physics step through m_IsMove/m_IsJump.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/rigidbody2d.h"

namespace lumatoy {

class GameMgr;

class PlayerControl : public engine::Component {
  LUMATOY_COMPONENT(PlayerControl)
 public:
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void Reflect(engine::FieldVisitor& v) override;

  /// Applies a pending move at the physics step.
  void Move();
  /// Applies a pending jump at the physics step.
  void Jump();
  /// Whether the physics step now running launched a jump. Contacts of a step are found from
  /// the places at its start, so the ground just left still reads as touched in that step.
  bool LaunchedThisStep() const;
  /// Back into shape and weight for a level entry, upright, at rest and unscrolled.
  void RestoreForEntry();
  /// After a level is passed, a move key still held from the old level does not walk the hero
  /// into the new one: it walks again once it has been released and pressed anew.
  void IgnoreHeldMoveKeys() {
    m_IgnoreHeldKeys = true;
    m_H = 0;
  }
  /// Sets the hero's solid box and keeps the wheels under its bottom edge, so a hero made
  /// shorter or taller still stands on its box.
  static void SetBodySize(engine::GameObject& hero, engine::Vec2 size);

  float moveSpeed = kNormalSpeed;
  float jumpPower = 3600;
  bool m_IsJump = false;
  bool m_IsMove = false;
  bool m_IsLeft = false;
  bool m_IsRight = false;
  bool m_LevelLeft = false;
  bool m_LevelDown = false;
  float m_H = 0;
  engine::Rect m_Rect;
  engine::Rect m_Panel;
  engine::Ref<engine::Rigidbody2D> rig;

  static constexpr float kNormalSpeed = 1500;
  static constexpr float kFastSpeed = 2000;
  /// The hero's shape and weight, restored at every level entry.
  static constexpr float kSize = 120;
  static constexpr engine::Vec2 kColliderSize{75, 110};
  static constexpr float kGravityScale = 3;
  static constexpr float kStraightenSeconds = 0.1f;

 private:
  void ScrollHorizontally(GameMgr& game);
  void Steer(GameMgr& game);
  void ReadKeys();
  void RequestJump(GameMgr& game);
  void CheckVerticalBounds(GameMgr& game);
  void StopHorizontal();
  bool m_Launched = false;
  bool m_IgnoreHeldKeys = false;
  float m_LaunchTime = 0;
};

}  // namespace lumatoy
