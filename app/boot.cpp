#include "app/boot.h"

#include <optional>

#include "engine/platform/web_request.h"
#include "sdk/sdk_mgr.h"
#include "startup/boot_scene.h"
#include "ui/screen_preset.h"

namespace lumatoy {

namespace {
std::optional<ScreenPreset> s_StartScreen;
}

void BootGame(engine::Engine& engine) {
  if (!engine.GetSystem<engine::WebRequest>()) engine.AddSystem<engine::WebRequest>();
  BootOptions options;
  options.openStore = [] { SDKMgr::RateGame(); };
  // A start on a chosen screen (screenshots, manual checks) goes there at once: from the
  // package, without the film.
  options.usePackage = options.skipFilm = s_StartScreen.has_value();
  options.afterLogin = [] {
    if (s_StartScreen) s_StartScreen->Apply();
  };
  BuildBootScene(engine, std::move(options));
}

std::string SetStartScreen(const std::string& preset) {
  ScreenPreset parsed;
  std::string error = ScreenPreset::Parse(preset, parsed);
  if (error.empty()) s_StartScreen = parsed;
  return error;
}

}  // namespace lumatoy
