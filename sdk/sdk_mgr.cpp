#include "sdk/sdk_mgr.h"

#include "sdk/sdk_config.h"
#include "sdk/system_browser.h"

namespace lumatoy {

// The advertising calls below are made at the places the game needs them; they stay silent
// until the advertising client exists, which then fills them in.
void SDKMgr::ShowInterstitialAd(ADInterstitialCallBack) {}
void SDKMgr::ShowRewardedAd(ADRewardedCallBack, bool) {}
void SDKMgr::ShowBannerAd() {}
void SDKMgr::CloseBannerAd() {}
bool SDKMgr::RewardAdLoaded() { return false; }
bool SDKMgr::BannerAdLoaded() { return false; }
bool SDKMgr::InterstitialAdLoaded() { return false; }

bool SDKMgr::ShowPrivacy() { return SystemBrowser::OpenUrl(SDKConfig::Url_Privacy); }
bool SDKMgr::ShowTermsOfService() { return SystemBrowser::OpenUrl(SDKConfig::Url_TermsOfService); }
bool SDKMgr::OpenFaceBook() { return SystemBrowser::OpenUrl(SDKConfig::Url_FaceBook); }
bool SDKMgr::RateGame() { return SystemBrowser::OpenUrl(SDKConfig::Url_Store); }

}  // namespace lumatoy
