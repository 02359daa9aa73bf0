/*
 * Reads and writes whole files through POSIX descriptors and handles folders through
 * std::filesystem. Failures travel back as text built from errno or an error_code, never mixed
 * with partial data. ReadText goes through ReadBytes, and both WriteAtomic forms end in one
 * sequence: write and sync a temporary file, rename it over the target, sync the folder. That
 * order matters, since a rename before the sync could give the target name to data that is not yet
 * on disk. No state is kept between calls.
 */
#include "engine/platform/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace engine::FileSystem {

namespace fs = std::filesystem;

namespace {
// Takes the error number as a value because building the strings may itself change errno.
std::string ErrnoText(const char* what, const std::string& path, int err) {
  return std::string(what) + " " + path + ": " + std::strerror(err);
}

std::string CodeText(const char* what, const std::string& path, const std::error_code& ec) {
  return std::string(what) + " " + path + ": " + ec.message();
}

// write may accept fewer bytes than it was given, so the loop goes on from `done`: if 4 of 10
// bytes are taken, the next call starts at offset 4 and asks for 6. Empty data makes no call and
// succeeds.
FileStatus WriteAll(int fd, const std::string& path, std::string_view data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return {ErrnoText("cannot write", path, errno)};
    done += static_cast<size_t>(n);
  }
  return {};
}

FileStatus WriteAndSync(const std::string& path, std::string_view data) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return {ErrnoText("cannot create", path, errno)};
  FileStatus status = WriteAll(fd, path, data);
  // Synced only after a complete write. The close below runs in either case, but its error is kept
  // only if nothing failed earlier, so the first cause is the one reported.
  if (status.ok() && ::fsync(fd) != 0) status = {ErrnoText("cannot sync", path, errno)};
  if (::close(fd) != 0 && status.ok()) status = {ErrnoText("cannot close", path, errno)};
  return status;
}

// The rename is only durable once the folder entry itself reaches the disk.
void SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // By now the rename has taken effect, so a folder that cannot be opened does not turn the write
  // into a failure.
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}
}  // namespace

FileResult<Bytes> ReadBytes(const std::string& path, std::uint64_t maxBytes) {
  FileResult<Bytes> result;
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer for ever; the
  // check below then refuses anything that is not a regular file.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    result.error = ErrnoText("cannot open", path, errno);
    return result;
  }
  struct stat info {};
  // The test looks at the open descriptor, not at the path, so what was checked is also what gets
  // read.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    result.error = "cannot read " + path +
                   (S_ISDIR(info.st_mode) ? ": it is a folder" : ": not a regular file");
    return result;
  }
  // Refuses a large file before reading any of it; the loop tests again because the file may grow
  // meanwhile or report a size of 0.
  if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
    ::close(fd);
    result.error = "cannot read " + path + ": larger than " + std::to_string(maxBytes) + " bytes";
    return result;
  }
  if (info.st_size > 0) result.value.reserve(static_cast<size_t>(info.st_size));
  std::uint8_t chunk[65536];
  for (;;) {
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result.error = ErrnoText("cannot read", path, errno);
      result.value.clear();
      break;
    }
    if (n == 0) break;
    // A file of exactly `maxBytes` passes: with a limit of 4096, 4096 bytes are returned and 4097
    // are an error.
    if (result.value.size() + static_cast<size_t>(n) > maxBytes) {
      result.error = "cannot read " + path + ": larger than " + std::to_string(maxBytes) + " bytes";
      result.value.clear();
      break;
    }
    result.value.insert(result.value.end(), chunk, chunk + n);
  }
  ::close(fd);
  return result;
}

FileResult<std::string> ReadText(const std::string& path, std::uint64_t maxBytes) {
  FileResult<Bytes> bytes = ReadBytes(path, maxBytes);
  return {std::string(bytes.value.begin(), bytes.value.end()), bytes.error};
}

FileStatus WriteAtomic(const std::string& path, std::string_view data) {
  if (path.empty()) return {"cannot write: empty path"};
  // Placed beside the target because rename cannot cross file systems.
  const std::string temp = path + ".tmp";
  FileStatus status = WriteAndSync(temp, data);
  if (status.ok() && ::rename(temp.c_str(), path.c_str()) != 0)
    status = {ErrnoText("cannot replace", path, errno)};
  if (!status.ok()) {
    ::unlink(temp.c_str());
    return status;
  }
  SyncFolder(ParentOf(path));
  return status;
}

FileStatus WriteAtomic(const std::string& path, const Bytes& data) {
  return WriteAtomic(path,
                     std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

bool Exists(const std::string& path) {
  // With an error_code nothing is thrown for a failed query; the answer is then false, as for a
  // missing path.
  std::error_code ec;
  return fs::exists(path, ec);
}

bool IsDirectory(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

FileStatus MakeDirs(const std::string& path) {
  if (path.empty()) return {"cannot create folder: empty path"};
  std::error_code ec;
  fs::create_directories(path, ec);
  if (ec) return {CodeText("cannot create folder", path, ec)};
  // Tests the outcome itself, so success means a folder is there.
  if (!IsDirectory(path)) return {"cannot create folder " + path + ": a file is in the way"};
  return {};
}

FileResult<std::vector<std::string>> List(const std::string& folder) {
  FileResult<std::vector<std::string>> result;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    result.value.push_back(it->path().filename().string());
  // A failed step also ends the loop, so `ec` tells a complete listing from a broken one; names
  // gathered so far are dropped.
  if (ec) {
    result.value.clear();
    result.error = CodeText("cannot list", folder, ec);
  }
  // Directory iteration has no specified order.
  std::sort(result.value.begin(), result.value.end());
  return result;
}

FileStatus Remove(const std::string& path) {
  std::error_code ec;
  // The returned bool is ignored: false with a clear `ec` just means nothing existed.
  fs::remove(path, ec);
  if (ec) return {CodeText("cannot remove", path, ec)};
  return {};
}

FileStatus Rename(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return {ErrnoText("cannot rename", from, errno)};
  return {};
}

std::string ParentOf(const std::string& path) {
  // The last slash decides even at the end of the path: "a/b/" gives "a/b", and "/a" gives "/"
  // rather than an empty text.
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace engine::FileSystem
