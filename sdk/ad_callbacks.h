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

/// Load state of one advertisement slot (Showing: rewarded slots only).
enum class AdLoadState : int32_t { None = 0, NoLoad = 1, Loading = 2, Loaded = 3, Showing = 4 };

/// One queued rewarded outcome.
struct RewardArg {
  RewardAdCallBack m_RewardAdCallBack = RewardAdCallBack::NotInit;
  bool m_Rewarded = false;
};

enum class AdPos : int32_t {
  Top = 0,
  Bottom = 1,
  TopLeft = 2,
  TopRight = 3,
  BottomLeft = 4,
  BottomRight = 5,
  Center = 6
};
enum class BannerSize : int32_t {
  Banner = 0,
  MediumRectangle = 1,
  IABBanner = 2,
  Leaderboard = 3,
  SmartBanner = 4
};

using ADInterstitialCallBack = std::function<void(InterstitialAdCallBack)>;
/// `reward` is true only when the player earned the reward.
using ADRewardedCallBack = std::function<void(RewardAdCallBack, bool reward)>;
using ADBannerCallBack = std::function<void(BannerAdCallBack)>;

}  // namespace lumatoy
