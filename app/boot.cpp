#include "app/boot.h"

#include <optional>

#include "foundation/sdk_event_dispatcher.h"
#include "sdk/privacy_panel.h"
#include "startup/game_scene.h"
#include "ui/ui_mgr.h"
#include "ui/screen_preset.h"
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
}  // namespace

void BootGame(engine::Engine& engine) {
  using SDK::Common::SDKEventDispatcher;
  SDKEventDispatcher::Instance().AddEventListener(SDKEventDispatcher::GMEnable, Delegate<std::any>(&OnGMEnable));
  StartGame(engine);
  SDKEventDispatcher::Instance().RemoveEventListener(SDKEventDispatcher::GMEnable, Delegate<std::any>(&OnGMEnable));
  if (s_StartScreen) {
    // A named start screen is for looking at that screen: the consent panel steps aside for this
    // run (nothing is agreed, it comes back at the next start).
    UIMgr::Instance()->HideUI(PrivacyPanel::UIName);
    s_StartScreen->Apply();
  }
#ifdef LUMATOY_WITH_GM
  if (s_ShowGM) StartGMConsole(engine);
  if (!s_GMAutoRun.empty()) GmAutoRun::Start(engine, s_GMAutoRun);
#endif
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
