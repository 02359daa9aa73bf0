#pragma once
// An open polyline collider (two-sided segments), `points` in local canvas units shifted by
// `offset`, thickened by `edgeRadius`.

#include <vector>

#include "engine/physics/collider2d.h"

namespace engine {

class EdgeCollider2D final : public Collider2D {
  LUMATOY_COMPONENT(EdgeCollider2D)

 public:
  const std::vector<Vec2>& points() const { return m_Points; }
  /// Needs at least two points; fewer leave the collider without a shape (logged).
  void SetPoints(std::vector<Vec2> points);
  float edgeRadius() const { return m_EdgeRadius; }
  void SetEdgeRadius(float radius);

  void Reflect(FieldVisitor& visitor) override;

 protected:
  void BuildFixtures(b2Body& body, const Affine2D& toBody, std::vector<b2Fixture*>& out) override;
  WorldShape ComputeWorldShape() const override;

 private:
  std::vector<Vec2> m_Points{{-50, 0}, {50, 0}};
  float m_EdgeRadius = 0;
};

}  // namespace engine
