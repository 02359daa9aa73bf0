#pragma once
// The frame of one binary WebSocket message: a 4-byte big-endian payload length, a compression
// flag (1 = gzip, anything else plain) and the payload, a serialized CMsg envelope.

#include <google/protobuf/message_lite.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "net/envelope_queue.h"
#include "net/proto/common.pb.h"

namespace lumatoy {

/// A received frame that is cut short, too large, or holds no valid envelope.
class FrameError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class FrameCodec {
 public:
  static constexpr size_t kHeaderSize = 5;
  /// The receiver reads each message into one buffer of this size.
  static constexpr size_t kReceiveLimit = 4096;
  /// Bodies longer than this are sent compressed.
  static constexpr size_t kZipThreshold = 1000;

  /// The frame for `data`: its length, the flag (1 when `isZip`) and the bytes.
  static std::vector<uint8_t> ToEncode(std::span<const uint8_t> data, bool isZip);
  /// The envelope {cmd, body}, serialized (`body` is always written, even when empty).
  static std::vector<uint8_t> BuildEnvelope(int32_t cmd, std::string_view body);
  /// The frame that sends the serialized `body` under `cmd` (see EncodeMessage).
  static std::vector<uint8_t> EncodeBody(int32_t cmd, std::string_view body, bool alwaysZip = false);
  /// The frame that sends `message` under `cmd`: compressed when the body passes the threshold,
  /// or always when `alwaysZip` (the login frame).
  static std::vector<uint8_t> EncodeMessage(int32_t cmd, const google::protobuf::MessageLite& message,
                                            bool alwaysZip = false);

  /// The envelope of the frame at the start of `received` (the bytes of one message).
  /// Throws FrameError when the length is negative, larger than the bytes received or than the
  /// receive limit (5 header bytes included), or when the payload does not decompress or decode.
  /// A server reading client frames passes its own `receiveLimit`.
  static com::proto::CMsg DecodeFrame(std::span<const uint8_t> received, size_t receiveLimit = kReceiveLimit);
  /// Decodes the frame and appends its envelope to `queue`; on any error nothing is appended
  /// and FrameError is thrown.
  static void ReadDataByte(std::span<const uint8_t> result, EnvelopeQueue& queue);
};

}  // namespace lumatoy
