#include "level/player_foot_collider.h"

#include <cstring>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_system.h"
#include "level/game_mgr.h"
#include "level/player_control.h"

namespace lumatoy {

namespace {

void MoveSwitch(engine::GameObject& button, float y) {
  if (auto* tweens = button.engine().GetSystem<engine::TweenSystem>()) tweens->Kill(&button);
  engine::Tween::LocalMoveY(button.transform(), y, PlayerFootCollider::kSwitchSeconds);
}

/// The falling floor is a level component; it is known here by its registered name only.
bool IsFallingGround(const engine::GameObject& object) {
  for (auto& c : object.components())
    if (std::strcmp(c->TypeName(), "GroundSpecial") == 0) return true;
  return false;
}

}  // namespace

void PlayerFootCollider::OnTriggerEnter2D(engine::Collider2D* other) {
  GameMgr& game = *GameMgr::Instance();
  if (other && game.m_CurLevel == 71 && other->gameObject().CompareTag("SwitchBtn")) {
    engine::GameObject& button = other->gameObject();
    if (button.transform().localPosition().y > kSwitchDown) MoveSwitch(button, kSwitchDown);
    game.OpenDoor(true);
  }
  game.m_IsJump = false;
}

void PlayerFootCollider::OnTriggerStay2D(engine::Collider2D* other) {
  if (!other || !other->gameObject().CompareTag("Ground")) return;
  // The step that launches a jump still sees the ground it leaves: not a landing.
  auto* control = gameObject().GetComponentInParent<PlayerControl>();
  if (control && control->LaunchedThisStep()) return;
  GameMgr& game = *GameMgr::Instance();
  engine::GameObject& ground = other->gameObject();
  if (game.m_CurLevel == 36 && IsFallingGround(ground) && game.m_OpenDoor && game.m_CanJump <= 0)
    ground.SetActive(false);
  game.ResetJump();
}

void PlayerFootCollider::OnTriggerExit2D(engine::Collider2D* other) {
  GameMgr& game = *GameMgr::Instance();
  // On these levels leaving the ground does not count as being in the air: jumps are spent
  // by count alone.
  if (game.m_CurLevel == 5 || game.m_CurLevel == 60) return;
  if (other && game.m_CurLevel == 71 && other->gameObject().CompareTag("SwitchBtn")) {
    engine::GameObject& button = other->gameObject();
    if (button.transform().localPosition().y < kSwitchUp) MoveSwitch(button, kSwitchUp);
    game.CloseDoor();
  }
  game.m_IsJump = true;
}

}  // namespace lumatoy
