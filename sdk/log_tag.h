#pragma once
// The platform layer's tagged log lines: "<color=green>zqGameSdk__message</color>" in the
// general log, switched off as a whole by the configuration's LogEnable.
#include <optional>
#include <string>

namespace lumatoy {

class LogTag {
 public:
  inline static bool logEnabled = true;
  static constexpr const char* kTag = "zqGameSdk";

  /// With the tag kTag; nothing while logging is off; an absent message is written as "null".
  static void Log(const std::optional<std::string>& message);
  /// Always written.
  static void Log(const std::string& tag, const std::optional<std::string>& message);
};

}  // namespace lumatoy
