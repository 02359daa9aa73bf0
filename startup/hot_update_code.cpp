#include "startup/hot_update_code.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/fatal_error.h"
#include "startup/content_font.h"
#include "startup/game_scene.h"
#include "startup/start_report.h"
#include "ui/ui_mgr.h"

namespace lumatoy {
namespace {

/// The event-log client's initial channel, which step 3 carries.
constexpr int kEventLogChannel = 2;

/// Start report 3. This is the call point of the event-log client's SendEventLoadGame(3); until
/// net/ offers it, the same report is sent here directly.
void SendEventLoadGame(engine::Engine& engine) { SendStartReport(engine, 3, kEventLogChannel); }

}  // namespace

void HotUpdateCode::Awake() {
  engine().DontDestroyOnLoad(&gameObject());
  if (m_StartUpHotGame) return;
  m_StartUpHotGame = true;
  StartUpHotGame();
}

void HotUpdateCode::StartUpHotGame() {
  if (std::string error = LoadContentFont(engine()); !error.empty())
    return engine::FatalError::Raise(engine(), error);
  // The SDK layer starts here (SDKMgr::InitSDK with UserModel::RemoveAds) once sdk/ offers it.
  // The game scene holds the panel manager with its pop-up messages (UIMgrHot).
  if (!engine().FindObjectOfType<UIMgr>()) BuildGameScene(engine());
  SendEventLoadGame(engine());
}

}  // namespace lumatoy
