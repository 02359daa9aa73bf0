#pragma once
// How the desktop's test ad network behaves, kept in "desktop-ads.json" in the data folder and
// changed from the device panel: how long a load takes, whether it fills, fails or times out,
// and how long a rewarded advertisement runs before it earns its reward.

#include <string>

namespace engine {

struct DesktopAdSettings {
  enum class Outcome { Fill, Fail, TimeOut };

  float loadDelaySeconds = 1.5f;
  Outcome outcome = Outcome::Fill;
  /// A load that times out answers with a failure after this long.
  float timeOutSeconds = 30;
  float rewardSeconds = 5;

  static constexpr float kMaxSeconds = 600;

  /// The settings in `path`; defaults (with a log line) when it is missing or malformed.
  static DesktopAdSettings Load(const std::string& path);
  /// Writes them to `path` atomically; false with a log line when it cannot.
  bool Save(const std::string& path) const;
  /// "fill after 1.5 s", "fail after 1.5 s", "time out after 30 s".
  std::string Describe() const;

  static const char* OutcomeName(Outcome outcome);
};

}  // namespace engine
