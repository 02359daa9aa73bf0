#pragma once
// The content bundle container: one asset per file.
//
//   offset  size  field
//   0       8     magic "LTBUNDLE"
//   8       2     format version, little endian (kBundleFormatVersion)
//   10      1     asset kind (BundleAssetKind)
//   11      1     reserved, 0
//   12      2     asset name length N, little endian
//   14      N     asset name, UTF-8
//   14+N    4     payload length P, little endian
//   18+N    4     CRC-32 (zlib) of the payload
//   22+N    P     payload: a template in CBOR, or the raw bytes of a sound, font or image
//
// Nothing may follow the payload. Readers reject any other shape with an error naming the fault.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lumatoy {

enum class BundleAssetKind : uint8_t { Template = 1, Audio = 2, Font = 3, Image = 4, Bytes = 5 };

constexpr uint16_t kBundleFormatVersion = 1;

struct BundleAsset {
  std::string name;
  BundleAssetKind kind = BundleAssetKind::Bytes;
  std::vector<uint8_t> payload;
};

/// The bytes of a bundle file holding `asset`; std::length_error when a length overflows its field.
std::vector<uint8_t> EncodeBundle(const BundleAsset& asset);

/// Parses bundle bytes; on failure returns nothing and sets `error`.
std::optional<BundleAsset> DecodeBundle(const std::vector<uint8_t>& bytes, std::string& error);

/// Reads and parses a bundle file; `error` names the file and the fault.
std::optional<BundleAsset> ReadBundleFile(const std::string& path, std::string& error);

const char* BundleAssetKindName(BundleAssetKind kind);

}  // namespace lumatoy
