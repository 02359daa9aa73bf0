#include "app/boot.h"

#include <optional>

#include "engine/core/game_object.h"
#include "foundation/global.h"
#include "net/login_code.h"
#include "startup/game_scene.h"
#include "ui/screen_preset.h"

namespace lumatoy {

namespace {
std::optional<ScreenPreset> s_StartScreen;
}

void BootGame(engine::Engine& engine) {
  engine.MakeCurrent();
  // The first scene's configuration: which server the session, the event log and the content
  // update talk to.
  engine.CreateObject("Global")->AddComponent<Global>();
  BuildGameScene(engine);
  // Starts the game-server session and shows the main menu at once.
  engine.CreateObject("Login")->AddComponent<LoginCode>();
  if (s_StartScreen) s_StartScreen->Apply();
}

std::string SetStartScreen(const std::string& preset) {
  ScreenPreset parsed;
  std::string error = ScreenPreset::Parse(preset, parsed);
  if (error.empty()) s_StartScreen = parsed;
  return error;
}

}  // namespace lumatoy
