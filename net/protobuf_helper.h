#pragma once
// Decoding of received messages from a range of a byte array.

#include <google/protobuf/message.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>

namespace lumatoy {

/// Bytes that are not a valid encoding of the wanted message, or a range outside the array.
class ProtobufError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ProtobufHelper {
 public:
  /// A new message of type T merged from `count` bytes of `bytes` starting at `index`.
  template <class T>
  static T FromBytes(std::span<const uint8_t> bytes, size_t index, size_t count) {
    T message;
    FromBytes(message, bytes, index, count);
    return message;
  }
  /// A new message of type T from the whole array (how handlers read their body).
  template <class T>
  static T FromBytes(std::span<const uint8_t> bytes) {
    return FromBytes<T>(bytes, 0, bytes.size());
  }
  /// Merges the encoding into `instance` and returns it; throws ProtobufError.
  static google::protobuf::MessageLite& FromBytes(google::protobuf::MessageLite& instance,
                                                  std::span<const uint8_t> bytes, size_t index,
                                                  size_t count);
};

}  // namespace lumatoy
