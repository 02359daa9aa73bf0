#include "startup/hot_update_code.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/fatal_error.h"
#include "net/game_net_work_http.h"
#include "startup/content_font.h"
#include "startup/game_scene.h"
#include "ui/ui_mgr.h"

namespace lumatoy {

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
  GameNetWorkHttp::SendEventLoadGame(3);
}

}  // namespace lumatoy
