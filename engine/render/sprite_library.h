#pragma once
// Sprites registered by name from PNG bytes; drawing refers to them by name.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class SpriteLibrary {
 public:
  virtual ~SpriteLibrary() = default;
  /// Registers PNG bytes under `name`; false with a log line when they are not a PNG image.
  virtual bool RegisterSprite(const std::string& name, const std::vector<uint8_t>& png) = 0;
  virtual bool HasSprite(const std::string& name) const = 0;
  /// Pixel size of the sprite, {0, 0} when unknown.
  virtual Vec2Int SpriteSize(const std::string& name) const = 0;
  /// Registers or replaces `name` with raw RGBA8 pixels (rows top to bottom), for pictures made
  /// at run time such as film frames; false where the backend cannot take pixels.
  virtual bool SetSpritePixels(const std::string& /*name*/, int /*width*/, int /*height*/,
                               const std::vector<uint8_t>& /*rgba*/) {
    return false;
  }
};

/// Reads width and height from a PNG header; false when the bytes are not a PNG.
bool ReadPngSize(const std::vector<uint8_t>& png, Vec2Int& size);

}  // namespace engine
