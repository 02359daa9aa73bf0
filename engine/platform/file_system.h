#pragma once
// Whole-file helpers over the local file system. Reads return the data or an error text;
// writes go through a temporary file that is synced and renamed into place, so a crash or a
// full disk leaves either the old file or the new one, never a half-written mix.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Bytes = std::vector<std::uint8_t>;

/// A value, or the reason there is none. `error` is empty exactly when the call succeeded.
template <class T>
struct FileResult {
  T value{};
  std::string error;
  bool ok() const { return error.empty(); }
};

/// Success, or the reason for failure.
struct FileStatus {
  std::string error;
  bool ok() const { return error.empty(); }
};

namespace FileSystem {
/// Regular files only (a device or a pipe could never end); more than `maxBytes` is an error.
FileResult<Bytes> ReadBytes(const std::string& path, std::uint64_t maxBytes = UINT64_MAX);
FileResult<std::string> ReadText(const std::string& path, std::uint64_t maxBytes = UINT64_MAX);

/// Durable replace: writes `path + ".tmp"`, syncs it, renames it over `path` and syncs the
/// folder. One writer per target at a time (the temporary name is fixed, so a crashed write
/// leaves at most one stale temporary that the next write reuses).
FileStatus WriteAtomic(const std::string& path, std::string_view data);
FileStatus WriteAtomic(const std::string& path, const Bytes& data);

bool Exists(const std::string& path);
bool IsDirectory(const std::string& path);
/// Creates the folder and every missing parent; succeeds when it already exists.
FileStatus MakeDirs(const std::string& path);
/// Names (not paths) of the entries of a folder, sorted.
FileResult<std::vector<std::string>> List(const std::string& folder);
/// Removes a file or an empty folder; succeeds when nothing was there.
FileStatus Remove(const std::string& path);
/// Renames, replacing the target if it exists.
FileStatus Rename(const std::string& from, const std::string& to);
/// The folder part of a path ("a/b/c.txt" → "a/b"; "c.txt" → ".").
std::string ParentOf(const std::string& path);
}  // namespace FileSystem

}  // namespace engine
