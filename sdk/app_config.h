#pragma once
// The record of "appconfig.json" in the packaged content. A key missing from the file reads as
// false or 0; a key of the wrong type makes the whole file unusable (the caller keeps its
// initial settings rather than half of a file).
#include <cstdint>
#include <optional>
#include <string>

namespace lumatoy {

struct AppConfig {
  static constexpr const char* kFileName = "appconfig.json";

  bool IsTestAd = false;
  bool LogEnable = false;
  bool ShowGM = false;
  int32_t AdLoadCD = 0;
  int32_t AdFirstLoadCD = 0;
  bool IsShowBanner = false;
  bool IsMultipleRewardAd = false;
  bool TestDevice = false;

  /// The record, or nullopt with `error` saying what is wrong.
  static std::optional<AppConfig> Parse(const std::string& json, std::string& error);
};

}  // namespace lumatoy
