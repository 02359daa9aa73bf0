/*
 * Reads one entry of a zip archive into memory and verifies it. ReadEntry opens the file, finds
 * the central directory from the end of the archive, walks it to the wanted name, then unpacks the
 * data that the entry's local header leads to. Sizes, method and checksum come from the central
 * directory; the local header only helps to locate the data. The helpers that return a string give
 * an error text, empty on success, and the first error stops the later steps.
 */
#include "engine/platform/zip_archive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>

namespace engine::ZipArchive {

namespace {
constexpr uint32_t kEndSignature = 0x06054b50;
constexpr uint32_t kCentralSignature = 0x02014b50;
constexpr uint32_t kLocalSignature = 0x04034b50;
constexpr size_t kEndSize = 22;
constexpr size_t kCentralSize = 46;
constexpr size_t kLocalSize = 30;

uint32_t U16(const uint8_t* p) {
  return p[0] | (p[1] << 8);
}
uint32_t U32(const uint8_t* p) {
  // The top byte is widened first: as a plain int, a value of 0x80 or more shifted by 24 would not
  // fit.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

struct Entry {
  uint32_t method = 0, crc = 0, packedSize = 0, size = 0, localOffset = 0;
};

// The archive, opened for reads at given offsets.
class File {
 public:
  // O_NONBLOCK keeps the open from waiting on a named pipe; the regular-file test then leaves
  // m_Size at -1, which makes the file unusable.
  explicit File(const std::string& path) : m_Fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {
    struct stat info {};
    if (m_Fd >= 0 && ::fstat(m_Fd, &info) == 0 && S_ISREG(info.st_mode)) m_Size = info.st_size;
  }
  ~File() {
    if (m_Fd >= 0) ::close(m_Fd);
  }
  bool usable() const { return m_Fd >= 0 && m_Size >= 0; }
  uint64_t size() const { return static_cast<uint64_t>(m_Size); }
  bool Read(uint64_t offset, size_t count, Bytes& out) const {
    // Compared by subtraction so that no sum can wrap. In a file of 100 bytes, offset 90 leaves
    // 10, so a count of 20 is refused.
    if (offset > size() || count > size() - offset) return false;
    out.resize(count);
    size_t done = 0;
    while (done < count) {
      // pread may return fewer bytes than asked for, hence the loop; 0 means the file ended early.
      ssize_t n = ::pread(m_Fd, out.data() + done, count - done, static_cast<off_t>(offset + done));
      if (n <= 0) return false;
      done += static_cast<size_t>(n);
    }
    return true;
  }

 private:
  int m_Fd;
  off_t m_Size = -1;
};

// Finds the end record, searching back over a trailing comment of up to 64 KiB.
bool FindCentral(const File& file, uint64_t& offset, uint64_t& size, uint32_t& count) {
  size_t tail = static_cast<size_t>(std::min<uint64_t>(file.size(), kEndSize + 0xffff));
  Bytes bytes;
  if (tail < kEndSize || !file.Read(file.size() - tail, tail, bytes)) return false;
  // Visits tail - 22 down to 0; the test comes before the decrement, so the unsigned index stops
  // at 0.
  for (size_t at = tail - kEndSize + 1; at-- > 0;) {
    const uint8_t* p = bytes.data() + at;
    if (U32(p) != kEndSignature) continue;
    count = U16(p + 10);
    size = U32(p + 12);
    offset = U32(p + 16);
    // The directory must end at or before this record. In a 1000-byte file without a comment the
    // record is at 978, so offset 900 with size 78 just fits.
    if (offset + size <= file.size() - (tail - at)) return true;  // else: bytes of a comment
  }
  return false;
}

std::string FindEntry(const File& file, const std::string& name, Entry& entry) {
  uint64_t offset = 0, size = 0;
  uint32_t count = 0;
  Bytes central;
  if (!FindCentral(file, offset, size, count) || !file.Read(offset, size, central))
    return "not a zip archive (no readable central directory)";
  for (size_t at = 0, i = 0; i < count; ++i) {
    if (at + kCentralSize > central.size() || U32(&central[at]) != kCentralSignature)
      return "damaged central directory";
    const uint8_t* p = &central[at];
    size_t nameLength = U16(p + 28), extra = U16(p + 30), comment = U16(p + 32);
    if (at + kCentralSize + nameLength > central.size()) return "damaged central directory";
    // Names must match byte for byte, case included, and the first match wins.
    if (name.size() == nameLength &&
        std::equal(name.begin(), name.end(), central.begin() + at + kCentralSize)) {
      if (U16(p + 8) & 1) return "encrypted entry";
      entry = {U16(p + 10), U32(p + 16), U32(p + 20), U32(p + 24), U32(p + 42)};
      return "";
    }
    // An overlong extra field or comment is caught by the bounds check of the next round.
    at += kCentralSize + nameLength + extra + comment;
  }
  return "no entry " + name;
}

std::string Inflate(const Bytes& packed, Bytes& out) {
  // Negative window bits select raw deflate data, which is how zip stores it, without a zlib
  // header. The caller sizes `out` to the expected length.
  z_stream stream{};
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return "cannot start inflating";
  stream.next_in = const_cast<Bytef*>(packed.data());
  stream.avail_in = static_cast<uInt>(packed.size());
  // One spare byte: more data than the directory claims shows as a missing stream end.
  const size_t expected = out.size();
  out.resize(expected + 1);
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  int result = inflate(&stream, Z_FINISH);
  bool whole = result == Z_STREAM_END && stream.total_out == expected;
  inflateEnd(&stream);
  out.resize(expected);
  return whole ? "" : "damaged compressed data";
}

std::string Extract(const File& file, const Entry& entry, Bytes& out) {
  Bytes local, packed;
  if (!file.Read(entry.localOffset, kLocalSize, local) || U32(local.data()) != kLocalSignature)
    return "damaged local header";
  // The name and extra lengths are read from the local header because its extra field may differ
  // from the directory's. A 5-byte name and 4 extra bytes put the data 39 bytes after localOffset.
  uint64_t dataStart = uint64_t{entry.localOffset} + kLocalSize + U16(&local[26]) + U16(&local[28]);
  if (!file.Read(dataStart, entry.packedSize, packed)) return "entry runs past the archive end";
  if (entry.method == 0) {
    if (entry.packedSize != entry.size) return "stored entry with two sizes";
    out = std::move(packed);
  } else if (entry.method == 8) {
    out.assign(entry.size, 0);
    if (std::string error = Inflate(packed, out); !error.empty()) return error;
  } else {
    return "unsupported compression method " + std::to_string(entry.method);
  }
  uint32_t crc = static_cast<uint32_t>(crc32(0L, out.data(), static_cast<uInt>(out.size())));
  return crc == entry.crc ? "" : "checksum does not match";
}
}  // namespace

FileResult<Bytes> ReadEntry(const std::string& archivePath, const std::string& entryName,
                            std::uint64_t maxBytes) {
  FileResult<Bytes> result;
  File file(archivePath);
  Entry entry;
  std::string error = file.usable() ? FindEntry(file, entryName, entry) : "cannot open";
  // Checked before Extract allocates anything of the entry's size.
  if (error.empty() && entry.size > maxBytes)
    error = "entry larger than " + std::to_string(maxBytes) + " bytes";
  if (error.empty()) error = Extract(file, entry, result.value);
  if (!error.empty()) {
    // Extract may have filled the value before its checksum test failed, so a failed read hands
    // out no bytes.
    result.value.clear();
    result.error = "cannot read " + archivePath + "!/" + entryName + ": " + error;
  }
  return result;
}

}  // namespace engine::ZipArchive
