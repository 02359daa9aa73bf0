/*
 * Names the steps in the life of banner, interstitial and rewarded advertisements as three scoped
 * enums, with one ToString overload for each to turn a step into log text.
 */
#pragma once
// The names the advertising manager logs its steps by.
#include <cstdint>

namespace lumatoy {

enum class BannerAdEvent : int32_t {
  Banner_Show,
  Banner_Hide,
  Banner_Load,
  Banner_Loaded,
  Banner_Closed,
  Banner_FailedToLoad,
  Banner_Opening,
  Banner_PaidEvent,
};
enum class InterstitialAdEvent : int32_t {
  Interstitial_Load,
  Interstitial_Show,
  Interstitial_Loaded,
  Interstitial_Closed,
  Interstitial_FailedToLoad,
  Interstitial_Opening,
  Interstitial_PaidEvent,
  Interstitial_FailedToShow,
  Interstitial_DidRecordImpression,
};
enum class RewardedAdEvent : int32_t {
  RewardedAd_Load,
  RewardedAd_OutTime,
  RewardedAd_Show,
  RewardedAd_Loaded,
  RewardedAd_Closed,
  RewardedAd_FailedToShow,
  RewardedAd_FailedToLoad,
  RewardedAd_Opening,
  RewardedAd_PaidEvent,
  RewardedAd_UserEarnedReward,
  RewardedAd_DidRecordImpression,
};

// Returns a C string: it joins directly to a std::string, but must be made one before a literal
// can be added.
const char* ToString(BannerAdEvent e);
const char* ToString(InterstitialAdEvent e);
const char* ToString(RewardedAdEvent e);

}  // namespace lumatoy
