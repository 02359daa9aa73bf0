/*
 * Handles the answer to the quit question: the cancel button only hides the panel, while the exit
 * button logs the choice and asks the engine to quit.
 */
#include "ui/exit_panel.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace lumatoy {

void ExitPanel::Reflect(engine::FieldVisitor& v) {
  v.Field("btn_Canel", btn_Canel);
  v.Field("btn_Exit", btn_Exit);
}

void ExitPanel::Init() {
  OnClickBtn(btn_Canel.Get(), &ExitPanel::OnClickCanel);
  OnClickBtn(btn_Exit.Get(), &ExitPanel::OnClickExit);
}

void ExitPanel::OnClickCanel(engine::Transform&) { HideUI(); }

void ExitPanel::OnClickExit(engine::Transform&) {
  engine::Log::Info("the player quits the game");
  engine().RequestQuit();
}

}  // namespace lumatoy
