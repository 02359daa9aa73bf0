#pragma once
// "VersionFile.txt": line 1 the content version (dotted decimal), then one line per content file
// "<FullName> <MD5> <Size> <IsFristData 1|0>". The same format is used in the package, in the
// writable data folder and on the content server. Lines with another number of fields are not
// files; numbers are read leniently (an unreadable number counts as 0).
//
// A name is a path inside the data folder the update writes to, so names that could leave it or
// replace the update's own files are refused when the file is read (see IsSafeContentName).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lumatoy {

struct DownloadDataEntity {
  std::string FullName;
  std::string MD5;
  int32_t Size = 0;
  bool IsFristData = false;
};

struct VersionFileText {
  /// Line 1, without a trailing carriage return.
  std::string version;
  std::vector<DownloadDataEntity> files;
  /// Names refused as unsafe, in file order (logged by the reader's caller).
  std::vector<std::string> refused;
};

/// Reads a version file's text. Never throws; anything malformed is skipped.
VersionFileText ParseVersionFile(std::string_view text);
/// The text of a version file: the version, then "{0} {1} {2} {3}" per entry, each line ended by
/// a line feed.
std::string FormatVersionFile(const std::string& version,
                              const std::vector<DownloadDataEntity>& files);
/// Line 1 of a version text.
std::string FirstLine(std::string_view text);
/// The version as one number: every "." removed and the rest read as a decimal integer
/// ("1.0.10" → 1010); 0 when unreadable.
int32_t VersionNumber(std::string_view version);
/// Whether the first two dotted parts ("major.minor") of two versions differ.
bool NeedsAppUpdate(const std::string& local, const std::string& server);
/// A relative path of plain segments separated by "/": no absolute path, no "." or ".." segment,
/// no empty segment, no back slash, colon or control character, and none of the update's own
/// files (the version file and the temporary files of downloads).
bool IsSafeContentName(std::string_view name);
/// The suffix of a download in progress, kept beside its target until it is checked.
inline constexpr const char* kDownloadSuffix = ".download";
inline constexpr const char* kVersionFileName = "VersionFile.txt";

}  // namespace lumatoy
