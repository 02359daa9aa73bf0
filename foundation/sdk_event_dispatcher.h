#pragma once
// Events of the platform-services layer: advertising, push token, share, configuration flags.
// Keys are compared by value as text; the argument is any value (empty for none).

#include <any>
#include <string>

#include "foundation/sdk_common.h"

namespace lumatoy::SDK::Common {

class SDKEventDispatcher : public DispatcherBase<SDKEventDispatcher, std::any, std::string> {
 public:
  static constexpr const char* AdMgrInited = "AdMgrInited";
  static constexpr const char* GMEnable = "GMEnable";
  static constexpr const char* LOG_Enable = "LOG_Enable";
  static constexpr const char* AdShow = "AdShow";
  static constexpr const char* PauseAllAudio = "PauseAllAudio";
  static constexpr const char* ApplicationFocus = "ApplicationFocus";
  static constexpr const char* BannerLoaded = "BannerLoaded";
  static constexpr const char* RewardLoaded = "RewardLoaded";
  static constexpr const char* LoadRewardAd = "LoadRewardAd";
  static constexpr const char* LoadInterstitialAd = "LoadInterstitialAd";
  static constexpr const char* UpdateFirebaseToken = "UpdateFirebaseToken";
  static constexpr const char* ShareSuccess = "ShareSuccess";
};

}  // namespace lumatoy::SDK::Common
