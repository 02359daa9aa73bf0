/*
 * Computes an axis-aligned clip box from the object's placed rect and tests points against it. An
 * inactive or disabled mask accepts every point.
 */
#include "engine/ui/mask.h"

#include "engine/core/game_object.h"

namespace engine {

bool Mask::ClipContains(Vec2 worldPoint) const {
  if (!isActiveAndEnabled()) return true;
  return WorldClipRect().Contains(worldPoint);
}

Rect Mask::WorldClipRect() const {
  return ClipRectOf(gameObject().transform().WorldPlacement());
}

Rect Mask::ClipRectOf(const Placement& at) {
  // Rotation enlarges the box: a 100 by 100 square turned 45 degrees clips to about 141 by 141.
  Vec2 c[4];
  Transform::CornersOf(at.world, at.rect, c);
  Vec2 lo = c[0], hi = c[0];
  for (Vec2 p : c) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace engine
