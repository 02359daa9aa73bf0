#pragma once
// VersionFile.txt of the packaged content: line 1 the content version (dotted decimal), then one
// line per file: "<path> <MD5 uppercase hex> <size> <1|0>", the last field saying whether the
// file belongs to the initial set every installation must hold. The version comes from
// content/settings/content-version.txt, the initial set from content/settings/initial-set.txt
// (one entry a line: a file path, or a folder ending in "/" meaning every file below it;
// '#' starts a comment). An entry that matches no file is an error, so a typo never silently
// drops a file from the initial set.

#include <string>
#include <vector>

namespace lumatoy::tool {

class ContentBuild;

struct VersionEntry {
  std::string FullName;
  std::string MD5;
  long long Size = 0;
  bool IsFristData = false;
};

/// The text of a version file.
std::string FormatVersionFile(const std::string& version, const std::vector<VersionEntry>& entries);
/// Hashes every output of the build and writes VersionFile.txt; false with errors reported.
bool WriteVersionFile(ContentBuild& build);
/// The file names a version file lists (empty when it is missing or unreadable).
std::vector<std::string> ListedFiles(const std::string& versionFilePath);

}  // namespace lumatoy::tool
