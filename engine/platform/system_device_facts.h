#pragma once
// Facts about the desktop machine the game runs on, for the desktop Device: processor count,
// memory, a stable per-installation id, the system clock and the user's language.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/platform/device.h"

namespace engine {

class SystemDeviceFacts {
 public:
  /// The unique id is kept in `dataDir` so it survives restarts.
  explicit SystemDeviceFacts(std::string dataDir);

  static int ProcessorCount();
  /// Total memory from /proc/meminfo; 0 when unknown.
  static int SystemMemoryMB();
  /// "<system> <machine>" from uname, e.g. "Linux x86_64".
  static std::string Model();
  static int64_t UnixTimeSeconds();
  static LocalDateTime LocalNow();
  /// From LC_ALL, LC_MESSAGES or LANG (first one set).
  static SystemLanguage Language();

  /// 32 hex digits, made from random bytes on first use and stored in the data folder; a
  /// missing or malformed id file is replaced (and logged when it was malformed).
  const std::string& UniqueId();

  /// "MemTotal: 16318412 kB" → 15935; 0 when the line is missing or malformed.
  static int ParseMemInfoMB(std::string_view memInfo);
  /// "zh_CN.UTF-8" → ChineseSimplified, "zh_TW" → ChineseTraditional, "en_GB" → English.
  static SystemLanguage ParseLanguage(std::string_view locale);

  static constexpr const char* kIdFileName = "device_id.txt";

 private:
  std::string m_DataDir;
  std::string m_UniqueId;
};

}  // namespace engine
