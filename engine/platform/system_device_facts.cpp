/*
 * Answers questions about the machine from the standard library, uname, /proc/meminfo and the
 * environment. The parsing of memory and locale text is split from the reading, so it works on any
 * text handed in. Only the unique id has state: UniqueId takes it from memory, then from its file,
 * and otherwise makes one and tries to store it.
 */
#include "engine/platform/system_device_facts.h"

#include <sys/utsname.h>

#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <random>
#include <thread>

#include "engine/core/log.h"
#include "engine/platform/file_system.h"

namespace engine {

namespace {
// Accepts both upper and lower case digits, though RandomId writes lower case.
bool IsIdText(std::string_view text) {
  if (text.size() != 32) return false;
  for (char c : text)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

std::string RandomId() {
  std::uint8_t bytes[16];
  // /dev/urandom is a character device: read a fixed amount, not "the whole file".
  FILE* f = std::fopen("/dev/urandom", "rb");
  // A missing device or a short read falls back to std::random_device, which refills all 16 bytes.
  if (!f || std::fread(bytes, 1, sizeof bytes, f) != sizeof bytes) {
    std::random_device device;
    for (auto& b : bytes) b = static_cast<std::uint8_t>(device());
  }
  if (f) std::fclose(f);
  static const char* hex = "0123456789abcdef";
  std::string id;
  for (std::uint8_t b : bytes) {
    // High half first: byte 0x3f becomes "3f", so 16 bytes give the 32 digits IsIdText asks for.
    id += hex[b >> 4];
    id += hex[b & 15];
  }
  return id;
}

std::string Trim(std::string text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  return text;
}
}  // namespace

SystemDeviceFacts::SystemDeviceFacts(std::string dataDir) : m_DataDir(std::move(dataDir)) {}

int SystemDeviceFacts::ProcessorCount() {
  // The standard lets this return 0 when the count is unknown; callers then get 1.
  unsigned count = std::thread::hardware_concurrency();
  return count == 0 ? 1 : static_cast<int>(count);
}

int SystemDeviceFacts::SystemMemoryMB() {
  FileResult<std::string> text = FileSystem::ReadText("/proc/meminfo");
  return text.ok() ? ParseMemInfoMB(text.value) : 0;
}

int SystemDeviceFacts::ParseMemInfoMB(std::string_view memInfo) {
  constexpr std::string_view kKey = "MemTotal:";
  size_t at = memInfo.find(kKey);
  // The key counts only at the start of the text or of a line, not as the tail of a longer key.
  if (at == std::string_view::npos || (at > 0 && memInfo[at - 1] != '\n')) return 0;
  size_t pos = at + kKey.size();
  while (pos < memInfo.size() && memInfo[pos] == ' ') ++pos;
  long long kb = 0;
  const char* last = memInfo.data() + memInfo.size();
  // from_chars does not skip leading spaces, which is why the loop above does.
  auto [end, ec] = std::from_chars(memInfo.data() + pos, last, kb);
  if (ec != std::errc() || kb < 0 || std::string_view(end, last - end).substr(0, 3) != " kB")
    return 0;
  return static_cast<int>(kb / 1024);
}

std::string SystemDeviceFacts::Model() {
  utsname name{};
  if (uname(&name) != 0) return "Desktop";
  return std::string(name.sysname) + " " + name.machine;
}

int64_t SystemDeviceFacts::UnixTimeSeconds() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

LocalDateTime SystemDeviceFacts::LocalNow() {
  std::time_t now = static_cast<std::time_t>(UnixTimeSeconds());
  std::tm local{};
  localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0, so 124 and 0 mean January 2024. The weekday is
  // passed on as it is, with 0 for Sunday.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
          local.tm_min,         local.tm_sec,     local.tm_wday};
}

SystemLanguage SystemDeviceFacts::Language() {
  // An empty variable counts as unset. The first one with text decides, even if its language turns
  // out to be Other.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(name); value && *value) return ParseLanguage(value);
  return SystemLanguage::Other;
}

SystemLanguage SystemDeviceFacts::ParseLanguage(std::string_view locale) {
  std::string lower;
  // Cuts the encoding and modifier, so "en_GB.UTF-8" is compared as "en_gb".
  for (char c : locale.substr(0, locale.find_first_of(".@")))
    lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The separator is required so that a longer code starting with "en" is not taken for English.
  if (lower == "en" || lower.rfind("en_", 0) == 0 || lower.rfind("en-", 0) == 0)
    return SystemLanguage::English;
  if (lower.rfind("zh", 0) != 0) return SystemLanguage::Other;
  // The search starts behind "zh" and also finds a script name, as in "zh-Hant".
  for (std::string_view region : {"tw", "hk", "mo", "hant"})
    if (lower.find(region, 2) != std::string::npos) return SystemLanguage::ChineseTraditional;
  for (std::string_view region : {"cn", "sg", "hans"})
    if (lower.find(region, 2) != std::string::npos) return SystemLanguage::ChineseSimplified;
  return SystemLanguage::Other;  // a Chinese without a script or region says neither
}

const std::string& SystemDeviceFacts::UniqueId() {
  if (!m_UniqueId.empty()) return m_UniqueId;
  const std::string path = m_DataDir + "/" + kIdFileName;
  if (FileSystem::Exists(path)) {
    // The file is written with a trailing newline, which has to go before the length check.
    std::string stored = Trim(FileSystem::ReadText(path).value);
    if (IsIdText(stored)) return m_UniqueId = stored;
    Log::Warning("Device id file " + path + " is malformed; making a new id");
  }
  m_UniqueId = RandomId();
  FileStatus made = FileSystem::MakeDirs(m_DataDir);
  // A failure to make the folder is passed along, so both failures end in the same log line. The
  // id stays in memory either way and is stable for this run.
  FileStatus written = made.ok() ? FileSystem::WriteAtomic(path, m_UniqueId + "\n") : made;
  if (!written.ok()) Log::Error("Device id not stored (it changes next run): " + written.error);
  return m_UniqueId;
}

}  // namespace engine
