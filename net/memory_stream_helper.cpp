/*
 * Reads and writes share one position, which never lies past the end of the stream. Writes
 * overwrite what is there and grow the stream as needed; to read back what was written, set the
 * position back first.
 */
#include "net/memory_stream_helper.h"

#include <algorithm>
#include <bit>

namespace lumatoy {

// Writing 4 bytes at position 8 of a 10-byte stream replaces two and grows it to 12.
void MemoryStreamHelper::Write(const uint8_t* data, size_t size) {
  if (size == 0) return;
  size_t end = m_Position + size;
  if (end > m_Stream.size()) m_Stream.resize(end);
  std::copy(data, data + size, m_Stream.begin() + std::ptrdiff_t(m_Position));
  m_Position = end;
}

// The subtraction cannot wrap because the position never exceeds the size. The pointer holds only
// until a write reallocates the stream.
const uint8_t* MemoryStreamHelper::Take(size_t size) {
  if (m_Stream.size() - m_Position < size)
    throw MemoryStreamError("MemoryStreamHelper: read past the end of the stream");
  const uint8_t* p = m_Stream.data() + m_Position;
  m_Position += size;
  return p;
}

void MemoryStreamHelper::SetPosition(size_t position) {
  if (position > m_Stream.size()) throw MemoryStreamError("MemoryStreamHelper: position past the end");
  m_Position = position;
}

void MemoryStreamHelper::WriteFloat(float value) { WriteLE(std::bit_cast<uint32_t>(value)); }
void MemoryStreamHelper::WriteDouble(double value) { WriteLE(std::bit_cast<uint64_t>(value)); }
void MemoryStreamHelper::WriteBool(bool value) { WriteLE(uint8_t(value ? 1 : 0)); }

void MemoryStreamHelper::WriteString(std::string_view value) {
  // Checked before anything is written, so a refused string leaves the stream unchanged. "ab" is
  // stored as 02 00 61 62.
  if (value.size() >= 65536) throw MemoryStreamError("字符串超出范围");
  WriteLE(uint16_t(value.size()));
  Write(reinterpret_cast<const uint8_t*>(value.data()), value.size());
}

float MemoryStreamHelper::ReadFloat() { return std::bit_cast<float>(ReadLE<uint32_t>()); }
double MemoryStreamHelper::ReadDouble() { return std::bit_cast<double>(ReadLE<uint64_t>()); }
bool MemoryStreamHelper::ReadBool() { return ReadLE<uint8_t>() == 1; }

std::string MemoryStreamHelper::ReadString() {
  size_t length = ReadLE<uint16_t>();
  const uint8_t* p = Take(length);
  return std::string(reinterpret_cast<const char*>(p), length);
}

}  // namespace lumatoy
