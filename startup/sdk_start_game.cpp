/*
 * Gates the content step: its object is hidden in Awake and activated in Start only after the
 * packaged content and the font have passed.
 */
#include "startup/sdk_start_game.h"

#include "engine/core/engine.h"
#include "engine/platform/fatal_error.h"
#include "startup/asset_mgr.h"
#include "startup/content_check.h"
#include "startup/content_font.h"
#include "startup/start_report.h"

namespace lumatoy {

void SDKStartGame::Awake() {
  if (m_DownLoadGo) m_DownLoadGo->SetActive(false);
}

void SDKStartGame::Start() {
  SendStartReport(engine(), 1);
  // Set ahead of the font load below, which is to read from the package.
  AssetMgr::UsePackage = true;
  std::string error = CheckPackagedContent();
  if (error.empty()) error = LoadContentFont(engine());
  if (!error.empty()) {
    // Returning here leaves the content step hidden, so it does not start behind the error.
    engine::FatalError::Raise(engine(), error);
    return;
  }
#if !defined(LUMATOY_IOS)
  if (m_DownLoadGo) m_DownLoadGo->SetActive(true);
#endif
}

}  // namespace lumatoy
