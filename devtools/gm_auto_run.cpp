#include "devtools/gm_auto_run.h"

#include "engine/core/engine.h"
#include "sdk/sdk_mgr.h"
#include "ui/ui_mgr.h"

namespace lumatoy {

std::string GmAutoRun::Check(const std::string& command) {
  for (const char* name : {"interstitial", "rewarded", "reward-wait", "banner", "toast"})
    if (command == name) return "";
  return "expected interstitial, rewarded, reward-wait, banner or toast";
}

void GmAutoRun::Start(engine::Engine& engine, const std::string& command) {
  engine.CreateObject("GmAutoRun")->AddComponent<GmAutoRun>()->m_Command = command;
}

void GmAutoRun::Update() {
  if (m_Done) return;
  // Out of the way for this run only: nothing is agreed on the player's behalf.
  if (UIPanelBase* privacy = UIMgr::Instance()->FindPanel("PrivacyPanel");
      privacy && !privacy->isHide)
    UIMgr::Instance()->HideUI("PrivacyPanel");
  if (m_Command == "interstitial" && SDKMgr::InterstitialAdLoaded()) {
    SDKMgr::ShowInterstitialAd();
  } else if (m_Command == "rewarded" && SDKMgr::RewardAdLoaded()) {
    SDKMgr::ShowRewardedAd({}, false);
  } else if (m_Command == "reward-wait" && engine().time().frameCount() > 2) {
    SDKMgr::ShowRewardedAd({}, true);  // at once: the wait and its overlay show until one loads
  } else if (m_Command == "banner" && SDKMgr::BannerAdLoaded()) {
    SDKMgr::ShowBannerAd();
  } else if (m_Command == "toast") {
    SDKMgr::ShowTost("A toast from the developer console");
  } else {
    return;
  }
  m_Done = true;
}

}  // namespace lumatoy
