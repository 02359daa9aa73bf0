#pragma once
// The root of everything drawn: a reference canvas (1920 x 1080 by default) scaled uniformly
// into the window and centred, with bars where the aspect ratios differ. World space is canvas
// space: the canvas root spans (0, 0)..(width, height) and the scaling to pixels is the
// renderer's view transform.

#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/draw_list.h"

namespace engine {

/// How a canvas meets the screen. Both screen-space modes draw the canvas over the whole view
/// (there is no separate camera: the canvas camera looks at canvas space one to one); a
/// world-space canvas stands somewhere in a scene and has no fixed screen position.
enum class CanvasRenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Component {
  LUMATOY_COMPONENT(Canvas)

 public:
  void Awake() override { PlaceRoot(); }
  void Reflect(FieldVisitor& v) override;

  Vec2 referenceResolution() const { return m_ReferenceResolution; }
  void SetReferenceResolution(Vec2 r);
  /// Canvases draw in ascending order; equal orders keep their scene order.
  int sortingOrder() const { return m_SortingOrder; }
  void SetSortingOrder(int order) { m_SortingOrder = order; }
  CanvasRenderMode renderMode() const { return m_RenderMode; }
  void SetRenderMode(CanvasRenderMode mode) { m_RenderMode = mode; }

  /// Where a world point shows on the screen, in the units pointer events carry (canvas units,
  /// lower-left origin); z is kept. Nothing for a world-space canvas.
  std::optional<Vec3> WorldToScreenPoint(Vec3 world) const;

  /// Pixels per canvas unit in a window of this size.
  float ScaleFor(Vec2Int window) const;
  /// Where the canvas lands in the window, in pixels (top-left origin, y down).
  Rect ViewportPixels(Vec2Int window) const;
  /// Canvas units to window pixels.
  Affine2D CanvasToScreenMatrix(Vec2Int window) const;
  /// Window pixels (top-left origin) to canvas units; points in the bars fall outside the canvas.
  Vec2 ScreenToCanvas(Vec2 pixel, Vec2Int window) const;
  Vec2 CanvasToScreen(Vec2 canvasPoint, Vec2Int window) const;

  /// What the canvas draws, kept between frames (see DrawList).
  DrawList& drawList() { return m_DrawList; }

 private:
  /// A root canvas covers the reference area with its lower-left corner at the origin.
  void PlaceRoot();

  Vec2 m_ReferenceResolution{1920, 1080};
  int m_SortingOrder = 0;
  CanvasRenderMode m_RenderMode = CanvasRenderMode::ScreenSpaceOverlay;
  DrawList m_DrawList;
};

}  // namespace engine
