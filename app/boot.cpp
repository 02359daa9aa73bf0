#include "app/boot.h"

#include <optional>

#include "engine/core/game_object.h"
#include "foundation/global.h"
#include "foundation/sdk_event_dispatcher.h"
#include "foundation/user_model.h"
#include "net/login_code.h"
#include "sdk/privacy_panel.h"
#include "sdk/sdk_mgr.h"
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
  engine.MakeCurrent();
  // The first scene's configuration: which server the session, the event log and the content
  // update talk to.
  engine.CreateObject("Global")->AddComponent<Global>();
  BuildGameScene(engine);
  SDKMgr::InitSDK(UserModel::Instance().RemoveAds());
  // Starts the game-server session and shows the main menu at once.
  engine.CreateObject("Login")->AddComponent<LoginCode>();
  // Off the iOS path nothing waits for the agreement; the panel stays over the menu until given.
  PrivacyPanel::ShowUntilAgreed();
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
