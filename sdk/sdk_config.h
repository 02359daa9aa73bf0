#pragma once
// The build's identifiers of the platform services (see cmake/SdkSettings.cmake): the package
// id, the ad network application id and ad unit ids in a test and a release set, and the web
// addresses. IsTest chooses the set; the configuration file sets it at start.
#include <string>
#include <vector>

#include "sdk/sdk_build_settings.h"

namespace lumatoy {

struct SDKConfig {
  inline static bool IsTest = true;
  inline static std::string PackageName = "com.quorvel.lumatoy";
  inline static std::string Url_Privacy = build_settings::kUrlPrivacy;
  inline static std::string Url_TermsOfService = build_settings::kUrlTerms;
  inline static std::string Url_FaceBook = build_settings::kUrlFaceBook;
  /// The store's web page of an app, before its package id (used in shared texts).
  inline static std::string StoreWebPage = build_settings::kStoreWebPage;

  static constexpr int kAdUnitCount = 7;

  static std::string AppID();
  static std::string BannerID();
  /// InterstitialAdID1..7 of the chosen set, in order.
  static std::vector<std::string> InterstitialAdIDs();
  /// RewardedAdID1..7 of the chosen set, in order.
  static std::vector<std::string> RewardedAdIDs();
  /// Puts the addresses back to the build's (tests change them).
  static void ResetToBuild();
  /// The game's page on the store's web site (rating it where there is no store app).
  inline static std::string Url_Store =
      std::string(build_settings::kStoreWebPage) + "com.quorvel.lumatoy";
};

}  // namespace lumatoy
