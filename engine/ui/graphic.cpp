/*
 * Works out the colour a graphic is drawn with and turns world-space pointer hits into local ones
 * for LocalHit.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"

namespace engine {

void Graphic::Reflect(FieldVisitor& v) {
  v.Field("color", m_Color);
  v.Field("raycastTarget", m_RaycastTarget);
}

Color Graphic::DrawColor(float groupAlpha) const {
  return {m_Color.r * m_Tint.r, m_Color.g * m_Tint.g, m_Color.b * m_Tint.b,
          Clamp01(m_Color.a * m_Tint.a * groupAlpha)};
}

bool Graphic::RaycastHit(Vec2 worldPoint) const {
  if (!m_RaycastTarget || !isActiveAndEnabled()) return false;
  const Transform& t = gameObject().transform();
  // An object scaled to zero on an axis has no inverse matrix to map the point with.
  if (std::abs(t.LocalToWorldMatrix().Determinant()) < 1e-12f) return false;
  return LocalHit(t.InverseTransformPoint(worldPoint), t.rect());
}

}  // namespace engine
