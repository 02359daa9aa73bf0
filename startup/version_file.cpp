/*
 * Reads and writes the version file, a version line followed by one line per content file, and
 * compares version strings. Parsing splits the text into views and copies out only the accepted
 * entries, sorting names that fail the path rules into a separate refused list. Those rules matter
 * because the unpack step joins listed names onto its target folder.
 */
#include "startup/version_file.h"

#include <algorithm>
#include <cctype>

#include "foundation/util/string_util.h"

namespace lumatoy {
namespace {

// Empty parts are kept: "a//b" gives "a", "" and "b", and empty text gives one empty part, so the
// result always has a first element. The parts point into the given text, which must outlive them.
std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

std::string_view WithoutCarriageReturn(std::string_view line) {
  // Lets files with CRLF line ends parse alike; otherwise the last field would read "1\r".
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The cast is needed because tolower is undefined for negative char values.
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         EqualsIgnoringCase(text.substr(text.size() - suffix.size()), suffix);
}

bool SafeSegment(std::string_view segment) {
  if (segment.empty() || segment == "." || segment == "..") return false;
  return std::none_of(segment.begin(), segment.end(), [](char c) {
    // Unsigned, so that bytes of non-ASCII names are not taken for control characters where char
    // is signed.
    auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f || c == '\\' || c == ':';
  });
}

}  // namespace

// Accepts relative paths with "/" between the segments. An empty segment is refused too, so "a//b"
// and "a/" both fail, as does ".." at any depth.
bool IsSafeContentName(std::string_view name) {
  if (name.empty() || name.size() > 1024 || name.front() == '/') return false;
  for (std::string_view segment : SplitAt(name, '/'))
    if (!SafeSegment(segment)) return false;
  // A listed file must not take the name of the version file itself, nor below one ending in the
  // download or temporary suffix, in any letter case.
  if (EqualsIgnoringCase(name, kVersionFileName)) return false;
  return !EndsWithIgnoringCase(name, kDownloadSuffix) && !EndsWithIgnoringCase(name, ".tmp");
}

std::string FirstLine(std::string_view text) {
  return std::string(WithoutCarriageReturn(text.substr(0, text.find('\n'))));
}

VersionFileText ParseVersionFile(std::string_view text) {
  VersionFileText parsed;
  std::vector<std::string_view> lines = SplitAt(text, '\n');
  parsed.version = std::string(WithoutCarriageReturn(lines.front()));
  for (size_t i = 1; i < lines.size(); ++i) {
    std::vector<std::string_view> fields = SplitAt(WithoutCarriageReturn(lines[i]), ' ');
    // Skips lines of any other shape, including the empty one after a final line break.
    if (fields.size() != 4) continue;
    if (!IsSafeContentName(fields[0])) {
      parsed.refused.emplace_back(fields[0]);
      continue;
    }
    // "a.bin 0f 12 1" becomes a 12-byte entry with IsFristData set; a last field other than 1
    // leaves it unset.
    parsed.files.push_back({std::string(fields[0]), std::string(fields[1]),
                            StringUtil::ToInt(fields[2]), StringUtil::ToInt(fields[3]) == 1});
  }
  return parsed;
}

// Writes the four fields in the order ParseVersionFile expects, separated by single spaces, so
// names and hashes must not contain one.
std::string FormatVersionFile(const std::string& version,
                              const std::vector<DownloadDataEntity>& files) {
  std::string out = version + "\n";
  for (const DownloadDataEntity& e : files)
    out += e.FullName + " " + e.MD5 + " " + std::to_string(e.Size) + " " +
           (e.IsFristData ? "1" : "0") + "\n";
  return out;
}

// Drops the dots and reads the rest as one number: "1.2.3" gives 123 and "1.10.0" gives 1100.
int32_t VersionNumber(std::string_view version) {
  std::string digits;
  for (char c : version)
    if (c != '.') digits += c;
  return StringUtil::ToInt(digits);
}

// Only the first two parts decide: "1.2.3" against "1.2.9" is false, against "1.3.0" true. They
// are compared as text and for any difference, so a lower server version counts too, and a missing
// part differs from "0".
bool NeedsAppUpdate(const std::string& local, const std::string& server) {
  if (local == server) return false;
  std::vector<std::string_view> a = SplitAt(local, '.'), b = SplitAt(server, '.');
  auto part = [](const std::vector<std::string_view>& parts, size_t i) {
    return i < parts.size() ? parts[i] : std::string_view{};
  };
  return part(a, 0) != part(b, 0) || part(a, 1) != part(b, 1);
}

}  // namespace lumatoy
