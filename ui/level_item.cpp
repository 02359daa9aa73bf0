/*
 * Fills one row of the level select and starts its level on a click. Init has to succeed first,
 * since it finds the row's parts and binds the button. Show works out the level from the panel's
 * page start and stores it in m_Lv; the lock display and the click handler both judge that number,
 * so after a page turn the row needs Show again.
 */
#include "ui/level_item.h"

#include <string>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "foundation/dispather.h"
#include "level/config.h"
#include "level/game_mgr.h"
#include "ui/level_panel.h"
#include "ui/panel_item.h"
#include "ui/ui_mgr.h"

namespace lumatoy {

LevelItem::LevelItem(int idx, engine::GameObject* obj, LevelPanel* parent)
    : idx(idx), obj(obj), parent(parent) {}

bool LevelItem::Init() {
  auto* item = obj ? obj->GetComponent<PanelItem>() : nullptr;
  engine::GameObject* button = item ? item->At(2) : nullptr;
  m_Btn = button ? button->GetComponent<engine::Button>() : nullptr;
  if (!item || !item->At(0) || !item->At(1) || !m_Btn) {
    engine::Log::Error("LevelPanel: a level row needs a PanelItem with its number, lock and button");
    return false;
  }
  num = item->At(0);
  lockObj = item->At(1);
  // Bound only after all parts are found: the callback keeps this row's address, and the panel
  // discards a row whose Init fails.
  m_Btn->onClick.AddListener([this] { OnClickBtn(); });
  return true;
}

void LevelItem::Show() {
  // Rows count from 0, so row 4 on the page starting at 11 is level 15.
  m_Lv = parent->m_CurrentLevel + idx;
  if (num)
    if (auto* text = num->GetComponent<engine::Text>()) text->SetText(std::to_string(m_Lv));
  bool locked = IsLocked();
  if (lockObj) lockObj->SetActive(locked);
  if (num) num->SetActive(!locked);  // the lock stands in for the number, not over it
  if (m_Btn) m_Btn->SetInteractable(!locked);
}

// The highest level reached is itself open: with m_MaxLevel 7, level 7 can be played and level 8
// is locked.
bool LevelItem::IsLocked() const { return GameMgr::Instance()->m_MaxLevel < m_Lv; }

void LevelItem::OnClickBtn() {
  // The lock marker covers the button, but a row must never start a level not reached yet.
  if (IsLocked()) return;
  GameMgr* gameMgr = GameMgr::Instance();
  gameMgr->GotoLevel(m_Lv);
  UIMgr* uiMgr = UIMgr::Instance();
  uiMgr->HideUI(LevelPanel::UIName);
  bool drawLine = gameMgr->m_GameType == static_cast<int>(GameType::drawline);
  uiMgr->ShowUI(drawLine ? "DrawLinePanel" : "GamePanel");
  Dispather::Instance()->TriggerEvent(Config::CreatePlayer);
}

}  // namespace lumatoy
