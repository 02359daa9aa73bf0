#include "startup/bundle_file.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <stdexcept>

#include "engine/platform/file_system.h"

namespace lumatoy {

namespace {
constexpr char kMagic[8] = {'L', 'T', 'B', 'U', 'N', 'D', 'L', 'E'};
constexpr size_t kHeaderFixed = 14;  // magic, version, kind, flags, name length
// The largest file a reader takes in: the largest payload plus the longest header.
constexpr uint64_t kMaxBundleBytes = uint64_t{kMaxBundlePayloadBytes} + kHeaderFixed + 0xffff + 12;
// Best compression: bundles are packed once by the content build and read many times.
constexpr int kDeflateLevel = 9;

void PutU16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xff));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xff));
}
uint16_t GetU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t GetU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint32_t Crc(const uint8_t* p, size_t length) {
  uLong crc = crc32(0L, Z_NULL, 0);
  // zlib takes uInt lengths; bundles are far below 4 GiB, but feed in chunks to be exact.
  while (length > 0) {
    uInt chunk = static_cast<uInt>(std::min<size_t>(length, 1u << 30));
    crc = crc32(crc, p, chunk);
    p += chunk;
    length -= chunk;
  }
  return static_cast<uint32_t>(crc);
}
bool KnownKind(uint8_t kind) { return kind >= 1 && kind <= 5; }

/// The zlib stream of `raw`, or nothing when it would not be smaller than `raw`.
std::optional<std::vector<uint8_t>> DeflateIfSmaller(const std::vector<uint8_t>& raw) {
  if (raw.empty()) return std::nullopt;
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(size);
  if (compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), kDeflateLevel) !=
      Z_OK)
    throw std::runtime_error("zlib could not compress a bundle payload");
  if (size >= raw.size()) return std::nullopt;
  packed.resize(size);
  return packed;
}

/// Inflates the zlib stream [data, data + size) into exactly `rawLength` bytes. The output grows
/// with what the stream really yields, so a small file that only claims a large length costs
/// no large allocation.
std::optional<std::vector<uint8_t>> Inflate(const uint8_t* data, size_t size, uint32_t rawLength,
                                            std::string& error) {
  std::vector<uint8_t> out(std::min<size_t>(rawLength, std::max<size_t>(size * 4, 64u << 10)));
  uint8_t scratch = 0;  // zlib refuses a null output pointer, even for no room
  z_stream z{};
  if (inflateInit(&z) != Z_OK) {
    error = "cannot start zlib to inflate the payload";
    return std::nullopt;
  }
  z.next_in = const_cast<Bytef*>(data);
  z.avail_in = static_cast<uInt>(size);
  z.next_out = out.empty() ? &scratch : out.data();
  z.avail_out = static_cast<uInt>(out.size());
  int rc = Z_OK;
  bool overflows = false;
  for (;;) {
    rc = inflate(&z, Z_NO_FLUSH);
    // Room left in the output means the input ran out (a stream cut short), unless it ended.
    if ((rc != Z_OK && rc != Z_BUF_ERROR) || z.avail_out != 0) break;
    const size_t done = out.size();
    if (done == rawLength) {
      // Full at the declared length: one byte more tells a longer stream from one whose end
      // mark is still to be read.
      z.next_out = &scratch;
      z.avail_out = 1;
      rc = inflate(&z, Z_NO_FLUSH);
      overflows = z.avail_out == 0;
      break;
    }
    out.resize(std::min<size_t>(rawLength, done * 2));
    z.next_out = out.data() + done;
    z.avail_out = static_cast<uInt>(out.size() - done);
  }
  const uInt unread = z.avail_in;
  const uLong produced = z.total_out;
  const std::string zlibMessage = z.msg ? z.msg : "";
  inflateEnd(&z);
  if (overflows) {
    error = "compressed payload inflates past its declared raw length " + std::to_string(rawLength);
  } else if (rc == Z_DATA_ERROR || rc == Z_NEED_DICT) {
    error = "compressed payload is corrupt (zlib: " +
            (zlibMessage.empty() ? std::string("needs a dictionary") : zlibMessage) + ")";
  } else if (rc == Z_MEM_ERROR) {
    error = "not enough memory to inflate the payload";
  } else if (rc != Z_STREAM_END) {
    error = "compressed payload is truncated (the stream ends before its end mark)";
  } else if (produced != rawLength) {
    error = "compressed payload inflates to " + std::to_string(produced) +
            " bytes, not the declared " + std::to_string(rawLength);
  } else if (unread != 0) {
    error = std::to_string(unread) + " bytes follow the end of the compressed payload";
  } else {
    return out;
  }
  return std::nullopt;
}

/// Where the parts of a bundle lie, read from its header.
struct Layout {
  uint16_t version = 0;
  uint8_t kind = 0;
  uint8_t flags = 0;
  size_t nameLength = 0;
  size_t payloadAt = 0;
  uint32_t storedLength = 0;
  uint32_t crc = 0;
  uint32_t rawLength = 0;
};

std::optional<Layout> ReadHeader(const std::vector<uint8_t>& bytes, std::string& error) {
  if (bytes.size() < kHeaderFixed || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
    error = "not a bundle (bad magic)";
    return std::nullopt;
  }
  Layout l;
  l.version = GetU16(bytes.data() + 8);
  if (l.version < kOldestBundleFormatVersion || l.version > kBundleFormatVersion) {
    error = "unsupported bundle format version " + std::to_string(l.version);
    return std::nullopt;
  }
  l.kind = bytes[10];
  l.flags = bytes[11];
  if (l.version == 1 && l.flags != 0) {
    error = "reserved header byte is " + std::to_string(l.flags) + ", not 0";
    return std::nullopt;
  }
  if ((l.flags & ~kBundleDeflated) != 0) {
    error = "unknown bundle flags " + std::to_string(l.flags);
    return std::nullopt;
  }
  if (!KnownKind(l.kind)) {
    error = "unknown asset kind " + std::to_string(l.kind);
    return std::nullopt;
  }
  l.nameLength = GetU16(bytes.data() + 12);
  const size_t lengthsAt = kHeaderFixed + l.nameLength;
  l.payloadAt = lengthsAt + (l.version == 1 ? 8 : 12);
  if (bytes.size() < l.payloadAt) {
    error = "bundle header is truncated";
    return std::nullopt;
  }
  l.storedLength = GetU32(bytes.data() + lengthsAt);
  l.crc = GetU32(bytes.data() + lengthsAt + 4);
  l.rawLength = l.version == 1 ? l.storedLength : GetU32(bytes.data() + lengthsAt + 8);
  return l;
}

/// The checks between the header and the payload: lengths and the checksum.
bool CheckStored(const std::vector<uint8_t>& bytes, const Layout& l, std::string& error) {
  if (bytes.size() - l.payloadAt != l.storedLength) {
    error = "payload length " + std::to_string(l.storedLength) + " does not match the " +
            std::to_string(bytes.size() - l.payloadAt) + " bytes present";
    return false;
  }
  if (l.rawLength > kMaxBundlePayloadBytes) {
    error = "declared raw payload length " + std::to_string(l.rawLength) +
            " is over the limit of " + std::to_string(kMaxBundlePayloadBytes) + " bytes";
    return false;
  }
  if (!(l.flags & kBundleDeflated) && l.rawLength != l.storedLength) {
    error = "raw length " + std::to_string(l.rawLength) + " differs from the stored length " +
            std::to_string(l.storedLength) + " of an uncompressed payload";
    return false;
  }
  if (Crc(bytes.data() + l.payloadAt, l.storedLength) != l.crc) {
    error = "payload checksum mismatch (damaged bundle)";
    return false;
  }
  return true;
}
}  // namespace

const char* BundleAssetKindName(BundleAssetKind kind) {
  switch (kind) {
    case BundleAssetKind::Template:
      return "template";
    case BundleAssetKind::Audio:
      return "audio";
    case BundleAssetKind::Font:
      return "font";
    case BundleAssetKind::Image:
      return "image";
    case BundleAssetKind::Bytes:
      return "bytes";
  }
  return "unknown";
}

std::vector<uint8_t> EncodeBundle(const BundleAsset& asset, BundlePacking packing) {
  // The header holds 16- and 32-bit lengths; refuse what they cannot say rather than cut it,
  // and what no reader would take back.
  if (asset.name.size() > 0xffff)
    throw std::length_error("bundle asset name longer than 65535 bytes");
  if (asset.payload.size() > kMaxBundlePayloadBytes)
    throw std::length_error("bundle payload over " + std::to_string(kMaxBundlePayloadBytes) +
                            " bytes");
  std::optional<std::vector<uint8_t>> packed;
  if (packing == BundlePacking::Smallest) packed = DeflateIfSmaller(asset.payload);
  const std::vector<uint8_t>& stored = packed ? *packed : asset.payload;
  std::vector<uint8_t> out;
  out.reserve(kHeaderFixed + asset.name.size() + 12 + stored.size());
  for (char c : kMagic) out.push_back(static_cast<uint8_t>(c));
  PutU16(out, kBundleFormatVersion);
  out.push_back(static_cast<uint8_t>(asset.kind));
  out.push_back(packed ? kBundleDeflated : 0);
  PutU16(out, static_cast<uint16_t>(asset.name.size()));
  out.insert(out.end(), asset.name.begin(), asset.name.end());
  PutU32(out, static_cast<uint32_t>(stored.size()));
  PutU32(out, Crc(stored.data(), stored.size()));
  PutU32(out, static_cast<uint32_t>(asset.payload.size()));
  out.insert(out.end(), stored.begin(), stored.end());
  return out;
}

std::optional<BundleAsset> DecodeBundle(const std::vector<uint8_t>& bytes, std::string& error) {
  std::optional<Layout> layout = ReadHeader(bytes, error);
  if (!layout || !CheckStored(bytes, *layout, error)) return std::nullopt;
  BundleAsset asset;
  asset.name.assign(reinterpret_cast<const char*>(bytes.data() + kHeaderFixed), layout->nameLength);
  asset.kind = static_cast<BundleAssetKind>(layout->kind);
  const uint8_t* stored = bytes.data() + layout->payloadAt;
  if (layout->flags & kBundleDeflated) {
    std::optional<std::vector<uint8_t>> raw =
        Inflate(stored, layout->storedLength, layout->rawLength, error);
    if (!raw) return std::nullopt;
    asset.payload = std::move(*raw);
  } else {
    asset.payload.assign(stored, stored + layout->storedLength);
  }
  return asset;
}

std::optional<BundleAsset> ReadBundleFile(const std::string& path, std::string& error) {
  // Regular files only and a size cap: a bundle path that names a device or a runaway file
  // must end in an error, not in a read that never finishes.
  engine::FileResult<engine::Bytes> bytes = engine::FileSystem::ReadBytes(path, kMaxBundleBytes);
  if (!bytes.ok()) {
    error = path + ": cannot open (" + bytes.error + ")";
    return std::nullopt;
  }
  auto asset = DecodeBundle(bytes.value, error);
  if (!asset) error = path + ": " + error;
  return asset;
}

}  // namespace lumatoy
