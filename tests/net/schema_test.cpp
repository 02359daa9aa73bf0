// The wire form of the schema: field presence, defaults, repeated fields and skipped fields.

#include <gtest/gtest.h>

#include "net/message_catalog.h"
#include "net/proto/cmd_enum.pb.h"
#include "net/proto/common.pb.h"
#include "net/proto/login.pb.h"
#include "net/proto/module.pb.h"
#include "net/proto/player.pb.h"
#include "net/protobuf_helper.h"

namespace lumatoy {
namespace {

namespace p = com::proto;
using Bytes = std::vector<uint8_t>;

// Turns the serialized string into bytes that can be compared with a literal.
Bytes Serialize(const google::protobuf::MessageLite& m) {
  std::string s = m.SerializeAsString();
  return {s.begin(), s.end()};
}

TEST(SchemaTest, RepeatedIntsAreWrittenUnpackedAndReadInBothForms) {
  p::Msg_4002 request;
  request.add_types(2);
  request.add_types(300);
  // Each value has its own 08 tag; 300 is AC 02 (0x2C + 2 * 128).
  EXPECT_EQ(Serialize(request), (Bytes{0x08, 0x02, 0x08, 0xAC, 0x02}));
  // The packed form: 0A is field 1 as a length-delimited run, followed by its 3 bytes.
  Bytes packed = {0x0A, 0x03, 0x02, 0xAC, 0x02};
  for (const Bytes& wire : {Serialize(request), packed}) {
    auto back = ProtobufHelper::FromBytes<p::Msg_4002>(wire);
    ASSERT_EQ(back.types_size(), 2);
    EXPECT_EQ(back.types(0), 2);
    EXPECT_EQ(back.types(1), 300);
  }
}

TEST(SchemaTest, UnsetFieldsReadTheirDefaultsAndSetOnesAreWritten) {
  p::MPlayer player;
  EXPECT_EQ(player.id(), -1);
  EXPECT_EQ(player.serverid(), -1);
  EXPECT_EQ(player.level(), -1);
  EXPECT_EQ(player.servertime(), -1);
  // The -1 values above come from the schema, not from stored data, so nothing is written.
  EXPECT_TRUE(Serialize(player).empty());
  player.set_level(-1);  // set to the default: still on the wire
  // 60 is field 12 as a varint. A negative int is extended to 64 bits, so -1 takes ten bytes: nine
  // FF and a final 01.
  EXPECT_EQ(Serialize(player), (Bytes{0x60, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}));
  p::CMsg envelope;
  envelope.set_cmd(1002);
  envelope.set_body("");
  EXPECT_EQ(Serialize(envelope), (Bytes{0x08, 0xEA, 0x07, 0x12, 0x00}));
}

TEST(SchemaTest, ReservedAndUnknownFieldsAreSkipped) {
  // MLoginData: advertising = 7 (field 3), then field 5 (reserved) as a varint, then field 9 as bytes.
  Bytes wire = {0x18, 0x07, 0x28, 0x01, 0x4A, 0x01, 0x41};
  auto data = ProtobufHelper::FromBytes<p::MLoginData>(wire);
  EXPECT_EQ(data.advertising(), 7);
  EXPECT_FALSE(data.has_player());
  // Reading an unset submessage gives its default instance, so this needs no check first.
  EXPECT_EQ(data.player().id(), -1);
}

TEST(SchemaTest, FromBytesMergesARangeAndRejectsBadInput) {
  // AA and BB are guards: the range at offset 1 with count 2 must read neither.
  Bytes wire = {0xAA, 0x08, 0x02, 0xBB};
  EXPECT_EQ(ProtobufHelper::FromBytes<p::Msg_4002>(wire, 1, 2).types(0), 2);
  p::Msg_4002 merged;
  merged.add_types(1);
  ProtobufHelper::FromBytes(merged, wire, 1, 2);
  EXPECT_EQ(merged.types_size(), 2);  // merged, not replaced
  // Offset 3 plus 2 ends past the 4 bytes, and offset 5 is outside even with a count of 0. The
  // last two inputs are cut short: a tag without a value, and a nested message that claims 5 bytes
  // but has one.
  EXPECT_THROW(ProtobufHelper::FromBytes<p::Msg_4002>(wire, 3, 2), ProtobufError);
  EXPECT_THROW(ProtobufHelper::FromBytes<p::Msg_4002>(wire, 5, 0), ProtobufError);
  EXPECT_THROW(ProtobufHelper::FromBytes<p::Msg_4002>(Bytes{0x08}), ProtobufError);
  EXPECT_THROW(ProtobufHelper::FromBytes<p::Msg_2002_>(Bytes{0x0A, 0x05, 0x08}), ProtobufError);
}

TEST(SchemaTest, CatalogNamesTheMessagesOfEachDirection) {
  EXPECT_EQ(MessageCatalog::ClientMessage(2001)->GetTypeName(), "com.proto.Msg_2001");
  EXPECT_EQ(MessageCatalog::ServerMessage(2002)->GetTypeName(), "com.proto.Msg_2002_");
  EXPECT_EQ(MessageCatalog::ServerMessage(83003)->GetTypeName(), "com.proto.Msg_83003_");
  // 2002 exists only from the server, so the client lookup gives null, as it does for an unknown
  // number; callers must test for it.
  EXPECT_EQ(MessageCatalog::ClientMessage(2002), nullptr);
  EXPECT_EQ(MessageCatalog::ClientMessage(5), nullptr);
  for (int32_t cmd : MessageCatalog::Commands()) {
    if (cmd == 83003) continue;  // the one message without a command value
    EXPECT_TRUE(p::CMD_IsValid(cmd)) << cmd;
  }
}

}  // namespace
}  // namespace lumatoy
