#include "level/board_special.h"

#include "level/game_mgr.h"
#include "level/trick_util.h"

namespace lumatoy {

void BoardSpecial::Awake() { m_CurLevel = GameMgr::Instance()->m_CurLevel; }

void BoardSpecial::OnBeginDrag(engine::PointerEventData&) {
  m_CurLevel = GameMgr::Instance()->m_CurLevel;
}

void BoardSpecial::OnDrag(engine::PointerEventData& e) {
  if (m_CurLevel != 26 && m_CurLevel != 35) return;
  // Under the finger sideways, at its own height; placed in world space so that a board
  // inside a moved group still lands under the finger.
  float y = transform().position().y;
  transform().SetPosition({e.position.x, y, 0});
}

void BoardSpecial::OnTriggerEnter2D(engine::Collider2D* other) {
  if (m_CurLevel != 51 || isBol || !TrickUtil::Touches(other, TrickUtil::kPlayerHead)) return;
  isBol = true;
  if (!list.empty() && list[0]) list[0]->SetActive(true);
}

}  // namespace lumatoy
