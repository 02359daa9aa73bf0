/*
 * Sending works from the inside out: a message becomes a body, the body an envelope, the envelope
 * is compressed if need be, and a header goes in front. DecodeFrame undoes this in reverse,
 * checking the sizes first, and turns gzip and protobuf errors into FrameError so that a receiver
 * has one type to catch.
 */
#include "net/frame_codec.h"

#include <climits>
#include <string>

#include "foundation/util/gzip_helper.h"
#include "net/byte_buffer.h"
#include "net/protobuf_helper.h"

namespace lumatoy {

std::vector<uint8_t> FrameCodec::ToEncode(std::span<const uint8_t> data, bool isZip) {
  // The header's length is a signed 32-bit integer; a larger size would not fit it.
  if (data.size() > size_t(INT32_MAX)) throw FrameError("frame payload too large");
  ByteBuffer buffer(data.size() + kHeaderSize);
  // Counts the bytes after the header as they are sent, so the compressed size for a zipped frame.
  // A payload of 300 bytes starts with 0, 0, 1, 44 and then the flag.
  buffer.WriteInt(int32_t(data.size()));
  buffer.WriteByte(isZip ? 1 : 0);
  buffer.Put(data);
  return buffer.ToArray();
}

std::vector<uint8_t> FrameCodec::BuildEnvelope(int32_t cmd, std::string_view body) {
  com::proto::CMsg envelope;
  envelope.set_cmd(cmd);
  envelope.set_body(std::string(body));
  std::vector<uint8_t> out(envelope.ByteSizeLong());
  if (!envelope.SerializeToArray(out.data(), int(out.size()))) throw FrameError("envelope does not serialize");
  return out;
}

std::vector<uint8_t> FrameCodec::EncodeMessage(int32_t cmd, const google::protobuf::MessageLite& message,
                                               bool alwaysZip) {
  std::string body;
  if (!message.SerializeToString(&body)) throw FrameError("message does not serialize");
  return EncodeBody(cmd, body, alwaysZip);
}

std::vector<uint8_t> FrameCodec::EncodeBody(int32_t cmd, std::string_view body, bool alwaysZip) {
  // The threshold is on the body, while the compression covers the whole envelope.
  bool zip = alwaysZip || body.size() > kZipThreshold;
  // A body of exactly 1000 bytes still goes plain; 1001 bytes are compressed.
  std::vector<uint8_t> envelope = BuildEnvelope(cmd, body);
  if (zip) return ToEncode(GZipHelper::Compress(envelope), true);
  return ToEncode(envelope, false);
}

com::proto::CMsg FrameCodec::DecodeFrame(std::span<const uint8_t> received, size_t receiveLimit) {
  if (received.size() < kHeaderSize)
    throw FrameError("frame of " + std::to_string(received.size()) + " bytes has no complete header");
  if (received.size() > receiveLimit)
    throw FrameError("frame of " + std::to_string(received.size()) + " bytes passes the receive limit");
  ByteBuffer buffer(received);
  int32_t length = buffer.ReadReverseInt();
  int flag = buffer.ReadByte();
  // Tested before the cast to size_t, which would turn -1 into a huge length.
  if (length < 0) throw FrameError("frame length is negative: " + std::to_string(length));
  // Only a length beyond the received bytes is refused. Extra bytes are ignored: of 20 received
  // with a length of 10, the last 5 stay unread.
  if (size_t(length) > buffer.Remaining())
    throw FrameError("frame length " + std::to_string(length) + " is larger than the " +
                     std::to_string(buffer.Remaining()) + " payload bytes received");
  std::vector<uint8_t> payload = buffer.ReadBytes(size_t(length));
  if (flag == 1) {
    try {
      payload = GZipHelper::Decompress(payload);
    } catch (const GZipError& e) {
      throw FrameError(std::string("compressed frame payload: ") + e.what());
    }
  }
  com::proto::CMsg envelope;
  try {
    ProtobufHelper::FromBytes(envelope, payload, 0, payload.size());
  } catch (const ProtobufError& e) {
    throw FrameError(std::string("frame payload: ") + e.what());
  }
  return envelope;
}

void FrameCodec::ReadDataByte(std::span<const uint8_t> result, EnvelopeQueue& queue) {
  queue.Push(DecodeFrame(result));
}

}  // namespace lumatoy
