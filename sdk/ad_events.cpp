/*
 * Turns the advertising events into their text names by using the enumerator's value as an index.
 * Each table must therefore list its names in the order of its enum, counted from 0. A value
 * beyond the table makes at() throw std::out_of_range, and the returned literals live as long as
 * the program.
 */
#include "sdk/ad_events.h"

#include <array>
#include <cstddef>

namespace lumatoy {

// Eight names, for values 0 to 7; value 2 gives "Banner_Load".
const char* ToString(BannerAdEvent e) {
  static constexpr std::array kNames = {"Banner_Show",    "Banner_Hide",     "Banner_Load",
                                        "Banner_Loaded",  "Banner_Closed",   "Banner_FailedToLoad",
                                        "Banner_Opening", "Banner_PaidEvent"};
  return kNames.at(static_cast<std::size_t>(e));
}

// Nine names, for values 0 to 8. The order differs from the banner table: loading is entry 0 here.
const char* ToString(InterstitialAdEvent e) {
  static constexpr std::array kNames = {
      "Interstitial_Load",      "Interstitial_Show",         "Interstitial_Loaded",
      "Interstitial_Closed",    "Interstitial_FailedToLoad", "Interstitial_Opening",
      "Interstitial_PaidEvent", "Interstitial_FailedToShow", "Interstitial_DidRecordImpression"};
  return kNames.at(static_cast<std::size_t>(e));
}

// Eleven names, for values 0 to 10; a new event needs its name at the matching place.
const char* ToString(RewardedAdEvent e) {
  static constexpr std::array kNames = {"RewardedAd_Load",
                                        "RewardedAd_OutTime",
                                        "RewardedAd_Show",
                                        "RewardedAd_Loaded",
                                        "RewardedAd_Closed",
                                        "RewardedAd_FailedToShow",
                                        "RewardedAd_FailedToLoad",
                                        "RewardedAd_Opening",
                                        "RewardedAd_PaidEvent",
                                        "RewardedAd_UserEarnedReward",
                                        "RewardedAd_DidRecordImpression"};
  return kNames.at(static_cast<std::size_t>(e));
}

}  // namespace lumatoy
