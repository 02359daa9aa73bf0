#pragma once
// Nine-way alignment of text and of layout-group children.

#include "engine/core/math.h"

namespace engine {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

/// Horizontal share of free space left of the content: 0, 0.5 or 1.
inline float AnchorX(TextAnchor a) { return (static_cast<int>(a) % 3) * 0.5f; }
/// Vertical share of free space above the content: 0 (upper), 0.5 or 1 (lower).
inline float AnchorFromTop(TextAnchor a) { return (static_cast<int>(a) / 3) * 0.5f; }
/// Clamps an authored integer into the enumeration.
inline TextAnchor ClampAnchor(TextAnchor a) {
  int v = static_cast<int>(a);
  return v < 0 || v > 8 ? TextAnchor::UpperLeft : a;
}

}  // namespace engine
