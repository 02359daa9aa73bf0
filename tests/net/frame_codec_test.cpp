/*
 * Checks how messages become frames and back. A frame is a four-byte big-endian payload length, a
 * flag byte, then an envelope holding the command and body, gzipped when the flag is 1. Encoding
 * is compared with literal bytes. Decoding is fed frames from a helper that can give lengths and
 * flags the encoder would not, and it must either queue one envelope or throw FrameError.
 */
#include "net/frame_codec.h"

#include <gtest/gtest.h>

#include "foundation/util/gzip_helper.h"
#include "net/proto/cmd_enum.pb.h"
#include "net/proto/common.pb.h"
#include "net/proto/login.pb.h"
#include "net/proto/module.pb.h"
#include "net/proto/player.pb.h"

namespace lumatoy {
namespace {

namespace p = com::proto;
using Bytes = std::vector<uint8_t>;

// The length is a separate argument so that a header can disagree with its payload. The shifts 24,
// 16, 8 and 0 write the high byte first: 300 becomes 00 00 01 2C.
Bytes Frame(size_t payloadLength, uint8_t flag, const Bytes& payload) {
  Bytes out;
  out.reserve(5 + payload.size());
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(payloadLength >> shift));
  out.push_back(flag);
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

TEST(FrameCodecTest, WorkedFramesAreByteForByte) {
  p::Msg_4002 modules;
  modules.add_types(2);
  struct Case {
    int32_t cmd;
    // The temporaries bound to this reference live as long as the array, because it is
    // brace-initialised as an aggregate.
    const google::protobuf::MessageLite& message;
    Bytes frame;
  };
  // In the first frame 08 is the tag of the command and EA 07 is 1002 (0x6A + 7 * 128); 12 00 is a
  // body that is present but empty. That makes 5 payload bytes.
  const Case cases[] = {
      {p::HEART_BEAT, p::Msg_1002(), {0, 0, 0, 5, 0, 0x08, 0xEA, 0x07, 0x12, 0x00}},
      {p::PLAYER_LOG_TOKEN, p::Msg_3004(), {0, 0, 0, 5, 0, 0x08, 0xBC, 0x17, 0x12, 0x00}},
      {p::MODULE_DATA, modules, {0, 0, 0, 7, 0, 0x08, 0xA2, 0x1F, 0x12, 0x02, 0x08, 0x02}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FrameCodec::EncodeMessage(c.cmd, c.message), c.frame) << c.cmd;
    p::CMsg back = FrameCodec::DecodeFrame(c.frame);
    EXPECT_EQ(back.cmd(), c.cmd);
    EXPECT_EQ(back.body(), c.message.SerializeAsString());
    EXPECT_FALSE(back.has_servertime());
    EXPECT_EQ(back.servertime(), -1);
  }
}

TEST(FrameCodecTest, BodiesLongerThanAThousandBytesAreCompressed) {
  for (size_t size : {size_t(1000), size_t(1001)}) {
    p::Msg_1003 message;
    // A string field costs a tag byte and a two-byte length: the body is exactly `size` bytes.
    message.set_values(std::string(size - 3, 'v'));
    ASSERT_EQ(message.ByteSizeLong(), size);
    Bytes frame = FrameCodec::EncodeMessage(p::COMMAND, message);
    // The limit applies to the body and is exclusive. At 1000 the envelope is already longer than
    // 1000 bytes and still goes out plain.
    uint8_t expectedFlag = size > 1000 ? 1 : 0;
    EXPECT_EQ(frame[4], expectedFlag) << size;
    Bytes payload(frame.begin() + 5, frame.end());
    Bytes envelope = expectedFlag ? GZipHelper::Decompress(payload) : payload;
    EXPECT_EQ(envelope, FrameCodec::BuildEnvelope(p::COMMAND, message.SerializeAsString()));
    EXPECT_EQ(FrameCodec::DecodeFrame(frame).body(), message.SerializeAsString());
  }
}

TEST(FrameCodecTest, TheLoginFrameIsAlwaysCompressed) {
  p::Msg_2001 login;
  login.set_accountid(42);
  login.mutable_client()->set_relogin(0);
  login.set_loginip("");
  // The last argument forces compression, although this body is far below the usual limit.
  Bytes frame = FrameCodec::EncodeMessage(p::LOGIN, login, true);
  EXPECT_EQ(frame[4], 1);
  p::Msg_2001 back;
  ASSERT_TRUE(back.ParseFromString(FrameCodec::DecodeFrame(frame).body()));
  EXPECT_TRUE(back.client().has_relogin());  // set to its default and still on the wire
  EXPECT_TRUE(back.has_loginip());
  EXPECT_EQ(back.accountid(), 42);
}

TEST(FrameCodecTest, PlainCompressedAndUnknownFlagFramesGiveTheSameEnvelope) {
  Bytes envelope = FrameCodec::BuildEnvelope(p::MODULE_DATA, std::string("\x08\x02", 2));
  Bytes zipped = GZipHelper::Compress(envelope);
  // Only flag 1 means gzip; a flag of 2 is read as a plain payload.
  const Bytes frames[] = {Frame(envelope.size(), 0, envelope), Frame(zipped.size(), 1, zipped),
                          Frame(envelope.size(), 2, envelope)};
  for (const auto& frame : frames) {
    EnvelopeQueue queue;
    FrameCodec::ReadDataByte(frame, queue);
    auto got = queue.TryPop();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->cmd(), p::MODULE_DATA);
    EXPECT_EQ(got->body(), std::string("\x08\x02", 2));
  }
}

TEST(FrameCodecTest, BrokenFramesAreRejectedAndNothingIsQueued) {
  Bytes envelope = FrameCodec::BuildEnvelope(p::HEART_BEAT, "");
  // One byte more than the decompressor's default output limit.
  Bytes bomb = GZipHelper::Compress(Bytes(GZipHelper::kDefaultMaxOutput + 1, 0));
  // With the 5-byte header this is 4097 bytes, one past the receive limit.
  Bytes oversized = Frame(4092, 0, Bytes(4092, 0));
  struct Case {
    const char* what;
    Bytes frame;
  };
  // 0x80000000 is negative as a signed 32-bit length. In 08 EA FF the last byte still promises
  // another varint byte, and 0F asks for wire type 7, which doesn't exist.
  const Case cases[] = {
      {"empty", {}},
      {"header cut short", {0, 0, 0, 5}},
      {"negative length", Frame(0x80000000u, 0, envelope)},
      {"length past the bytes received", Frame(envelope.size() + 1, 0, envelope)},
      {"frame past the receive limit", oversized},
      {"payload not gzip", Frame(envelope.size(), 1, envelope)},
      {"gzip bomb", Frame(bomb.size(), 1, bomb)},
      {"payload not an envelope", Frame(3, 0, {0x08, 0xEA, 0xFF})},
      {"payload with a bad wire type", Frame(2, 0, {0x0F, 0x00})},
  };
  for (const auto& c : cases) {
    EnvelopeQueue queue;
    EXPECT_THROW(FrameCodec::ReadDataByte(c.frame, queue), FrameError) << c.what;
    EXPECT_EQ(queue.Size(), 0u) << c.what;
  }
}

TEST(FrameCodecTest, AFullSizeFrameAtTheReceiveLimitIsRead) {
  p::Msg_1003 message;
  // The 9 bytes are three each for the command, the tag and length of the body, and the tag and
  // length of the string.
  message.set_values(std::string(4091 - 9, 'x'));  // envelope of exactly 4091 bytes
  Bytes envelope = FrameCodec::BuildEnvelope(p::COMMAND, message.SerializeAsString());
  ASSERT_EQ(envelope.size(), 4091u);
  // EncodeMessage would compress a body this long, so the plain frame is built directly.
  Bytes frame = FrameCodec::ToEncode(envelope, false);
  ASSERT_EQ(frame.size(), FrameCodec::kReceiveLimit);
  EXPECT_EQ(FrameCodec::DecodeFrame(frame).cmd(), p::COMMAND);
}

}  // namespace
}  // namespace lumatoy
