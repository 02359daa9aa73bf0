/*
 * Builds the rows from one template and pages them through the levels. The page is held as its
 * first level, m_CurrentLevel, which the rows read through their parent pointer when shown. The
 * arrows change that number and call Show, which redraws rows, arrows and range text together.
 * Init picks the starting page, so it has to run before Show.
 */
#include "ui/level_panel.h"

#include <string>

#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "level/config.h"
#include "level/game_mgr.h"
#include "ui/sound_mgr.h"
#include "ui/ui_mgr.h"

namespace lumatoy {

void LevelPanel::Reflect(engine::FieldVisitor& v) {
  v.Field("btn_Home", btn_Home);
  v.Field("btn_Left", btn_Left);
  v.Field("btn_Right", btn_Right);
  v.Field("txt_Levels", txt_Levels);
  v.Field("Item", Item);
}

// Subtracting 1 before the integer division keeps a page's last level on its page: 20 gives 19 /
// 10 = 1 and so 11, where 20 / 10 would give 21.
int LevelPanel::PageStart(int level) { return 10 * ((level - 1) / 10) + 1; }

void LevelPanel::Init() {
  OnClickBtn(btn_Home.Get(), &LevelPanel::OnClickHome);
  OnClickBtn(btn_Left.Get(), &LevelPanel::OnClickLeft);
  OnClickBtn(btn_Right.Get(), &LevelPanel::OnClickRight);
  if (!Item) {
    engine::Log::Error("LevelPanel: the template has no row template \"Item\"; the page is empty");
  } else {
    for (int i = 0; i < kRowsPerPage; ++i) {
      engine::GameObject* clone = engine::Instantiate(*Item, Item->parent());
      clone->SetName("Item" + std::to_string(i));
      clone->SetActive(true);
      auto row = std::make_unique<LevelItem>(i, clone, this);
      // The row's button callback holds its address, so rows live on the heap and stay put when
      // the vector grows.
      if (row->Init()) m_ItemList.push_back(std::move(row));
    }
  }
  ChoosePageOfCurrentLevel();
}

void LevelPanel::ChoosePageOfCurrentLevel() {
  GameMgr* gameMgr = GameMgr::Instance();
  // For 999 this gives 991, which the limit below brings down to 71.
  m_CurrentLevel = PageStart(gameMgr->m_CurLevel);
  // The screen after the last level (999) belongs to no page: show the last one.
  if (m_CurrentLevel > kLastPageStart) m_CurrentLevel = kLastPageStart;
  if (m_CurrentLevel < 1) m_CurrentLevel = 1;
  m_CurrentType = gameMgr->m_GameType;
}

void LevelPanel::Show() {
  UIPanelBase::Show();
  // The arrows also come through here, so the page is chosen anew only on a mode change; otherwise
  // their step would be undone.
  if (m_CurrentType != GameMgr::Instance()->m_GameType) ChoosePageOfCurrentLevel();
  for (auto& row : m_ItemList) row->Show();
  UpdateArrows();
  if (txt_Levels)
    txt_Levels->SetText(std::to_string(m_CurrentLevel) + " - " + std::to_string(m_CurrentLevel + kRowsPerPage - 1));
  SoundMgr::PlayBGM(Config::LevelMenu);
}

void LevelPanel::UpdateArrows() {
  if (btn_Left) btn_Left->SetInteractable(m_CurrentLevel > 1);
  if (btn_Right) btn_Right->SetInteractable(m_CurrentLevel < kLastPageStart);
}

void LevelPanel::OnClickRight(engine::Transform&) {
  // Page starts move in tens, so 61 steps to 71 and stops there.
  if (m_CurrentLevel >= kLastPageStart) return;
  m_CurrentLevel += kRowsPerPage;
  Show();
}

void LevelPanel::OnClickLeft(engine::Transform&) {
  if (m_CurrentLevel <= 1) return;
  m_CurrentLevel -= kRowsPerPage;
  Show();
}

void LevelPanel::OnClickHome(engine::Transform&) {
  HideUI();
  UIMgr::Instance()->ShowUI("MainPanel");
}

}  // namespace lumatoy
