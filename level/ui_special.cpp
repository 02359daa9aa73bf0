/*
 * Moves a panel button along with the pointer and blocks its click meanwhile through the
 * m_BtnClick flag shared with GameMgr. OnBeginDrag stores the pointer position, each OnDrag adds
 * the step since then, and OnEndDrag or OnDisable gives the click back.
 */
#include "level/ui_special.h"

#include "level/game_mgr.h"

namespace lumatoy {

bool UISpecial::Draggable() const {
  int level = GameMgr::Instance()->m_CurLevel;
  const std::string& name = gameObject().name();
  if (level == 75) return name.find("Stop") != std::string::npos;
  if (level == 68) return name.find("Reset") != std::string::npos;
  return false;
}

void UISpecial::OnBeginDrag(engine::PointerEventData& e) {
  if (Draggable()) dragPos = e.position;
}

void UISpecial::OnDrag(engine::PointerEventData& e) {
  if (!Draggable()) return;
  // Both flags are set on the first real movement, so a press without a drag still counts as a
  // click.
  GameMgr::Instance()->m_BtnClick = false;
  m_Dragging = true;
  engine::Vec3 p = transform().localPosition();
  transform().SetLocalPosition(
      {p.x + e.position.x - dragPos.x, p.y + e.position.y - dragPos.y, p.z});
  dragPos = e.position;
}

void UISpecial::OnEndDrag(engine::PointerEventData&) {
  if (!IsDragLevel(GameMgr::Instance()->m_CurLevel)) return;
  GameMgr::Instance()->m_BtnClick = true;
  m_Dragging = false;
}

void UISpecial::OnDisable() {
  // A drag cut short by the panel hiding never ends: the button must not stay dead.
  if (!m_Dragging) return;
  m_Dragging = false;
  if (GameMgr* game = GameMgr::Existing()) game->m_BtnClick = true;
}

}  // namespace lumatoy
