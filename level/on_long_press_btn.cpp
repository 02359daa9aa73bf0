#include "level/on_long_press_btn.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "foundation/dispather.h"
#include "level/config.h"
#include "level/game_mgr.h"

namespace lumatoy {

void OnLongPressBtn::Reflect(engine::FieldVisitor& v) {
  v.Field("pointDown", pointDown);
  v.Field("time", time);
  v.Field("isLeft", isLeft);
}

bool OnLongPressBtn::IsLeftControl() const { return gameObject().name().find("Left") != std::string::npos; }

bool OnLongPressBtn::IsRightControl() const {
  return !IsLeftControl() && gameObject().name().find("Right") != std::string::npos;
}

void OnLongPressBtn::OnPointerDown(engine::PointerEventData&) {
  GameMgr& game = *GameMgr::Instance();
  if (IsLeftControl()) {
    game.m_MoveDirection = -1;
    CheckClick(0);
  } else if (IsRightControl()) {
    game.m_MoveDirection = 1;
    CheckClick(1);
  } else if (game.m_CurLevel != 76) {
    game.m_Jump = true;
    CheckClick(2);
  }
}

void OnLongPressBtn::OnPointerUp(engine::PointerEventData&) {
  if (!IsLeftControl() && !IsRightControl()) return;
  GameMgr& game = *GameMgr::Instance();
  game.m_MoveDirection = 0;
  if (game.m_CurLevel == 66 && game.m_NearKey) {
    pointDown = false;
    time = 0;
  }
}

void OnLongPressBtn::Update() {
  if (!pointDown) return;
  time += engine().time().deltaTime();
  GameMgr::Instance()->m_SingleMove = time <= kShortPress;
}

void OnLongPressBtn::CheckClick(int idx) {
  GameMgr& game = *GameMgr::Instance();
  if (game.m_CurLevel == 66) {
    // Near the key a press starts the long-press timer; elsewhere it stops it.
    time = 0;
    pointDown = game.m_NearKey;
  } else if (game.m_CurLevel == 72 && idx != 2) {
    // A second press of the same control: soon after the first it speeds the hero up, later
    // it brings it back to normal.
    if (time == 0) {
      isLeft = false;
      pointDown = true;
    } else if (time > 0) {
      game.ChangeMoveSpeed(time <= kShortPress);
      pointDown = false;
      time = 0;
    }
  }
  if (game.m_CurLevel == 15 || game.m_CurLevel == 31) Dispather::Instance()->TriggerEvent(Config::PlayerMove, idx);
}

}  // namespace lumatoy
