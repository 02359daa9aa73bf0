/*
 * Reads a picture's pixel size straight from the fixed header bytes of a PNG, without decoding any
 * pixels.
 */
#include "engine/render/sprite_library.h"

namespace engine {

bool ReadPngSize(const std::vector<uint8_t>& png, Vec2Int& size) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // 24 bytes reach just past the height, the last field read here (bytes 20 to 23).
  if (png.size() < 24) return false;
  for (int i = 0; i < 8; ++i)
    if (png[i] != kSignature[i]) return false;
  if (png[12] != 'I' || png[13] != 'H' || png[14] != 'D' || png[15] != 'R') return false;
  auto be32 = [&](size_t i) {
    return (uint32_t(png[i]) << 24) | (uint32_t(png[i + 1]) << 16) | (uint32_t(png[i + 2]) << 8) |
           uint32_t(png[i + 3]);
  };
  uint32_t w = be32(16), h = be32(20);
  // The upper bound keeps both casts to int from overflowing.
  if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) return false;
  size = {static_cast<int>(w), static_cast<int>(h)};
  return true;
}

}  // namespace engine
