#pragma once
// A polyline of a given width and colour, its points in world (canvas) units or in the
// object's local space.

#include <vector>

#include "engine/ui/graphic.h"

namespace engine {

class LineRenderer : public Graphic {
  LUMATOY_COMPONENT(LineRenderer)

 public:
  LineRenderer() { m_RaycastTarget = false; }
  void Reflect(FieldVisitor& v) override;
  void Draw(Renderer& renderer, float groupAlpha, const Placement& at) override;
  bool RaycastHit(Vec2) const override { return false; }

  int positionCount() const { return static_cast<int>(m_Points.size()); }
  /// Resizes the point list (new points at the origin); negative counts read as zero.
  void SetPositionCount(int count);
  /// Out-of-range indices are ignored with a log line.
  void SetPosition(int index, Vec3 p);
  Vec3 GetPosition(int index) const;
  void SetPositions(std::vector<Vec3> points) { m_Points = std::move(points); }
  const std::vector<Vec3>& positions() const { return m_Points; }
  float width() const { return m_Width; }
  void SetWidth(float w) { m_Width = std::max(0.0f, w); }
  bool useWorldSpace() const { return m_UseWorldSpace; }
  void SetUseWorldSpace(bool on) { m_UseWorldSpace = on; }
  void SetLoop(bool on) { m_Loop = on; }

  /// The points in world units, as drawn.
  std::vector<Vec2> WorldPoints() const;

 private:
  std::vector<Vec2> PointsPlacedBy(const Affine2D& world) const;

  std::vector<Vec3> m_Points;
  float m_Width = 10;
  bool m_UseWorldSpace = false;
  bool m_Loop = false;
};

}  // namespace engine
