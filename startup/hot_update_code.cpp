/*
 * Brings up the game behind the login in a fixed order, font, scene, SDK, report, and stops at the
 * first step if the font fails.
 */
#include "startup/hot_update_code.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/fatal_error.h"
#include "foundation/user_model.h"
#include "net/game_net_work_http.h"
#include "sdk/sdk_mgr.h"
#include "startup/content_font.h"
#include "startup/game_scene.h"
#include "ui/ui_mgr.h"

namespace lumatoy {

void HotUpdateCode::Awake() {
  engine().DontDestroyOnLoad(&gameObject());
  if (m_StartUpHotGame) return;
  // Set before the work starts, so a start that failed is not tried again by a later Awake.
  m_StartUpHotGame = true;
  StartUpHotGame();
}

void HotUpdateCode::StartUpHotGame() {
  if (std::string error = LoadContentFont(engine()); !error.empty())
    return engine::FatalError::Raise(engine(), error);
  // The game scene holds the panel manager with its pop-up messages (UIMgrHot).
  if (!engine().FindObjectOfType<UIMgr>()) BuildGameScene(engine());
  SDKMgr::InitSDK(UserModel::Instance().RemoveAds());
  GameNetWorkHttp::SendEventLoadGame(3);
}

}  // namespace lumatoy
