/*
 * Checks two byte buffers by writing values and reading them back: ByteBuffer stores integers high
 * byte first, MemoryStreamHelper low byte first. A round trip would also pass if writer and reader
 * shared the wrong order, so the raw bytes are compared too. Reads past the end throw, except
 * ReadByte, which returns -1.
 */
#include "net/byte_buffer.h"

#include <gtest/gtest.h>

#include "net/memory_stream_helper.h"

namespace lumatoy {
namespace {

using Bytes = std::vector<uint8_t>;

TEST(ByteBufferTest, WritesBigEndianAndReadsItBack) {
  ByteBuffer out(16);
  out.WriteInt(-2);
  out.WriteByte(0x81);
  out.Put(Bytes{1, 2, 3});
  Bytes written = out.ToArray();
  EXPECT_EQ(written, (Bytes{0xFF, 0xFF, 0xFF, 0xFE, 0x81, 1, 2, 3}));
  ByteBuffer in(written);
  EXPECT_EQ(in.ReadReverseInt(), -2);
  EXPECT_EQ(in.ReadByte(), 0x81);
  EXPECT_EQ(in.ReadBytes(3), (Bytes{1, 2, 3}));
  EXPECT_EQ(in.ReadByte(), -1);
}

TEST(ByteBufferTest, ShortReadsThrowAndLeaveTheBufferUsable) {
  ByteBuffer in(Bytes{0, 0, 1});
  // An int needs four bytes and only three are there. Neither failed read may consume anything,
  // since the next one expects all three.
  EXPECT_THROW(in.ReadReverseInt(), ByteBufferError);
  EXPECT_THROW(in.ReadBytes(4), ByteBufferError);
  EXPECT_EQ(in.ReadBytes(3), (Bytes{0, 0, 1}));
  EXPECT_EQ(in.ReadBytes(0), Bytes{});
}

TEST(MemoryStreamHelperTest, TypedValuesRoundTripInLittleEndian) {
  MemoryStreamHelper out;
  out.WriteShort(-3);
  out.WriteInt(0x01020304);
  out.WriteLong(-5);
  out.WriteFloat(1.5f);
  out.WriteDouble(-0.25);
  out.WriteBool(true);
  out.WriteString("关卡");
  Bytes bytes = out.ToArray();
  // The int follows the two bytes of the short, so it fills bytes 2 to 5.
  EXPECT_EQ(Bytes(bytes.begin() + 2, bytes.begin() + 6), (Bytes{4, 3, 2, 1}));
  // The string takes 2 bytes for its length and 6 for two characters of three UTF-8 bytes each.
  EXPECT_EQ(bytes.size(), 2u + 4 + 8 + 4 + 8 + 1 + 2 + 6);
  MemoryStreamHelper in(bytes);
  EXPECT_EQ(in.ReadShort(), -3);
  EXPECT_EQ(in.ReadInt(), 0x01020304);
  EXPECT_EQ(in.ReadLong(), -5);
  EXPECT_EQ(in.ReadFloat(), 1.5f);
  EXPECT_EQ(in.ReadDouble(), -0.25);
  EXPECT_TRUE(in.ReadBool());
  EXPECT_EQ(in.ReadString(), "关卡");
  EXPECT_THROW(in.ReadInt(), MemoryStreamError);
}

TEST(MemoryStreamHelperTest, BooleansAreTrueOnlyForOneAndLongStringsAreRefused) {
  MemoryStreamHelper in(Bytes{1, 2, 0});
  EXPECT_TRUE(in.ReadBool());
  EXPECT_FALSE(in.ReadBool());
  EXPECT_FALSE(in.ReadBool());

  MemoryStreamHelper out;
  // 65535 is the largest length that fits the two-byte prefix, giving 65537 bytes in all.
  out.WriteString(std::string(65535, 'a'));
  EXPECT_EQ(out.ToArray().size(), 65537u);
  try {
    out.WriteString(std::string(65536, 'a'));
    FAIL() << "a 65536-byte string was written";
  } catch (const MemoryStreamError& e) {
    EXPECT_STREQ(e.what(), "字符串超出范围");
  }
  EXPECT_EQ(out.ToArray().size(), 65537u);  // nothing of the refused string was written
  // The prefix 5, 0 announces five bytes, but only one follows.
  MemoryStreamHelper cut(Bytes{5, 0, 'a'});
  EXPECT_THROW(cut.ReadString(), MemoryStreamError);
}

}  // namespace
}  // namespace lumatoy
