#include "app/boot.h"

#include <optional>

#include "startup/game_scene.h"
#include "ui/screen_preset.h"

namespace lumatoy {

namespace {
std::optional<ScreenPreset> s_StartScreen;
}

void BootGame(engine::Engine& engine) {
  StartGame(engine);
  if (s_StartScreen) s_StartScreen->Apply();
}

std::string SetStartScreen(const std::string& preset) {
  ScreenPreset parsed;
  std::string error = ScreenPreset::Parse(preset, parsed);
  if (error.empty()) s_StartScreen = parsed;
  return error;
}

}  // namespace lumatoy
