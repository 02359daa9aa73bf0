/*
 * Routes trigger contacts by tag to GameMgr and turns pointer gestures on the hero into
 * level-specific state. Drags are incremental: the begin handler stores a reference point, and
 * each later drag event applies the distance from it and moves it on. m_Hide, true while a finger
 * is down on level 69, is read back by the contact handler to ignore nails.
 */
#include "level/player_collider.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "foundation/dispather.h"
#include "level/config.h"
#include "level/game_mgr.h"
#include "level/player_control.h"

namespace lumatoy {

void PlayerCollider::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other) return;
  GameMgr& game = *GameMgr::Instance();
  int level = game.m_CurLevel;
  const engine::GameObject& object = other->gameObject();
  if (object.CompareTag("Key")) {
    if (level != 30 && level != 32 && level != 36) game.OpenDoor(true);
  } else if (object.CompareTag("Nail")) {
    if (!(level == 69 && m_Hide)) game.ResetLevel();
  } else if (object.CompareTag("Pass")) {
    // Movement is switched off before the hero is moved. The level number was read on entry, so
    // the start point is that of the level being left, not of the next one.
    game.m_CanMove = false;
    transform().SetPosition(Config::StartPointFor(level));
    game.GotoNextLevel();
  } else if (object.CompareTag("Wind")) {
    game.ResetLevel();
  } else if (object.CompareTag("Hint")) {
    game.HideOther();
    Dispather::Instance()->TriggerEvent(Config::EatHint);
  }
}

void PlayerCollider::SetGravity(float scale) {
  if (auto* body = gameObject().GetComponent<engine::Rigidbody2D>()) body->SetGravityScale(scale);
}

void PlayerCollider::OnBeginDrag(engine::PointerEventData& e) {
  int level = GameMgr::Instance()->m_CurLevel;
  if (level == 49) {
    // Gravity is taken off so it does not pull against the finger; OnEndDrag puts kGravityScale
    // back.
    SetGravity(0);
    dragPos = e.position;
    m_CanDrag = true;
  } else if (level == 77) {
    m_Num = e.position.y;
  }
}

void PlayerCollider::OnDrag(engine::PointerEventData& e) {
  int level = GameMgr::Instance()->m_CurLevel;
  if (level == 49 && m_CanDrag) {
    engine::Vec3 p = transform().position();
    engine::Vec2 d = e.position - dragPos;
    transform().SetPosition({p.x + d.x, p.y + d.y, p.z});
    dragPos = e.position;
  } else if (level == 77) {
    Resize(e.position.y);
  }
}

void PlayerCollider::Resize(float pointerY) {
  float d = pointerY - m_Num;
  engine::Vec2 size = transform().size();
  float height = std::clamp(size.y + d, kMinHeight, kMaxHeight);
  transform().SetSize({size.x, height});
  PlayerControl::SetBodySize(gameObject(), {size.x, std::min(PlayerControl::kColliderSize.y, std::max(kMinBody, d + height))});
  // The reference moves on even when the height was clamped, so dragging back takes effect at once
  // instead of first undoing the overshoot.
  m_Num = pointerY;
}

void PlayerCollider::OnEndDrag(engine::PointerEventData&) {
  if (GameMgr::Instance()->m_CurLevel != 49) return;
  m_CanDrag = false;
  SetGravity(PlayerControl::kGravityScale);
}

void PlayerCollider::OnPointerDown(engine::PointerEventData&) {
  if (GameMgr::Instance()->m_CurLevel == 69) m_Hide = true;
}

void PlayerCollider::OnPointerUp(engine::PointerEventData&) {
  if (GameMgr::Instance()->m_CurLevel == 69) m_Hide = false;
}

}  // namespace lumatoy
