/*
 * Turns a preferences map into line-based text and back: a header, one tab-separated entry per
 * value, and an end line with the entry count and a CRC-32 of everything before it. Escape and
 * Unescape keep tabs and line ends inside keys and texts from being taken for separators. Decode
 * fills a map of its own and hands it over only after the end line checks out, so damaged text
 * leaves the output empty.
 */
#include "engine/platform/prefs_file.h"

#include <zlib.h>

#include <charconv>
#include <cstdio>
#include <vector>

namespace engine::PrefsFile {

namespace {
constexpr std::string_view kHeader = "lumatoy-prefs 1\n";

uint32_t Crc(std::string_view text) {
  return static_cast<uint32_t>(
      crc32(0L, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size())));
}

// Zero-padded lower case, 255 giving "000000ff"; CheckEnd compares this as text, so the form must
// not change.
std::string Hex8(uint32_t value) {
  char buffer[9];
  std::snprintf(buffer, sizeof buffer, "%08x", value);
  return buffer;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The index runs one past the end so that the last part is pushed too: "a\t\tb" gives "a", "" and
// "b", and an empty line gives one empty part. The parts point into the caller's text.
std::vector<std::string_view> Split(std::string_view line, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t i = 0; i <= line.size(); ++i) {
    if (i == line.size() || line[i] == separator) {
      parts.push_back(line.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

template <class T>
bool ParseNumber(std::string_view text, T& out) {
  // from_chars stops at the first character it cannot use, so `end` must reach the end of the
  // text: "12x" is refused, as is a number out of range.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// Yields a type letter, a tab and the value; Encode relies on that two-character prefix.
std::string EncodeValue(const PrefsValue& value) {
  if (const int* i = std::get_if<int>(&value)) return "i\t" + std::to_string(*i);
  if (const float* f = std::get_if<float>(&value)) {
    char buffer[64];
    // Writes the shortest digits that read back as the same float, independent of the locale.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, *f);
    (void)ec;  // 64 bytes always hold the shortest form of a float
    return "f\t" + std::string(buffer, end);
  }
  return "s\t" + Escape(std::get<std::string>(value));
}

// One "type key value" line into `out`; "" or the reason it is malformed.
std::string DecodeEntry(std::string_view line, PrefsMap& out) {
  std::vector<std::string_view> parts = Split(line, '\t');
  if (parts.size() != 3 || parts[0].size() != 1) return "malformed entry line";
  std::string key;
  if (!Unescape(parts[1], key)) return "malformed escape in a key";
  // Compared after unescaping, so two spellings of one key still collide.
  if (out.count(key)) return "duplicate key";
  switch (parts[0][0]) {
    case 'i': {
      int i = 0;
      if (!ParseNumber(parts[2], i)) return "malformed integer";
      out[key] = i;
      return "";
    }
    case 'f': {
      float f = 0;
      if (!ParseNumber(parts[2], f)) return "malformed float";
      out[key] = f;
      return "";
    }
    case 's': {
      std::string s;
      if (!Unescape(parts[2], s)) return "malformed escape in a text";
      out[key] = std::move(s);
      return "";
    }
    default:
      return "unknown entry type";
  }
}

// Checks the end line against the body it closes.
std::string CheckEnd(std::string_view endLine, std::string_view body, size_t entries) {
  std::vector<std::string_view> parts = Split(endLine, '\t');
  size_t count = 0;
  // The count must parse before it is compared; the checksum is tested last.
  if (parts.size() != 3 || parts[0] != "end" || !ParseNumber(parts[1], count))
    return "malformed end line";
  if (count != entries) return "entry count does not match";
  if (parts[2] != Hex8(Crc(body))) return "checksum does not match";
  return "";
}
}  // namespace

std::string Escape(std::string_view raw) {
  std::string out;
  out.reserve(raw.size());
  for (char c : raw) {
    unsigned char u = static_cast<unsigned char>(c);
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        // Remaining control bytes become hex, 0x01 giving "\x01". Bytes from 0x80 up pass
        // unchanged, which keeps UTF-8 intact; as a signed char they would be negative and land in
        // this branch.
        if (u < 0x20 || u == 0x7f) {
          char buffer[5];
          std::snprintf(buffer, sizeof buffer, "\\x%02x", u);
          out += buffer;
        } else {
          out += c;
        }
    }
  }
  return out;
}

bool Unescape(std::string_view escaped, std::string& out) {
  out.clear();
  for (size_t i = 0; i < escaped.size(); ++i) {
    char c = escaped[i];
    if (c != '\\') {
      out += c;
      continue;
    }
    // A backslash with nothing after it is malformed.
    if (++i >= escaped.size()) return false;
    switch (escaped[i]) {
      case '\\':
        out += '\\';
        break;
      case 't':
        out += '\t';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 'x': {
        // A missing digit counts as -1, the same as a bad one. For "\x1f" the result is 1 * 16 +
        // 15 = 31, and `i` then skips both digits.
        int high = i + 1 < escaped.size() ? HexDigit(escaped[i + 1]) : -1;
        int low = i + 2 < escaped.size() ? HexDigit(escaped[i + 2]) : -1;
        if (high < 0 || low < 0) return false;
        out += static_cast<char>(high * 16 + low);
        i += 2;
        break;
      }
      default:
        return false;
    }
  }
  return true;
}

std::string Encode(const PrefsMap& values) {
  std::string body(kHeader);
  for (const auto& [key, value] : values) {
    std::string line = EncodeValue(value);
    // Puts the key between type and value: "i\t42" under the key "lives" becomes "i\tlives\t42".
    body += line.substr(0, 2) + Escape(key) + "\t" + line.substr(2) + "\n";
  }
  return body + "end\t" + std::to_string(values.size()) + "\t" + Hex8(Crc(body)) + "\n";
}

std::string Decode(std::string_view text, PrefsMap& out) {
  out.clear();
  if (text.substr(0, kHeader.size()) != kHeader) return "not a prefs file (bad first line)";
  // The final line end also guarantees that the find in the loop succeeds for each line.
  if (text.empty() || text.back() != '\n') return "truncated (no final line end)";
  size_t lineStart = kHeader.size();
  PrefsMap values;
  while (lineStart < text.size()) {
    size_t lineEnd = text.find('\n', lineStart);
    std::string_view line = text.substr(lineStart, lineEnd - lineStart);
    // No valid entry can start this way, since its type is a single letter followed by a tab.
    if (line.substr(0, 4) == "end\t") {
      if (lineEnd + 1 != text.size()) return "data after the end line";
      // The checksum covers the header and the entries, up to but not including this line, as in
      // Encode.
      std::string error = CheckEnd(line, text.substr(0, lineStart), values.size());
      if (error.empty()) out = std::move(values);
      return error;
    }
    if (std::string error = DecodeEntry(line, values); !error.empty()) return error;
    lineStart = lineEnd + 1;
  }
  return "truncated (no end line)";
}

}  // namespace engine::PrefsFile
