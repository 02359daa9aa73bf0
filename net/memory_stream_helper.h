#pragma once
// An in-memory stream with typed little-endian reads and writes, for local binary records.
// Strings are UTF-8 preceded by their byte length as an unsigned 16-bit integer.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lumatoy {

/// A string too long for its 16-bit length, or a read past the end.
class MemoryStreamError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class MemoryStreamHelper {
 public:
  MemoryStreamHelper() = default;
  /// A stream over a copy of `data`, positioned at 0.
  explicit MemoryStreamHelper(std::span<const uint8_t> data) : m_Stream(data.begin(), data.end()) {}

  void WriteShort(int16_t value) { WriteLE(uint16_t(value)); }
  void WriteInt(int32_t value) { WriteLE(uint32_t(value)); }
  void WriteLong(int64_t value) { WriteLE(uint64_t(value)); }
  void WriteFloat(float value);
  void WriteDouble(double value);
  void WriteBool(bool value);
  /// Throws MemoryStreamError("字符串超出范围") for 65536 bytes or more.
  void WriteString(std::string_view value);

  int16_t ReadShort() { return int16_t(ReadLE<uint16_t>()); }
  int32_t ReadInt() { return int32_t(ReadLE<uint32_t>()); }
  int64_t ReadLong() { return int64_t(ReadLE<uint64_t>()); }
  float ReadFloat();
  double ReadDouble();
  /// True only when the stored byte is 1.
  bool ReadBool();
  std::string ReadString();

  std::vector<uint8_t> ToArray() const { return m_Stream; }
  size_t Position() const { return m_Position; }
  void SetPosition(size_t position);

 private:
  template <class U>
  void WriteLE(U value) {
    uint8_t bytes[sizeof(U)];
    for (size_t i = 0; i < sizeof(U); ++i) bytes[i] = uint8_t(value >> (8 * i));
    Write(bytes, sizeof(U));
  }
  template <class U>
  U ReadLE() {
    const uint8_t* p = Take(sizeof(U));
    U value = 0;
    for (size_t i = 0; i < sizeof(U); ++i) value |= U(p[i]) << (8 * i);
    return value;
  }
  void Write(const uint8_t* data, size_t size);
  const uint8_t* Take(size_t size);

  std::vector<uint8_t> m_Stream;
  size_t m_Position = 0;
};

}  // namespace lumatoy
