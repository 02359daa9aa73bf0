/*
 * Turns held keys and on-screen flags into velocity in two stages. Update scrolls the level, reads
 * input and raises m_IsMove or m_IsJump; FixedUpdate writes the body's velocity from them and
 * clears them. A requested jump thus survives frames without a physics step, unless m_CanMove goes
 * false first. Start has to cache the body and the parent's rectangle beforehand, since velocities
 * and bounds depend on them.
 */
#include "level/player_control.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/tween/tween.h"
#include "level/config.h"
#include "level/game_mgr.h"
#include "ui/sound_mgr.h"

namespace lumatoy {

using engine::Key;

void PlayerControl::Reflect(engine::FieldVisitor& v) {
  v.Field("moveSpeed", moveSpeed);
  v.Field("jumpPower", jumpPower);
}

void PlayerControl::Start() {
  m_Rect = transform().rect();
  rig = gameObject().GetComponent<engine::Rigidbody2D>();
  if (engine::Transform* parent = transform().parent()) m_Panel = parent->rect();
}

void PlayerControl::Update() {
  GameMgr& game = *GameMgr::Instance();
  ScrollHorizontally(game);
  if (game.m_CanMove) {
    Steer(game);
  } else {
    m_IsJump = false;
    m_IsMove = false;
    StopHorizontal();
  }
  CheckVerticalBounds(game);
}

void PlayerControl::ScrollHorizontally(GameMgr& game) {
  float x = transform().localPosition().x;
  float left = m_Panel.x, right = m_Panel.x + m_Panel.width;
  int level = game.m_CurLevel;
  if (level == 9 || level == 13 || level == 33 || level == 55) {
    // The latch makes the scroll fire once per crossing: with the left edge at -960, reaching -961
    // scrolls once, and nothing more happens until x is above -960 again.
    if (x <= left && !m_LevelLeft) {
      m_LevelLeft = true;
      game.MoveLevel(true, true);
    } else if (x > left && m_LevelLeft) {
      m_LevelLeft = false;
      game.MoveLevel(false, true);
    }
  } else if (level == 72) {
    int& idx = game.m_Idx;
    // m_Idx counts the scrolls made to the right, 0 to 2, in steps of 960. With the right edge at
    // 960, x = 1000 takes index 0 to 1, x = 1920 takes 1 to 2, and x = 1500 takes 2 back to 1. One
    // call changes it by one step at most.
    if ((idx == 1 && x < right) || (idx == 2 && right < x && x < right + 960)) {
      --idx;
      game.MoveLevel(true, true);
    } else if ((idx == 0 && x >= right) || (idx == 1 && x >= right + 960)) {
      ++idx;
      game.MoveLevel(false, true);
    }
  }
}

void PlayerControl::ReadKeys() {
  auto* input = engine().GetSystem<engine::Input>();
  if (!input) return;
  const bool left = input->GetKey(Key::A) || input->GetKey(Key::Left);
  const bool right = input->GetKey(Key::D) || input->GetKey(Key::Right);
  // While this flag is set, nothing is read until a frame finds every move key up; m_H stays 0
  // meanwhile.
  if (m_IgnoreHeldKeys) {
    if (left || right) return;
    m_IgnoreHeldKeys = false;
  }
  // The left key is tested first, so holding both keeps the hero going left.
  if (left)
    m_H = -1;
  else if (right)
    m_H = 1;
  // m_H keeps its value between frames and is zeroed here only by releasing a key of its own
  // direction: letting go of D while A is held leaves it at -1.
  if ((input->GetKeyUp(Key::A) || input->GetKeyUp(Key::Left)) && m_H == -1)
    m_H = 0;
  else if ((input->GetKeyUp(Key::D) || input->GetKeyUp(Key::Right)) && m_H == 1)
    m_H = 0;
}

void PlayerControl::Steer(GameMgr& game) {
  ReadKeys();
  if (game.m_MoveDirection != 0 || std::fabs(std::fabs(m_H) - 1) < 0.1f) {
    m_IsMove = true;
    // On-screen right together with a held left key sets both flags; Move tests left first, so the
    // hero goes left.
    m_IsLeft = game.m_MoveDirection < 0 || m_H < 0;
    m_IsRight = game.m_MoveDirection > 0 || m_H > 0;
  } else {
    StopHorizontal();
    m_IsMove = false;
  }
  auto* input = engine().GetSystem<engine::Input>();
  bool keyJump = input && (input->GetKeyDown(Key::W) || input->GetKeyDown(Key::Up));
  if (keyJump || game.m_Jump) RequestJump(game);
}

void PlayerControl::RequestJump(GameMgr& game) {
  // The request is used up even when it is refused, so a tap made in the air does not become a
  // jump on landing.
  game.m_Jump = false;
  if (game.m_IsJump || game.m_CanJump <= 0) return;
  SoundMgr::PlayAudio(Config::Jump, 1, "mp3");
  if (game.m_CanJump != GameMgr::kUnlimitedJumps) --game.m_CanJump;
  m_IsJump = true;
}

void PlayerControl::CheckVerticalBounds(GameMgr& game) {
  float bottom = m_Panel.y, top = m_Panel.y + m_Panel.height;
  float ownBottom = m_Rect.y, ownTop = m_Rect.y + m_Rect.height;
  if (game.m_CurLevel == 36) {
    if (transform().position().y < bottom - ownBottom && !m_LevelDown) {
      m_LevelDown = true;
      game.MoveLevel(true, false);
    } else if (transform().localPosition().y > top + ownTop && m_LevelDown) {
      m_LevelDown = false;
      game.MoveLevel(false, false);
    }
    // On level 36 passing the bottom scrolls the level, so the reset that follows must be skipped.
    return;
  }
  // With a panel bottom of -540 and a hero rectangle from -60 to 60, the limit is -600: the reset
  // comes only once the hero's top edge has passed below the panel.
  if (transform().localPosition().y < bottom + ownBottom) game.ResetLevel();
}

// Removes sideways speed at once so the hero does not slide on, but keeps the vertical part, or
// falls and jumps would stop in mid-air.
void PlayerControl::StopHorizontal() {
  if (!rig) return;
  rig->SetVelocity({0, rig->velocity().y});
}

void PlayerControl::FixedUpdate() {
  Move();
  Jump();
}

void PlayerControl::Move() {
  if (!m_IsMove || !rig) return;
  // The product below is used as a velocity, not a distance: 1500 with a step of 0.02 s gives a
  // speed of 30.
  float step = engine().time().fixedDeltaTime();
  engine::Vec2 v = rig->velocity();
  if (m_IsLeft)
    v.x = -moveSpeed * step;
  else if (m_IsRight)
    v.x = moveSpeed * step;
  rig->SetVelocity(v);
  m_IsMove = false;
}

void PlayerControl::Jump() {
  if (!m_IsJump || !rig) return;
  float step = engine().time().fixedDeltaTime();
  engine::Vec2 v = rig->velocity();
  // Vertical speed is replaced, not added to, so a falling hero still gets the full launch. The
  // sign follows gravity: 3600 with a step of 0.02 s gives 72, or -72 when the gravity scale is
  // negative.
  v.y = jumpPower * step * (rig->gravityScale() < 0 ? -1.0f : 1.0f);
  rig->SetVelocity(v);
  m_IsJump = false;
  m_Launched = true;
  m_LaunchTime = engine().time().fixedTime();
}

void PlayerControl::RestoreForEntry() {
  // The entry puts the play container back unscrolled; a scroll still counted here would be
  // undone once more from there, or, on level 36, never made again.
  m_LevelLeft = false;
  m_LevelDown = false;
  engine::Transform& t = transform();
  engine::Tween::LocalRotate(t, {0, 0, 0}, kStraightenSeconds);
  t.SetLocalScale({1, 1, 1});
  t.SetSize({kSize, kSize});
  SetBodySize(gameObject(), kColliderSize);
  if (auto* body = gameObject().GetComponent<engine::Rigidbody2D>()) {
    body->SetGravityScale(kGravityScale);
    body->SetVelocity({0, 0});  // a hero that fell out must not come back still falling
  }
}

void PlayerControl::SetBodySize(engine::GameObject& hero, engine::Vec2 size) {
  auto* box = hero.GetComponent<engine::BoxCollider2D>();
  if (!box) return;
  // The box is centred: its bottom edge moves by half the change of height.
  float shift = (size.y - box->size().y) / 2;
  // Going from 110 to 50 high gives a shift of -30: the bottom edge rises from -55 to -25 and the
  // wheels rise by 30. The shift is measured against the old size, so it must be computed before
  // this call overwrites it.
  box->SetSize(size);
  engine::GameObject* wheels = hero.Find("Wheels");
  if (!wheels || shift == 0) return;
  for (auto* wheel : wheels->GetComponents<engine::CircleCollider2D>())
    wheel->SetOffset({wheel->offset().x, wheel->offset().y - shift});
}

// Exact float comparison works because both values are the same fixedTime read within one step.
// m_Launched keeps the initial launch time of 0 from matching before the first jump.
bool PlayerControl::LaunchedThisStep() const {
  const engine::Time& time = engine().time();
  return m_Launched && time.inFixedTimeStep() && time.fixedTime() == m_LaunchTime;
}

}  // namespace lumatoy
