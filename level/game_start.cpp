/*
 * Plays the intro as a count of contacts. OnCollisionEnter2D advances idx and sets the jump or run
 * flag, and FixedUpdate turns those flags into velocity on the physics step. Reaching the pass
 * hands control to GameMgr and the game panel.
 */
#include "level/game_start.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/ui/image.h"
#include "foundation/dispather.h"
#include "level/config.h"
#include "level/game_mgr.h"
#include "ui/ui_mgr.h"

namespace lumatoy {

void GameStart::Reflect(engine::FieldVisitor& v) {
  v.Field("idx", idx);
  v.Field("m_IsMove", m_IsMove);
  v.Field("m_IsJump", m_IsJump);
}

void GameStart::Start() {
  idx = 0;
  rig = gameObject().GetComponent<engine::Rigidbody2D>();
}

// Every contact raises idx, whatever its tag: ground at 0 jumps, ground at 1 runs, and the pass
// counts only at 2. The pass therefore has to be the third contact.
void GameStart::OnCollisionEnter2D(const engine::Collision2D& collision) {
  engine::GameObject* other = collision.gameObject();
  if (other && other->CompareTag("Ground")) {
    if (idx == 0) m_IsJump = true;
    if (idx == 1) m_IsMove = true;
  } else if (other && other->CompareTag("Pass") && idx == 2) {
    ++idx;
    EnterFirstLevel();
    return;
  }
  ++idx;
}

void GameStart::EnterFirstLevel() {
  UIMgr* ui = UIMgr::Instance();
  ui->HideUI("MainPanel");
  ui->ShowUI("GamePanel");
  GameMgr* game = GameMgr::Instance();
  // Sets the top level that GotoLevel compares with, so it must come first.
  game->SetGameType(static_cast<int>(GameType::maozi));
  game->GotoLevel(1);
  Dispather::Instance()->TriggerEvent(Config::CreatePlayer);
}

void GameStart::FixedUpdate() {
  if (!rig || (!m_IsMove && !m_IsJump)) return;
  float step = engine().time().fixedDeltaTime();
  engine::Vec2 v = rig->velocity();
  // Running is applied again on each step, while the jump flag is cleared after one. With a step
  // of 0.02 seconds this gives 40 sideways and 80 for the jump, downwards under negative gravity.
  if (m_IsMove) v.x = kRunSpeed * step;
  if (m_IsJump) {
    v.y = kJumpPower * step * (rig->gravityScale() < 0 ? -1.0f : 1.0f);
    m_IsJump = false;
  }
  rig->SetVelocity(v);
}

void GameStartFoot::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other || !other->gameObject().CompareTag("Ground")) return;
  if (auto* image = other->gameObject().GetComponent<engine::Image>()) image->SetEnabled(true);
}

}  // namespace lumatoy
