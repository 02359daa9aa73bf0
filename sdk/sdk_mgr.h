#pragma once
// The game's entry point to the phone's platform services. Until the advertising manager
// exists, the advertising operations stay silent: no advertisement shows, no callback runs and
// no rewarded advertisement ever reads as loaded, so every flow that waits for a reward simply
// keeps its state. The privacy documents open in the system browser.
#include <string>

#include "sdk/ad_callbacks.h"

namespace lumatoy {

class SDKMgr {
 public:
  /// Asks for an interstitial advertisement (silent until the advertising manager exists).
  static void ShowInterstitialAd(ADInterstitialCallBack callBack = {});
  /// Asks for a rewarded advertisement; `callBack` hears the outcome (silent for now).
  static void ShowRewardedAd(ADRewardedCallBack callBack, bool isSaveTime);
  static void ShowBannerAd();
  static void CloseBannerAd();
  /// Whether a rewarded advertisement is ready to show.
  static bool RewardAdLoaded();
  static bool BannerAdLoaded();
  static bool InterstitialAdLoaded();

  /// Opens SDKConfig::Url_Privacy; false (logged) when the address is refused or no browser starts.
  static bool ShowPrivacy();
  /// Opens SDKConfig::Url_TermsOfService, as ShowPrivacy.
  static bool ShowTermsOfService();
  static bool OpenFaceBook();
  /// Opens the game's store page to rate it: on the desktop SDKConfig::Url_Store in the system
  /// browser; false (logged) as ShowPrivacy.
  static bool RateGame();
};

}  // namespace lumatoy
