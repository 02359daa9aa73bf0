/*
 * Shows boot progress by two routes: dispatcher events switch the bar or the update prompt on,
 * while Update polls DownloadMgr's shared progress record every frame for the numbers. Once the
 * update prompt is up, m_Updating stays set and both routes leave the bar alone.
 */
#include "startup/loading_screen.h"

#include <cmath>

#include "foundation/ui_dispatcher.h"
#include "startup/download_mgr.h"

namespace lumatoy {

void LoadingScreen::OnEnable() {
  // Guards against adding the same listeners twice; OnDisable clears the flag and removes the same
  // three.
  if (m_Listening) return;
  m_Listening = true;
  UIDispatcher& hub = UIDispatcher::Instance();
  hub.AddEventListener(UIDispatcher::EnterDecompress, {this, &LoadingScreen::OnEnterStep});
  hub.AddEventListener(UIDispatcher::EnterDownLoad, {this, &LoadingScreen::OnEnterStep});
  hub.AddEventListener(UIDispatcher::ShowUpdateApp, {this, &LoadingScreen::OnShowUpdateApp});
}

void LoadingScreen::OnDisable() {
  if (!m_Listening) return;
  m_Listening = false;
  UIDispatcher& hub = UIDispatcher::Instance();
  hub.RemoveEventListener(UIDispatcher::EnterDecompress, {this, &LoadingScreen::OnEnterStep});
  hub.RemoveEventListener(UIDispatcher::EnterDownLoad, {this, &LoadingScreen::OnEnterStep});
  hub.RemoveEventListener(UIDispatcher::ShowUpdateApp, {this, &LoadingScreen::OnShowUpdateApp});
}

void LoadingScreen::OnEnterStep(std::any) {
  if (m_Bar && !m_Updating) m_Bar->SetActive(true);
}

void LoadingScreen::OnShowUpdateApp(std::any) {
  m_Updating = true;
  if (m_Bar) m_Bar->SetActive(false);
  if (m_UpdatePrompt) m_UpdatePrompt->SetActive(true);
}

void LoadingScreen::Update() {
  if (!m_Updating) ShowProgress();
}

void LoadingScreen::ShowProgress() {
  if (!DownloadMgr::HasInstance() || !m_Fill || !m_Caption) return;
  const UpdateProgress& progress = DownloadMgr::Instance().m_Progress;
  // No step has begun yet, so the caption keeps the text it has.
  if (progress.step == UpdateProgress::Step::None) return;
  const float share = progress.ByteShare();
  // The fill follows the bytes, not the file count: 500 of 1000 bytes at a full width of 600 gives
  // 300. It is kept at least 1 wide, so it never collapses to nothing.
  m_Fill->transform().SetSizeDelta(
      {std::max(1.0f, m_FullWidth * share), m_Fill->transform().sizeDelta().y});
  const std::string& step =
      progress.step == UpdateProgress::Step::Unpack ? m_Texts.unpacking : m_Texts.downloading;
  // With 3 of 8 files and half the bytes done this ends in "3 / 8  50%". Rounding down keeps 99.9
  // % from reading as 100%.
  m_Caption->SetText(step + "  " + std::to_string(progress.filesDone) + " / " +
                     std::to_string(progress.filesDue) + "  " +
                     std::to_string(static_cast<int>(std::floor(share * 100))) + "%");
}

}  // namespace lumatoy
