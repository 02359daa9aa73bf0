/*
 * Press and release start a tween only if the button is not yet at that end, but they tell GameMgr
 * about the door every time, without waiting for the movement to finish.
 */
#include "level/switch_btn_special.h"

#include "engine/core/game_object.h"
#include "level/game_mgr.h"
#include "level/trick_util.h"

namespace lumatoy {

void SwitchBtnSpecial::Awake() { m_CurLevel = GameMgr::Instance()->m_CurLevel; }

void SwitchBtnSpecial::OnPointerDown(engine::PointerEventData&) {
  if (transform().localPosition().y > kDown)
    TrickUtil::TweenLocalY(gameObject(), kDown, kSeconds, false);
  GameMgr::Instance()->OpenDoor(true);
}

void SwitchBtnSpecial::OnPointerUp(engine::PointerEventData&) {
  if (transform().localPosition().y < kUp)
    TrickUtil::TweenLocalY(gameObject(), kUp, kSeconds, false);
  GameMgr::Instance()->CloseDoor();
}

}  // namespace lumatoy
