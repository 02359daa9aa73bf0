/*
 * Parses hex colours and inverts 2D affine matrices.
 */
#include "engine/core/math.h"

#include <cstring>

namespace engine {

namespace {
int HexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}
}  // namespace

bool Color::FromHex(const char* text, Color& out) {
  if (!text || text[0] != '#') return false;
  size_t len = std::strlen(text + 1);
  if (len != 6 && len != 8) return false;
  // Alpha starts at 1 for the six-digit form: "#FF8000" gives 1, about 0.502, 0 and 1. A malformed
  // text leaves out untouched.
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < len / 2; ++i) {
    int hi = HexDigit(text[1 + i * 2]), lo = HexDigit(text[2 + i * 2]);
    if (hi < 0 || lo < 0) return false;
    channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

Affine2D Affine2D::Inverse() const {
  float det = Determinant();
  if (std::fabs(det) < 1e-12f) return {1, 0, 0, 1, -tx, -ty};
  float inv = 1.0f / det;
  Affine2D r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
  // The translation is undone in the inverted axes. Scale 2 with tx 10 inverts to scale 0.5 with
  // tx -5, so 16 maps back to 3.
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

}  // namespace engine
