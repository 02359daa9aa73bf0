#pragma once
// Clips drawing and pointer hits below its object to the object's rect.

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/input/pointer_events.h"

namespace engine {

class Mask : public Component, public IRaycastClip {
  LUMATOY_COMPONENT(Mask)

 public:
  void Reflect(FieldVisitor& v) override { v.Field("showMaskGraphic", m_ShowMaskGraphic); }
  /// Whether the masking object's own graphic is drawn.
  bool showMaskGraphic() const { return m_ShowMaskGraphic; }
  void SetShowMaskGraphic(bool on) { m_ShowMaskGraphic = on; }
  bool ClipContains(Vec2 worldPoint) const override;
  /// The clip region in canvas units (bounding box of the rect's corners).
  Rect WorldClipRect() const;
  /// The clip region of a mask object placed at `at`.
  static Rect ClipRectOf(const Placement& at);

 private:
  bool m_ShowMaskGraphic = true;
};

}  // namespace engine
