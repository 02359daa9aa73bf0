/*
 * Maps between canvas units and window pixels, and places a root canvas with its lower-left corner
 * at the origin. ScaleFor picks one scale for both axes, ViewportPixels centres the scaled canvas,
 * and CanvasToScreenMatrix adds the y flip that both point conversions use. The scale divides by
 * the reference resolution, so Reflect and SetReferenceResolution keep the old value when the new
 * one is not positive and finite.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

void Canvas::Reflect(FieldVisitor& v) {
  Vec2 before = m_ReferenceResolution;
  v.Field("referenceResolution", m_ReferenceResolution);
  v.Field("sortingOrder", m_SortingOrder);
  int mode = static_cast<int>(m_RenderMode);
  v.Field("renderMode", mode);
  if (mode >= 0 && mode <= static_cast<int>(CanvasRenderMode::WorldSpace))
    m_RenderMode = static_cast<CanvasRenderMode>(mode);
  else
    Log::Error("Canvas: render mode must be 0, 1 or 2; keeping the old one");
  // A zero or endless area would make every screen mapping divide by zero.
  Vec2 r = m_ReferenceResolution;
  // The test is negated as a whole so that NaN, which fails every comparison, is rejected too.
  if (!(r.x > 0 && r.y > 0 && std::isfinite(r.x) && std::isfinite(r.y))) {
    Log::Error("Canvas: reference resolution must be positive; keeping the old one");
    m_ReferenceResolution = before;
  }
}

void Canvas::SetReferenceResolution(Vec2 r) {
  if (!(r.x > 0 && r.y > 0 && std::isfinite(r.x) && std::isfinite(r.y))) {
    Log::Error("Canvas: reference resolution must be positive; keeping the old one");
    return;
  }
  m_ReferenceResolution = r;
  PlaceRoot();
}

void Canvas::PlaceRoot() {
  // A nested canvas keeps the placement it was given.
  if (gameObject().parent()) return;
  Transform& t = transform();
  t.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  t.SetPivot({0.5f, 0.5f});
  t.SetSizeDelta(m_ReferenceResolution);
  // The pivot is the centre, so 1920 x 1080 goes to (960, 540) to put the corner at (0, 0).
  t.SetLocalPosition(Vec3{m_ReferenceResolution.x * 0.5f, m_ReferenceResolution.y * 0.5f, 0});
}

float Canvas::ScaleFor(Vec2Int window) const {
  if (window.x <= 0 || window.y <= 0) return 0;
  // The smaller ratio makes the whole canvas fit: 1920 x 1080 in a 1280 x 1024 window gives
  // min(0.667, 0.948) = 0.667, a 1280 x 720 viewport with bars of 152 pixels above and below.
  return std::min(window.x / m_ReferenceResolution.x, window.y / m_ReferenceResolution.y);
}

Rect Canvas::ViewportPixels(Vec2Int window) const {
  float s = ScaleFor(window);
  float w = m_ReferenceResolution.x * s, h = m_ReferenceResolution.y * s;
  return {(window.x - w) * 0.5f, (window.y - h) * 0.5f, w, h};
}

Affine2D Canvas::CanvasToScreenMatrix(Vec2Int window) const {
  float s = ScaleFor(window);
  Rect vp = ViewportPixels(window);
  // y flips: canvas y grows upward, pixel rows downward.
  return {s, 0, 0, -s, vp.x, vp.y + vp.height};
}

Vec2 Canvas::ScreenToCanvas(Vec2 pixel, Vec2Int window) const {
  // An empty window has scale 0, and a matrix with zero scale has no inverse.
  if (ScaleFor(window) <= 0) return {0, 0};
  return CanvasToScreenMatrix(window).Inverse().Apply(pixel);
}

std::optional<Vec3> Canvas::WorldToScreenPoint(Vec3 world) const {
  switch (m_RenderMode) {
    case CanvasRenderMode::ScreenSpaceCamera:
      return world;
    case CanvasRenderMode::ScreenSpaceOverlay: {
      // Into the canvas's own space (centred on its pivot), then shifted by half the canvas so
      // the origin is its lower-left corner again.
      const Transform& t = transform();
      Vec2 local = t.InverseTransformPoint(world.xy());
      Vec2 size = t.size();
      Vec3 scale = t.localScale();
      return Vec3{local.x + size.x * 0.5f * scale.x, local.y + size.y * 0.5f * scale.y, world.z};
    }
    case CanvasRenderMode::WorldSpace:
      break;
  }
  return std::nullopt;
}

Vec2 Canvas::CanvasToScreen(Vec2 p, Vec2Int window) const {
  return CanvasToScreenMatrix(window).Apply(p);
}

}  // namespace engine
