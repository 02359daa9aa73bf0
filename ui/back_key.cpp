/*
 * Turns a press of the back key into a click on the front panel's button. Each frame Update checks
 * for the press, TopPanel picks the panel, and GoBack calls the click handler that fits its type.
 * One press reaches one panel; it is not passed on to a panel below.
 */
#include "ui/back_key.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "ui/draw_line_panel.h"
#include "ui/exit_panel.h"
#include "ui/game_panel.h"
#include "ui/hint_panel.h"
#include "ui/level_panel.h"
#include "ui/main_panel.h"
#include "ui/setting_panel.h"
#include "ui/stop_panel.h"
#include "ui/ui_mgr.h"

namespace lumatoy {

void BackKey::Update() {
  const engine::Input* input = engine().GetSystem<engine::Input>();
  if (!input || !input->GetKeyDown(engine::Key::Escape)) return;
  if (UIPanelBase* top = TopPanel()) GoBack(*top);
}

UIPanelBase* BackKey::TopPanel() {
  UIMgr* ui = UIMgr::Instance();
  if (!ui || !ui->panels) return nullptr;
  const auto& children = ui->panels->children();
  // Later children are drawn over earlier ones, so the search runs backwards and the first active
  // panel it meets is the front one.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    engine::GameObject& child = **it;
    if (!child.activeSelf()) continue;
    if (auto* panel = child.GetComponent<UIPanelBase>()) return panel;  // pop-ups carry none
  }
  return nullptr;
}

// The handlers get the panel's own transform, as no button was clicked. A panel type not listed
// here ignores the key, so a new panel needs its own line.
void BackKey::GoBack(UIPanelBase& panel) {
  engine::Transform& t = panel.transform();
  if (auto* game = dynamic_cast<GamePanel*>(&panel)) return game->OnClickStop(t);
  if (auto* line = dynamic_cast<DrawLinePanel*>(&panel)) return line->OnClickStop(t);
  if (auto* pause = dynamic_cast<StopPanel*>(&panel)) return pause->OnClickResume(t);
  if (auto* hint = dynamic_cast<HintPanel*>(&panel)) return hint->OnClickClose(t);
  if (auto* settings = dynamic_cast<SettingPanel*>(&panel)) return settings->OnClickClose(t);
  if (auto* exit = dynamic_cast<ExitPanel*>(&panel)) return exit->OnClickCanel(t);
  if (auto* levels = dynamic_cast<LevelPanel*>(&panel)) return levels->OnClickHome(t);
  if (auto* menu = dynamic_cast<MainPanel*>(&panel)) return menu->OnBtnExit(t);
}

}  // namespace lumatoy
