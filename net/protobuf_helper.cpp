/*
 * Decodes a checked range of bytes into a message and turns each failure into a ProtobufError.
 */
#include "net/protobuf_helper.h"

#include <google/protobuf/io/coded_stream.h>

#include <climits>
#include <string>

namespace lumatoy {

google::protobuf::MessageLite& ProtobufHelper::FromBytes(google::protobuf::MessageLite& instance,
                                                         std::span<const uint8_t> bytes,
                                                         size_t index, size_t count) {
  // Compared by subtraction so that index + count cannot overflow: with 10 bytes, index 6 and
  // count 5 fail because only 4 remain.
  if (index > bytes.size() || count > bytes.size() - index)
    throw ProtobufError("range " + std::to_string(index) + "+" + std::to_string(count) +
                        " lies outside " + std::to_string(bytes.size()) + " bytes");
  if (count > size_t(INT_MAX)) throw ProtobufError("message too large");
  google::protobuf::io::CodedInputStream input(bytes.data() + index, int(count));
  // Parsing can also stop early at a stray end-group tag; the second test refuses that.
  if (!instance.MergeFromCodedStream(&input) || !input.ConsumedEntireMessage())
    throw ProtobufError("not a valid " + instance.GetTypeName() + " encoding");
  return instance;
}

}  // namespace lumatoy
