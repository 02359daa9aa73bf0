#pragma once
// What a colour tween needs from a component that carries a colour (an image, a text). The
// component implements it, so the tween module needs to know nothing about the UI.

#include "engine/core/math.h"

namespace engine {

class IColorTarget {
 public:
  virtual ~IColorTarget() = default;
  virtual Color TweenColor() const = 0;
  virtual void SetTweenColor(const Color& color) = 0;
};

}  // namespace engine
