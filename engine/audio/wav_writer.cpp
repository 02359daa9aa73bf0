/*
 * Builds the whole file in one byte vector: a 44-byte header, then each sample as a signed 16-bit
 * little-endian value. The sizes are computed from the sample count up front, so no header field
 * has to be patched afterwards.
 */
#include "engine/audio/wav_writer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
// Byte by byte: GCC 12 misreads a range insert from a string literal as an overflow.
void PutTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}
}  // namespace

std::vector<uint8_t> EncodeWavPcm16(std::span<const float> interleaved, int channels, int frequency) {
  const uint32_t dataSize = static_cast<uint32_t>(interleaved.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataSize);
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own tag and itself: 44 - 8 = 36, plus the data.
  PutLe(out, 36 + dataSize, 4);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);  // PCM
  PutLe(out, static_cast<uint32_t>(channels), 2);
  PutLe(out, static_cast<uint32_t>(frequency), 4);
  PutLe(out, static_cast<uint32_t>(frequency * channels * 2), 4);
  PutLe(out, static_cast<uint32_t>(channels * 2), 2);
  PutLe(out, 16, 2);
  PutTag(out, "data");
  PutLe(out, dataSize, 4);
  for (float s : interleaved) {
    float clipped = std::isnan(s) ? 0.0f : std::clamp(s, -1.0f, 1.0f);  // NaN plays as silence
    // Scaling by 32767 keeps both ends within int16_t: 1.0 gives 32767 and -1.0 gives -32767.
    auto v = static_cast<int16_t>(std::lround(clipped * 32767.0f));
    PutLe(out, static_cast<uint16_t>(v), 2);
  }
  return out;
}

}  // namespace engine
