#pragma once
// Digests, Base64 and Unix-time conversions shared by the content update and the server clients.

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/device.h"

namespace lumatoy {

class UtilTools {
 public:
  /// MD5 of the UTF-8 bytes of `value` as 32 uppercase hex digits; no result for a null, empty
  /// or all-white-space value.
  static std::optional<std::string> Md5(const char* value);
  static std::optional<std::string> Md5(std::string_view value);
  /// MD5 of raw bytes as 32 uppercase hex digits (file checks).
  static std::string Md5Bytes(std::span<const uint8_t> bytes);

  /// Standard Base64 with padding.
  static std::string ToBase64(std::span<const uint8_t> bytes);
  /// Throws std::invalid_argument when `text` is not standard Base64.
  static std::vector<uint8_t> FromBase64(std::string_view text);

  /// Whole milliseconds (`isMS`) or seconds since 1970-01-01 00:00 UTC, truncated.
  static int64_t GetTimestamp(bool isMS);
  static int64_t GetTimestamp(bool isMS, std::chrono::system_clock::time_point now);
  /// 1970-01-01 00:00 UTC plus `TimeStamp` milliseconds or seconds, in the device's local time
  /// (whole seconds). Throws std::out_of_range when the instant cannot be represented.
  static engine::LocalDateTime ToDateTime(int64_t TimeStamp, bool toMilliseconds);
  /// "yyyy-MM-dd".
  static std::string ToTimeYYYYMMDD(const engine::LocalDateTime& dateTime);
};

}  // namespace lumatoy
