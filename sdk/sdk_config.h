#pragma once
// Fixed identifiers of the build. The web addresses are settings of the build: a packaging step
// or a test may replace them before the first use.
#include <string>

namespace lumatoy {

struct SDKConfig {
  inline static std::string PackageName = "com.quorvel.lumatoy";
  inline static std::string Url_Privacy = "https://www.quorvel.com/lumatoy/privacy.html";
  inline static std::string Url_TermsOfService = "https://www.quorvel.com/lumatoy/terms.html";
  inline static std::string Url_FaceBook = "https://www.facebook.com/quorvel.lumatoy";
  /// The game's page on the store's web site, where a desktop player rates it.
  inline static std::string Url_Store = "https://play.google.com/store/apps/details?id=com.quorvel.lumatoy";
};

}  // namespace lumatoy
