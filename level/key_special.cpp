/*
 * Reads the level number once in Awake and lets it pick the key's trick, for which Start stores
 * the places or blocks needed. When the player touches the trigger, the handler for that level
 * runs; on levels 32 and 36 m_Num counts the touches so far and so selects the step. Level 66 is
 * driven from Update instead, through flags shared with GameMgr, and level 22 by a click.
 */
#include "level/key_special.h"

#include "engine/tween/tween.h"
#include "level/config.h"
#include "level/game_mgr.h"
#include "level/trick_util.h"

namespace lumatoy {

void KeySpecial::Awake() { m_CurLevel = GameMgr::Instance()->m_CurLevel; }

void KeySpecial::Start() {
  // Null when the list is empty or its first reference is; levels 36 and 79 then skip their setup.
  engine::GameObject* first = list.empty() ? nullptr : list[0].Get();
  if (m_CurLevel == 79 && first) {
    groundList.clear();
    for (auto& child : first->children()) groundList.emplace_back(child.get());
  } else if (m_CurLevel == 36 && first) {
    pos = first->transform().position();
    m_Num = 0;
  } else if (m_CurLevel == 32) {
    // The hero stands at its start by now; without one, the start point is the same place.
    engine::GameObject* hero = GameMgr::Instance()->m_Player.Get();
    pos = hero ? hero->transform().position() : Config::StartPointFor(m_CurLevel);
    pos2 = transform().position();
    m_Num = 0;
  }
}

void KeySpecial::Update() {
  if (m_CurLevel != 66) return;
  GameMgr& game = *GameMgr::Instance();
  // While m_SingleMove is set the key does not jump again; clearing m_NearKey uses the request up.
  if (!game.m_NearKey || game.m_SingleMove) return;
  game.m_NearKey = false;
  game.m_SingleMove = true;
  engine::Vec3 p = transform().localPosition();
  // From x = 1860, beyond the middle at 1000, the key goes to 180; from 180 it goes to 1860.
  transform().SetLocalPosition({p.x > kMiddle ? kLeftEnd : kRightEnd, p.y, 0});
}

void KeySpecial::OnPointerDown(engine::PointerEventData&) { isClick = true; }

void KeySpecial::OnPointerUp(engine::PointerEventData&) { isClick = false; }

void KeySpecial::OnPointerClick(engine::PointerEventData&) {
  if (m_CurLevel == 22) GameMgr::Instance()->OpenDoor(true);
}

void KeySpecial::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!TrickUtil::Touches(other, TrickUtil::kPlayer)) return;
  switch (m_CurLevel) {
    case 30:
      Flee();
      break;
    case 32:
      Dodge();
      break;
    case 36:
      JumpOverMark();
      break;
    case 79:
      HopToBlock();
      break;
    default:
      break;
  }
}

void KeySpecial::Flee() {
  // isClick holds only between pointer down and up, so the finger must still be on the key when
  // the hero touches it.
  if (isClick)
    GameMgr::Instance()->OpenDoor(true);
  else
    TrickUtil::TweenLocalY(gameObject(), kFleeTo, kFleeSeconds, false);
}

void KeySpecial::Dodge() {
  // The first dodge keeps the key's own height and takes only x from the hero's start; the second
  // returns it to where it stood in Start.
  float y = transform().position().y;
  if (m_Num == 0) {
    PlaceWorld({pos.x, y, 0});
  } else if (m_Num == 1) {
    PlaceWorld(pos2);
  } else if (m_Num == 2) {
    // Taken: the door opens when the pause panel closes.
    GameMgr::Instance()->m_OpenDoor = true;
    gameObject().SetActive(false);
  }
  ++m_Num;
}

void KeySpecial::JumpOverMark() {
  if (m_Num == 0) {
    PlaceWorld({pos.x, pos.y + kMarkRaise, 0});
  } else if (m_Num == 1) {
    GameMgr& game = *GameMgr::Instance();
    game.OpenDoor(true);
    game.m_OpenDoor = true;
    gameObject().SetActive(false);
  }
  ++m_Num;
}

void KeySpecial::HopToBlock() {
  for (auto& block : groundList) {
    // Takes the first block still active, in child order; with none left the key stays where it
    // is.
    if (!block || !block->activeSelf()) continue;
    engine::Tween::Move(transform(), block->transform().position(), kHopSeconds);
    return;
  }
}

void KeySpecial::PlaceWorld(engine::Vec3 at) { transform().SetPosition(at); }

}  // namespace lumatoy
