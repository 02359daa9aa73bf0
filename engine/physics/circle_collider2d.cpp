#include "engine/physics/circle_collider2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

namespace {
/// The larger of the two axis scales a matrix applies (a circle stays a circle).
float MaxScale(const Affine2D& m) {
  return std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
}
}  // namespace

void CircleCollider2D::SetRadius(float radius) {
  if (radius == m_Radius) return;
  m_Radius = radius;
  MarkShapeDirty();
}

void CircleCollider2D::Reflect(FieldVisitor& visitor) {
  Collider2D::Reflect(visitor);
  float radius = m_Radius;
  visitor.Field("radius", m_Radius);
  if (radius != m_Radius) MarkShapeDirty();
}

void CircleCollider2D::BuildFixtures(b2Body& body, const Affine2D& toBody, std::vector<b2Fixture*>& out) {
  float r = m_Radius * MaxScale(toBody);
  Vec2 centre = toBody.Apply(offset());
  // Box2D asserts on a shape of endless extent: such a circle gets no shape at all.
  if (!std::isfinite(r) || !std::isfinite(centre.x) || !std::isfinite(centre.y)) {
    Log::Warning("CircleCollider2D on " + gameObject().Path() + " has no finite size or place");
    return;
  }
  if (!(r >= 2 * b2_linearSlop)) {
    Log::Warning("CircleCollider2D on " + gameObject().Path() + " is too small to collide");
    return;
  }
  b2CircleShape shape;
  shape.m_p = {centre.x, centre.y};
  shape.m_radius = r;
  b2FixtureDef def;
  FillFixtureDef(def);
  def.shape = &shape;
  out.push_back(body.CreateFixture(&def));
}

Collider2D::WorldShape CircleCollider2D::ComputeWorldShape() const {
  Affine2D m = transform().LocalToWorldMatrix();
  return {{m.Apply(offset())}, m_Radius * MaxScale(m), true};
}

}  // namespace engine
