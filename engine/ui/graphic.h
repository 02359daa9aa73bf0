#pragma once
// Base of everything a canvas draws (images, texts, lines): a colour, whether pointers hit it,
// and a tint that buttons set for their pressed and disabled states, kept apart from the colour
// so animating the colour and pressing a button never overwrite each other.

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/input/pointer_events.h"
#include "engine/render/renderer.h"
#include "engine/tween/color_target.h"

namespace engine {

class Graphic : public Component, public IRaycastTarget, public IColorTarget {
 public:
  void Reflect(FieldVisitor& v) override;

  Color color() const { return m_Color; }
  void SetColor(Color c) { m_Color = c; }
  float alpha() const { return m_Color.a; }
  void SetAlpha(float a) { m_Color.a = a; }
  bool raycastTarget() const { return m_RaycastTarget; }
  void SetRaycastTarget(bool on) { m_RaycastTarget = on; }
  Color TweenColor() const override { return m_Color; }
  void SetTweenColor(const Color& c) override { m_Color = c; }
  void SetTint(Color tint) { m_Tint = tint; }
  Color tint() const { return m_Tint; }

  /// Colour as drawn: colour times tint, alpha times the groups above.
  Color DrawColor(float groupAlpha) const;
  /// Draws into `renderer` in canvas units, placed at `at`; groupAlpha multiplies the alpha.
  virtual void Draw(Renderer& renderer, float groupAlpha, const Placement& at) = 0;
  /// Hit test in world units: inside the rect while active, enabled and a raycast target.
  bool RaycastHit(Vec2 worldPoint) const override;

 protected:
  /// Whether a point of the local rect counts as a hit (shapes override it).
  virtual bool LocalHit(Vec2 localPoint, Rect rect) const { return rect.Contains(localPoint); }

  Color m_Color = Color::White();
  bool m_RaycastTarget = true;

 private:
  Color m_Tint = Color::White();
};

}  // namespace engine
