#pragma once
// Where the draw walk found a graphic's object.

#include "engine/core/math.h"

namespace engine {

/// An object's world matrix and local rect, worked out from its parent's as the walk goes
/// down (the same values Transform gives, without each graphic asking its parents again).
struct DrawPlacement {
  Affine2D world;
  Rect rect;
};

}  // namespace engine
