#pragma once
// Outcomes the advertising layer reports to its callers, and the callback types that carry them.
#include <cstdint>
#include <functional>

namespace lumatoy {

enum class InterstitialAdCallBack : int32_t {
  NotInit = 0,
  RemoveAds = 1,
  OnNotLoaded = 2,
  OnAdClosed = 3,
  FailedToShow = 4,
};

enum class RewardAdCallBack : int32_t {
  NotInit = 0,
  OnNoLoadedTimeOut = 1,
  OnAdFailToLoad = 2,
  OnAdClosed = 3,
  OnAdFailedToShow = 4,
};

enum class BannerAdCallBack : int32_t {
  NotInit = 0,
  RemoveAds = 1,
  OnAdOpening = 2,
  OnAdClosed = 3,
};

using ADInterstitialCallBack = std::function<void(InterstitialAdCallBack)>;
/// `reward` is true only when the player earned the reward.
using ADRewardedCallBack = std::function<void(RewardAdCallBack, bool reward)>;
using ADBannerCallBack = std::function<void(BannerAdCallBack)>;

}  // namespace lumatoy
