#pragma once
// The content bundle container: one asset per file, little endian.
//
// Format 2 (written by the content build):
//   offset  size  field
//   0       8     magic "LTBUNDLE"
//   8       2     format version (2)
//   10      1     asset kind (BundleAssetKind)
//   11      1     flags: bit 0 set = the payload is stored as a zlib (deflate) stream; other bits 0
//   12      2     asset name length N
//   14      N     asset name, UTF-8
//   14+N    4     stored payload length P (the bytes in this file)
//   18+N    4     CRC-32 (zlib) of the P stored bytes
//   22+N    4     raw payload length R (after inflating; equal to P when not compressed)
//   26+N    P     stored payload
//
// Format 1 (bundles a player's data folder may still hold from an earlier content update):
// byte 11 is reserved (0), there is no raw length, and the payload follows the CRC at 22+N,
// always uncompressed.
//
// The raw payload is a template in CBOR, or the bytes of a sound, font or image. Nothing may
// follow the payload. Readers reject any other shape with an error naming the fault, check the
// CRC before inflating, and never inflate past the declared raw length, which is itself capped
// (kMaxBundlePayloadBytes), so a small file cannot grow into gigabytes in memory.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lumatoy {

enum class BundleAssetKind : uint8_t { Template = 1, Audio = 2, Font = 3, Image = 4, Bytes = 5 };

/// The format the content build writes.
constexpr uint16_t kBundleFormatVersion = 2;
/// The oldest format readers still accept.
constexpr uint16_t kOldestBundleFormatVersion = 1;
/// Flag bit of format 2: the payload is a zlib stream.
constexpr uint8_t kBundleDeflated = 0x01;
/// The largest payload a bundle may hold or inflate to (the largest asset is far below).
constexpr uint32_t kMaxBundlePayloadBytes = 64u << 20;

struct BundleAsset {
  std::string name;
  BundleAssetKind kind = BundleAssetKind::Bytes;
  std::vector<uint8_t> payload;  // always the raw (inflated) bytes
};

enum class BundlePacking {
  Smallest,  ///< deflate the payload when that makes the file smaller, else store it
  Stored,    ///< store the payload as it is
};

/// The bytes of a format-2 bundle file holding `asset`; std::length_error when a length
/// overflows its field or the payload is over kMaxBundlePayloadBytes. The same asset always
/// gives the same bytes.
std::vector<uint8_t> EncodeBundle(const BundleAsset& asset,
                                  BundlePacking packing = BundlePacking::Smallest);

/// Parses bundle bytes of format 1 or 2; on failure returns nothing and sets `error`.
std::optional<BundleAsset> DecodeBundle(const std::vector<uint8_t>& bytes, std::string& error);

/// Reads and parses a bundle file; `error` names the file and the fault.
std::optional<BundleAsset> ReadBundleFile(const std::string& path, std::string& error);

const char* BundleAssetKindName(BundleAssetKind kind);

}  // namespace lumatoy
