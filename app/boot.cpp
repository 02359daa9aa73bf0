#include "app/boot.h"

#include <optional>

#include "engine/platform/web_request.h"
#include "foundation/sdk_event_dispatcher.h"
#include "sdk/privacy_panel.h"
#include "sdk/sdk_mgr.h"
#include "startup/boot_scene.h"
#include "ui/screen_preset.h"
#include "ui/ui_mgr.h"
#ifdef LUMATOY_WITH_GM
#include "devtools/gm_auto_run.h"
#include "devtools/test_gm.h"
#endif

namespace lumatoy {

namespace {
std::optional<ScreenPreset> s_StartScreen;
bool s_ShowGM = false;
std::string s_GMAutoRun;

/// The configuration asks for the console ("ShowGM"); a build without it ignores the request.
void OnGMEnable(std::any) { s_ShowGM = true; }

/// Once the main menu is up: the consent panel, a chosen start screen and the console.
void AfterLogin(engine::Engine& engine) {
  using SDK::Common::SDKEventDispatcher;
  // Off the iOS path nothing waits for the agreement; the panel stays over the menu until given.
  PrivacyPanel::ShowUntilAgreed();
  SDKEventDispatcher::Instance().RemoveEventListener(SDKEventDispatcher::GMEnable,
                                                     Delegate<std::any>(&OnGMEnable));
  if (s_StartScreen) {
    // A named start screen is for looking at that screen: the consent panel steps aside for this
    // run (nothing is agreed, it comes back at the next start).
    UIMgr::Instance()->HideUI(PrivacyPanel::UIName);
    s_StartScreen->Apply();
  }
#ifdef LUMATOY_WITH_GM
  if (s_ShowGM) StartGMConsole(engine);
  if (!s_GMAutoRun.empty()) GmAutoRun::Start(engine, s_GMAutoRun);
#else
  (void)engine;
#endif
}
}  // namespace

void BootGame(engine::Engine& engine) {
  using SDK::Common::SDKEventDispatcher;
  // The SDK layer reads its configuration when the login starts it; the console request comes then.
  SDKEventDispatcher::Instance().AddEventListener(SDKEventDispatcher::GMEnable,
                                                  Delegate<std::any>(&OnGMEnable));
  if (!engine.GetSystem<engine::WebRequest>()) engine.AddSystem<engine::WebRequest>();
  BootOptions options;
  options.openStore = [] { SDKMgr::RateGame(); };
  // A start on a chosen screen (screenshots, manual checks) goes there at once: from the
  // package, without the film.
  options.usePackage = options.skipFilm = s_StartScreen.has_value();
  options.afterLogin = [&engine] { AfterLogin(engine); };
  BuildBootScene(engine, std::move(options));
}

#ifdef LUMATOY_WITH_GM
void EnableGMConsole() { s_ShowGM = true; }

std::string SetGMAutoRun(const std::string& command) {
  std::string error = GmAutoRun::Check(command);
  if (error.empty()) s_GMAutoRun = command;
  return error;
}
#endif

std::string SetStartScreen(const std::string& preset) {
  ScreenPreset parsed;
  std::string error = ScreenPreset::Parse(preset, parsed);
  if (error.empty()) s_StartScreen = parsed;
  return error;
}

}  // namespace lumatoy
