/*
 * Keeps a list of points and draws them as one polyline, open or closed. Points pass through
 * PointsPlacedBy, which drops z and applies a matrix: identity for world-space points, otherwise
 * the object's placement. WorldPoints takes that placement from the transform, while Draw uses the
 * one it is handed.
 */
#include "engine/ui/line_renderer.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

void LineRenderer::Reflect(FieldVisitor& v) {
  Graphic::Reflect(v);
  v.Field("positions", m_Points);
  v.Field("width", m_Width);
  v.Field("useWorldSpace", m_UseWorldSpace);
  v.Field("loop", m_Loop);
  // Clamped after the fields are visited, so a negative loaded width becomes zero.
  m_Width = std::max(0.0f, m_Width);
}

void LineRenderer::SetPositionCount(int count) { m_Points.resize(std::max(0, count)); }

void LineRenderer::SetPosition(int index, Vec3 p) {
  if (index < 0 || index >= positionCount()) {
    Log::Error("LineRenderer: position " + std::to_string(index) + " out of range");
    return;
  }
  m_Points[index] = p;
}

Vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return {};
  return m_Points[index];
}

std::vector<Vec2> LineRenderer::WorldPoints() const {
  return PointsPlacedBy(m_UseWorldSpace ? Affine2D{} : gameObject().transform().LocalToWorldMatrix());
}

std::vector<Vec2> LineRenderer::PointsPlacedBy(const Affine2D& m) const {
  std::vector<Vec2> out;
  out.reserve(m_Points.size());
  for (const Vec3& p : m_Points) out.push_back(m.Apply(p.xy()));
  return out;
}

void LineRenderer::Draw(Renderer& renderer, float groupAlpha, const Placement& at) {
  Color c = DrawColor(groupAlpha);
  if (c.a <= 0 || m_Points.size() < 2) return;
  if (m_UseWorldSpace) return renderer.DrawPolyline(PointsPlacedBy({}), m_Width, c, m_Loop);
  // The root of the area scale gives one width factor for uneven scaling: 2 by 8 has determinant
  // 16, so 4. Mirroring makes the determinant negative, hence the abs.
  float scale = std::sqrt(std::abs(at.world.Determinant()));
  renderer.DrawPolyline(PointsPlacedBy(at.world), m_Width * scale, c, m_Loop);
}

}  // namespace engine
