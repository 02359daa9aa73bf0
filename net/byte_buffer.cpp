/*
 * Moves bytes through one vector at a single cursor that reading and writing share. A buffer
 * filled by writing alone therefore has nothing left to read; its bytes come out through ToArray.
 */
#include "net/byte_buffer.h"

#include <string>

namespace lumatoy {

ByteBuffer::ByteBuffer(size_t capacity) { m_Stream.reserve(capacity); }

ByteBuffer::ByteBuffer(std::span<const uint8_t> data) : m_Stream(data.begin(), data.end()) {}

void ByteBuffer::Write(const uint8_t* data, size_t size) {
  // An empty span may carry a null pointer, so it leaves before the copy.
  if (size == 0) return;
  size_t end = m_Position + size;
  // Grows only when the write passes the end; inside the stream, old bytes are overwritten.
  if (end > m_Stream.size()) m_Stream.resize(end);
  std::copy(data, data + size, m_Stream.begin() + std::ptrdiff_t(m_Position));
  m_Position = end;
}

void ByteBuffer::WriteInt(int32_t value) {
  auto u = uint32_t(value);
  // The value 258 becomes 0, 0, 1, 2.
  uint8_t bytes[4] = {uint8_t(u >> 24), uint8_t(u >> 16), uint8_t(u >> 8), uint8_t(u)};
  Write(bytes, 4);
}

void ByteBuffer::WriteByte(uint8_t value) { Write(&value, 1); }

void ByteBuffer::Put(std::span<const uint8_t> src) { Write(src.data(), src.size()); }

int32_t ByteBuffer::ReadReverseInt() {
  if (Remaining() < 4) throw ByteBufferError("ByteBuffer: 4 bytes wanted, " + std::to_string(Remaining()) + " left");
  const uint8_t* p = m_Stream.data() + m_Position;
  m_Position += 4;
  return int32_t(uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]));
}

int ByteBuffer::ReadByte() {
  if (Remaining() == 0) return -1;
  return m_Stream[m_Position++];
}

std::vector<uint8_t> ByteBuffer::ReadBytes(size_t count) {
  // Checked before the cursor moves, so a failed read leaves the position unchanged.
  if (Remaining() < count)
    throw ByteBufferError("ByteBuffer: " + std::to_string(count) + " bytes wanted, " + std::to_string(Remaining()) + " left");
  auto begin = m_Stream.begin() + std::ptrdiff_t(m_Position);
  m_Position += count;
  return {begin, begin + std::ptrdiff_t(count)};
}

}  // namespace lumatoy
