#include "startup/bundle_file.h"

#include <zlib.h>

#include <cstring>
#include <iterator>
#include <stdexcept>

#include "engine/platform/file_system.h"

namespace lumatoy {

namespace {
constexpr char kMagic[8] = {'L', 'T', 'B', 'U', 'N', 'D', 'L', 'E'};
constexpr size_t kHeaderFixed = 14;                 // magic, version, kind, reserved, name length
constexpr uint64_t kMaxBundleBytes = 512ull << 20;  // far above any asset of the game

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
uint32_t Crc(const std::vector<uint8_t>& data, size_t offset, size_t length) {
  uLong crc = crc32(0L, Z_NULL, 0);
  // zlib takes uInt lengths; bundles are far below 4 GiB, but feed in chunks to be exact.
  const uint8_t* p = data.data() + offset;
  while (length > 0) {
    uInt chunk = static_cast<uInt>(std::min<size_t>(length, 1u << 30));
    crc = crc32(crc, p, chunk);
    p += chunk;
    length -= chunk;
  }
  return static_cast<uint32_t>(crc);
}
bool KnownKind(uint8_t kind) { return kind >= 1 && kind <= 5; }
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

std::vector<uint8_t> EncodeBundle(const BundleAsset& asset) {
  // The header holds 16- and 32-bit lengths; refuse what they cannot say rather than cut it.
  if (asset.name.size() > 0xffff)
    throw std::length_error("bundle asset name longer than 65535 bytes");
  if (asset.payload.size() > 0xffffffffu)
    throw std::length_error("bundle payload of 4 GiB or more");
  std::vector<uint8_t> out;
  out.reserve(kHeaderFixed + asset.name.size() + 8 + asset.payload.size());
  for (char c : kMagic) out.push_back(static_cast<uint8_t>(c));
  PutU16(out, kBundleFormatVersion);
  out.push_back(static_cast<uint8_t>(asset.kind));
  out.push_back(0);
  PutU16(out, static_cast<uint16_t>(asset.name.size()));
  out.insert(out.end(), asset.name.begin(), asset.name.end());
  PutU32(out, static_cast<uint32_t>(asset.payload.size()));
  PutU32(out, Crc(asset.payload, 0, asset.payload.size()));
  out.insert(out.end(), asset.payload.begin(), asset.payload.end());
  return out;
}

std::optional<BundleAsset> DecodeBundle(const std::vector<uint8_t>& bytes, std::string& error) {
  if (bytes.size() < kHeaderFixed || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
    error = "not a bundle (bad magic)";
    return std::nullopt;
  }
  uint16_t version = GetU16(bytes.data() + 8);
  if (version != kBundleFormatVersion) {
    error = "unsupported bundle format version " + std::to_string(version);
    return std::nullopt;
  }
  uint8_t kind = bytes[10];
  if (bytes[11] != 0) {
    error = "reserved header byte is " + std::to_string(bytes[11]) + ", not 0";
    return std::nullopt;
  }
  if (!KnownKind(kind)) {
    error = "unknown asset kind " + std::to_string(kind);
    return std::nullopt;
  }
  size_t nameLength = GetU16(bytes.data() + 12);
  size_t payloadAt = kHeaderFixed + nameLength + 8;
  if (bytes.size() < payloadAt) {
    error = "bundle header is truncated";
    return std::nullopt;
  }
  uint32_t payloadLength = GetU32(bytes.data() + kHeaderFixed + nameLength);
  uint32_t crc = GetU32(bytes.data() + kHeaderFixed + nameLength + 4);
  if (bytes.size() - payloadAt != payloadLength) {
    error = "payload length " + std::to_string(payloadLength) + " does not match the " +
            std::to_string(bytes.size() - payloadAt) + " bytes present";
    return std::nullopt;
  }
  if (Crc(bytes, payloadAt, payloadLength) != crc) {
    error = "payload checksum mismatch (damaged bundle)";
    return std::nullopt;
  }
  BundleAsset asset;
  asset.name.assign(reinterpret_cast<const char*>(bytes.data() + kHeaderFixed), nameLength);
  asset.kind = static_cast<BundleAssetKind>(kind);
  asset.payload.assign(bytes.begin() + static_cast<std::ptrdiff_t>(payloadAt), bytes.end());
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
