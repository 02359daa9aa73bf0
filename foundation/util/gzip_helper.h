#pragma once
// Single-stream gzip (RFC 1952) of byte arrays, for frames and downloaded content.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace lumatoy {

/// Data that is not a complete gzip stream, or that inflates past the allowed size.
class GZipError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class GZipHelper {
 public:
  /// Output limit of Decompress unless the caller gives another: a few kilobytes of hostile
  /// input can otherwise inflate to gigabytes.
  static constexpr size_t kDefaultMaxOutput = size_t(1) << 20;

  /// One gzip stream holding `rawData`, deflated at the default level.
  static std::vector<uint8_t> Compress(std::span<const uint8_t> rawData);
  /// The bytes of the gzip stream at the start of `zippedData`, read in 1024-byte chunks until
  /// the stream ends. Throws GZipError when the data is not a complete gzip stream or the output
  /// would pass `maxOutput` bytes.
  static std::vector<uint8_t> Decompress(std::span<const uint8_t> zippedData,
                                         size_t maxOutput = kDefaultMaxOutput);
};

}  // namespace lumatoy
