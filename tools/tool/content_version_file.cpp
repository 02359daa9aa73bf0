/*
 * Writes the list of packaged files with their hashes and sizes, and reads the names back from
 * such a list. WriteVersionFile first loads the version and the initial set, then hashes each
 * output as it lies on disk, so the other build steps must have written their files before. Errors
 * collect in the build, and the list is written only when there are none. FormatVersionFile and
 * ListedFiles must agree on the line layout.
 */
#include "tools/tool/content_version_file.h"

#include <algorithm>
#include <sstream>

#include "engine/platform/file_system.h"
#include "foundation/util/util_tools.h"
#include "tools/tool/content_build.h"

namespace lumatoy::tool {
namespace {

constexpr const char* kVersionSource = "settings/content-version.txt";
constexpr const char* kInitialSetSource = "settings/initial-set.txt";

std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

// Digits and single dots, with no dot first or last: "1.0.12" and a plain "7" pass, "1..2" and
// ".5" do not.
bool IsDottedDecimal(const std::string& v) {
  if (v.empty() || v.front() == '.' || v.back() == '.' || v.find("..") != std::string::npos)
    return false;
  return std::all_of(v.begin(), v.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
}

std::string ReadVersion(ContentBuild& build) {
  auto text = engine::FileSystem::ReadText(build.Source(kVersionSource));
  if (!text.ok()) {
    build.Error(build.Source(kVersionSource), "", "cannot be read: " + text.error);
    return "";
  }
  // Only the first line counts; Trim also removes the carriage return of a Windows line ending.
  std::string version = Trim(text.value.substr(0, text.value.find('\n')));
  if (!IsDottedDecimal(version)) {
    build.Error(build.Source(kVersionSource), "line 1",
                "\"" + version + "\" is not a dotted decimal version");
    return "";
  }
  return version;
}

struct InitialEntry {
  std::string pattern;
  int line;
  // Set once a content file matches; entries still unused at the end are reported.
  bool used = false;
};

std::vector<InitialEntry> ReadInitialSet(ContentBuild& build) {
  std::vector<InitialEntry> entries;
  auto text = engine::FileSystem::ReadText(build.Source(kInitialSetSource));
  if (!text.ok()) {
    build.Error(build.Source(kInitialSetSource), "", "cannot be read: " + text.error);
    return entries;
  }
  std::istringstream lines(text.value);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    // Cutting at '#' before trimming drops comment lines and leaves no empty pattern, which
    // InInitialSet needs for pattern.back().
    line = Trim(line.substr(0, line.find('#')));
    if (!line.empty()) entries.push_back({line, number});
  }
  return entries;
}

bool InInitialSet(const std::string& file, std::vector<InitialEntry>& set) {
  bool in = false;
  // No early exit: every entry that matches must be marked used, or a file named on its own and
  // also covered by its folder would leave one entry reported as unmatched.
  for (InitialEntry& e : set) {
    bool folder = e.pattern.back() == '/';
    if (folder ? file.compare(0, e.pattern.size(), e.pattern) == 0 : file == e.pattern)
      in = e.used = true;
  }
  return in;
}

}  // namespace

std::string FormatVersionFile(const std::string& version,
                              const std::vector<VersionEntry>& entries) {
  std::string out = version + "\n";
  for (const VersionEntry& e : entries)
    out += e.FullName + " " + e.MD5 + " " + std::to_string(e.Size) + " " +
           (e.IsFristData ? "1" : "0") + "\n";
  return out;
}

bool WriteVersionFile(ContentBuild& build) {
  const std::string version = ReadVersion(build);
  std::vector<InitialEntry> initialSet = ReadInitialSet(build);
  // Stops on an error from an earlier step too, since the outputs may then be incomplete.
  if (!build.errors().empty()) return false;
  std::vector<VersionEntry> entries;
  for (const auto& [relative, source] : build.outputs()) {
    if (relative.find(' ') != std::string::npos) {
      build.Error(
          source, "",
          relative +
              ": a content file name may not hold a space (the version file splits at spaces)");
      continue;
    }
    auto bytes = engine::FileSystem::ReadBytes(build.outDir() + "/" + relative);
    if (!bytes.ok()) {
      build.Error(source, "", "cannot read back " + relative + ": " + bytes.error);
      continue;
    }
    entries.push_back({relative, UtilTools::Md5Bytes(bytes.value),
                       static_cast<long long>(bytes.value.size()),
                       InInitialSet(relative, initialSet)});
  }
  // Must follow the loop over the outputs, which is what sets the used flags.
  for (const InitialEntry& e : initialSet)
    if (!e.used)
      build.Error(build.Source(kInitialSetSource), "line " + std::to_string(e.line),
                  "\"" + e.pattern + "\" matches no content file");
  if (!build.errors().empty()) return false;
  const std::string text = FormatVersionFile(version, entries);
  const std::string path = build.outDir() + "/VersionFile.txt";
  auto old = engine::FileSystem::ReadText(path);
  // An unchanged list is not rewritten, so the file on disk stays untouched.
  if (old.ok() && old.value == text) return true;
  if (auto written = engine::FileSystem::WriteAtomic(path, text); !written.ok()) {
    build.Error(path, "", "cannot write: " + written.error);
    return false;
  }
  return true;
}

std::vector<std::string> ListedFiles(const std::string& versionFilePath) {
  std::vector<std::string> files;
  auto text = engine::FileSystem::ReadText(versionFilePath);
  if (!text.ok()) return files;
  std::istringstream lines(text.value);
  std::string line;
  std::getline(lines, line);  // the version
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string name, md5, size, first, extra;
    // Exactly four fields are required, so an empty or cut-off line is skipped without an error.
    if (fields >> name >> md5 >> size >> first && !(fields >> extra)) files.push_back(name);
  }
  return files;
}

}  // namespace lumatoy::tool
