/*
 * Picks identifiers from the build's test or release set. IsTest is read at each call, so a
 * changed flag affects the next request, while ids fetched earlier stay as they were.
 */
#include "sdk/sdk_config.h"

#include <initializer_list>

#include "sdk/sdk_build_settings.h"

namespace lumatoy {

namespace {

/// Exactly kAdUnitCount ids: a shorter setting leaves the rest empty (they then fail to load).
std::vector<std::string> Seven(std::initializer_list<const char*> ids) {
  std::vector<std::string> out(ids.begin(), ids.end());
  // Longer settings are cut as well: nine ids keep the first seven, and five ids gain two empty
  // strings.
  out.resize(SDKConfig::kAdUnitCount);
  return out;
}

}  // namespace

std::string SDKConfig::AppID() {
  return IsTest ? build_settings::kTestAppId : build_settings::kReleaseAppId;
}

std::string SDKConfig::BannerID() {
  return IsTest ? build_settings::kTestBannerId : build_settings::kReleaseBannerId;
}

std::vector<std::string> SDKConfig::InterstitialAdIDs() {
  return Seven(IsTest ? build_settings::kTestInterstitialIds
                      : build_settings::kReleaseInterstitialIds);
}

std::vector<std::string> SDKConfig::RewardedAdIDs() {
  return Seven(IsTest ? build_settings::kTestRewardedIds : build_settings::kReleaseRewardedIds);
}

// IsTest and PackageName are not touched here.
void SDKConfig::ResetToBuild() {
  Url_Privacy = build_settings::kUrlPrivacy;
  Url_TermsOfService = build_settings::kUrlTerms;
  Url_FaceBook = build_settings::kUrlFaceBook;
  StoreWebPage = build_settings::kStoreWebPage;
}

}  // namespace lumatoy
