/*
 * Wraps OpenSSL's one-shot digest and Base64 block calls and converts between Unix time and
 * calendar fields. The text forms of Md5 filter out blank input and then share Md5Bytes, while the
 * Base64 pair sizes its buffers before OpenSSL writes into them. GetTimestamp has a form that
 * takes the time point, so a result can be computed for a chosen instant. The functions share no
 * state and need no order of calls.
 */
#include "foundation/util/util_tools.h"

#include <openssl/evp.h>

#include <cstdio>
#include <ctime>

namespace lumatoy {
namespace {

bool AllSpace(std::string_view value) {
  for (char c : value)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') return false;
  return true;
}

bool IsBase64Char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::optional<std::string> UtilTools::Md5(const char* value) {
  if (!value) return std::nullopt;
  return Md5(std::string_view(value));
}

std::optional<std::string> UtilTools::Md5(std::string_view value) {
  if (AllSpace(value)) return std::nullopt;  // also the empty text
  return Md5Bytes({reinterpret_cast<const uint8_t*>(value.data()), value.size()});
}

std::string UtilTools::Md5Bytes(std::span<const uint8_t> bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1)
    throw std::runtime_error("MD5 digest failed");
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  for (unsigned int i = 0; i < length; ++i) {
    // The high half of the byte comes first, so 0x3F is written as "3F".
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 15];
  }
  return out;
}

std::string UtilTools::ToBase64(std::span<const uint8_t> bytes) {
  // Four characters for each started group of three bytes, plus one for the terminating NUL that
  // EVP_EncodeBlock writes. Four bytes need 4 * 2 + 1 = 9; the call returns 8, and the resize
  // drops the NUL.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), int(bytes.size()));
  out.resize(size_t(n));
  return out;
}

std::vector<uint8_t> UtilTools::FromBase64(std::string_view text) {
  if (text.size() % 4 != 0) throw std::invalid_argument("Base64 text length is not a multiple of 4");
  // At most two '=' count as padding; a third one is left to the character check below, which
  // refuses it.
  size_t padding = 0;
  while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
  for (size_t i = 0; i + padding < text.size(); ++i)
    if (!IsBase64Char(text[i])) throw std::invalid_argument("not a Base64 character at offset " + std::to_string(i));
  // Room for three bytes per four characters, padding included. "QQ==" decodes to 3 bytes here,
  // and taking off its 2 padding characters leaves 1.
  std::vector<uint8_t> out(text.size() / 4 * 3);
  int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
  if (n < 0) throw std::invalid_argument("malformed Base64 text");
  // DecodeBlock counts the padding as data bytes.
  out.resize(size_t(n) - padding);
  return out;
}

int64_t UtilTools::GetTimestamp(bool isMS) { return GetTimestamp(isMS, std::chrono::system_clock::now()); }

int64_t UtilTools::GetTimestamp(bool isMS, std::chrono::system_clock::time_point now) {
  auto since = now.time_since_epoch();
  // duration_cast rounds toward zero, so an instant 1.5 seconds before 1970 gives -1 in seconds.
  if (isMS) return std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
  return std::chrono::duration_cast<std::chrono::seconds>(since).count();
}

engine::LocalDateTime UtilTools::ToDateTime(int64_t TimeStamp, bool toMilliseconds) {
  // Division rounds toward zero, so a negative remainder takes off one more second to round down.
  // -1 ms gives 0 - 1 = -1, the last second of 1969 in UTC, while -1000 ms has no remainder and
  // also gives -1.
  int64_t seconds = toMilliseconds ? TimeStamp / 1000 - (TimeStamp % 1000 < 0 ? 1 : 0) : TimeStamp;
  // Keep to years 0..9999 so every platform's conversion can represent the result.
  constexpr int64_t kMin = -62167219200LL, kMax = 253402300799LL;
  if (seconds < kMin || seconds > kMax) throw std::out_of_range("timestamp out of range: " + std::to_string(TimeStamp));
  std::time_t t = std::time_t(seconds);
  std::tm local{};
  if (!localtime_r(&t, &local)) throw std::out_of_range("timestamp cannot be converted: " + std::to_string(TimeStamp));
  engine::LocalDateTime out;
  // tm_year counts from 1900 and tm_mon from 0, hence the two offsets.
  out.year = local.tm_year + 1900;
  out.month = local.tm_mon + 1;
  out.day = local.tm_mday;
  out.hour = local.tm_hour;
  out.minute = local.tm_min;
  out.second = local.tm_sec;
  out.dayOfWeek = local.tm_wday;
  return out;
}

std::string UtilTools::ToTimeYYYYMMDD(const engine::LocalDateTime& dateTime) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", dateTime.year, dateTime.month, dateTime.day);
  return text;
}

}  // namespace lumatoy
