#pragma once
// The growing in-memory byte stream with which frames are written and read: integers in
// big-endian order, at the stream's current position.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace lumatoy {

/// A read past the end of a ByteBuffer.
class ByteBufferError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ByteBuffer {
 public:
  /// An empty stream for writing, with room reserved for `capacity` bytes.
  explicit ByteBuffer(size_t capacity = 0);
  /// A stream over a copy of `data`, positioned at 0 (for reading a received message).
  explicit ByteBuffer(std::span<const uint8_t> data);

  void WriteInt(int32_t value);
  void WriteByte(uint8_t value);
  void Put(std::span<const uint8_t> src);
  /// A copy of everything in the stream.
  std::vector<uint8_t> ToArray() const { return m_Stream; }

  /// Four bytes assembled most significant first; throws ByteBufferError when fewer remain.
  int32_t ReadReverseInt();
  /// The next byte, or -1 at the end of the stream.
  int ReadByte();
  /// The next `count` bytes; throws ByteBufferError when fewer remain.
  std::vector<uint8_t> ReadBytes(size_t count);

  size_t Position() const { return m_Position; }
  size_t Remaining() const { return m_Stream.size() - m_Position; }

 private:
  void Write(const uint8_t* data, size_t size);

  std::vector<uint8_t> m_Stream;
  size_t m_Position = 0;
};

}  // namespace lumatoy
