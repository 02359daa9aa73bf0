/*
 * Turns a list of local points into a chain of Box2D edge fixtures and into a world outline in
 * canvas units. A change through the setters or Reflect only marks the shape dirty; fixtures
 * appear once the physics world calls BuildFixtures. Both outputs add the offset before applying
 * the matrix and scale the radius by the matrix's mean scale.
 */
#include "engine/physics/edge_collider2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

namespace {
// A radius cannot follow uneven scaling, so the two axis lengths are averaged: scales 2 and 4 give
// 3.
float MeanScale(const Affine2D& m) {
  return 0.5f * (std::hypot(m.a, m.b) + std::hypot(m.c, m.d));
}
}  // namespace

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
  m_Points = std::move(points);
  MarkShapeDirty();
}

void EdgeCollider2D::SetEdgeRadius(float radius) {
  float r = std::isfinite(radius) ? std::max(0.0f, radius) : 0.0f;  // as a template read does
  if (r == m_EdgeRadius) return;
  m_EdgeRadius = r;
  MarkShapeDirty();
}

void EdgeCollider2D::Reflect(FieldVisitor& visitor) {
  Collider2D::Reflect(visitor);
  std::vector<Vec2> points = m_Points;
  float radius = m_EdgeRadius;
  visitor.Field("points", m_Points);
  visitor.Field("edgeRadius", m_EdgeRadius);
  // Tested before the clamp, since std::max would let infinity through.
  if (!std::isfinite(m_EdgeRadius)) m_EdgeRadius = 0;
  m_EdgeRadius = std::max(0.0f, m_EdgeRadius);
  if (points != m_Points || radius != m_EdgeRadius) MarkShapeDirty();
}

void EdgeCollider2D::BuildFixtures(b2Body& body, const Affine2D& toBody, std::vector<b2Fixture*>& out) {
  // One two-sided segment per pair of points; points closer than Box2D can tell apart merge.
  std::vector<Vec2> pts;
  for (Vec2 p : m_Points) {
    Vec2 q = toBody.Apply(p + offset());
    if (!std::isfinite(q.x) || !std::isfinite(q.y)) continue;
    // Measured from the last point kept, so many tiny steps in a row still yield a point once they
    // add up.
    if (pts.empty() || Vec2::Distance(pts.back(), q) > 2 * b2_linearSlop) pts.push_back(q);
  }
  if (pts.size() < 2) {
    Log::Warning("EdgeCollider2D on " + gameObject().Path() + " needs two distinct points");
    return;
  }
  // toBody already converts to metres: at 12 units per metre an unscaled edge radius of 6 becomes
  // 0.5.
  float radius = m_EdgeRadius * MeanScale(toBody);
  if (!std::isfinite(radius)) radius = 0;  // an endless scale would make an endless shape
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    b2EdgeShape shape;
    shape.SetTwoSided({pts[i].x, pts[i].y}, {pts[i + 1].x, pts[i + 1].y});
    shape.m_radius = std::max(radius, b2_polygonRadius);
    b2FixtureDef def;
    FillFixtureDef(def);
    def.shape = &shape;
    // Box2D clones the shape, so a local one is enough.
    out.push_back(body.CreateFixture(&def));
  }
}

Collider2D::WorldShape EdgeCollider2D::ComputeWorldShape() const {
  Affine2D m = transform().LocalToWorldMatrix();
  WorldShape shape;
  for (Vec2 p : m_Points) shape.points.push_back(m.Apply(p + offset()));
  shape.radius = m_EdgeRadius * MeanScale(m);
  shape.closed = false;
  return shape;
}

}  // namespace engine
