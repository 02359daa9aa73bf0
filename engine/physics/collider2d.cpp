/*
 * Holds the settings shared by all shapes and tells the PhysicsWorld when they change. Setters and
 * Reflect end in MarkShapeDirty, which raises the shape version and marks the collider dirty; a
 * change of place or layer does no more than mark it dirty. No fixture is built here: subclasses
 * do that, with FillFixtureDef for the common part. bounds and OverlapPoint ask ComputeWorldShape
 * for a new outline at each call, so they do not wait for a physics step.
 */
#include "engine/physics/collider2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

namespace {
// Counts the edges crossed by a ray from `p` towards larger x; an odd count means inside. For the
// square (0, 0) to (10, 10) and p = (5, 5) only the edge at x = 10 counts. Level edges fail the
// first test, so the division never meets a zero height.
bool InsidePolygon(const std::vector<Vec2>& poly, Vec2 p) {
  bool inside = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Vec2& a = poly[i];
    const Vec2& b = poly[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
      inside = !inside;
  }
  return inside;
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  float len2 = ab.Dot(ab);
  // `t` is held to the segment, and a segment of no length uses its start instead of dividing by
  // 0. From (0, 0) to (10, 0), p = (13, 4) gives t = 1 and a distance of 5.
  float t = len2 > 0 ? std::clamp((p - a).Dot(ab) / len2, 0.0f, 1.0f) : 0.0f;
  return Vec2::Distance(p, a + ab * t);
}
}  // namespace

Collider2D::Collider2D() = default;

Rigidbody2D* Collider2D::attachedRigidbody() const {
  // Until the next step syncs it the attachment is looked up rather than cached. A collider
  // the world has not marked dirty has had no body come or go above it, so its cache holds.
  if (m_World && m_AttachEpoch != m_World->m_AttachEpoch && m_World->IsDirty(*this))
    return m_World->FindAttachment(*this);
  return m_Attached.Get();
}

void Collider2D::MarkShapeDirty() {
  ++m_ShapeVersion;
  if (m_World) m_World->MarkDirty(*this);
}

void Collider2D::OnPlacementChanged() {
  // The body it rides on being written back does not move it on that body.
  if (m_World && !(m_World->m_WritingBack && m_Attached.Get() == m_World->m_WritingBack))
    m_World->MarkDirty(*this);
}

void Collider2D::OnLayerChanged() {
  if (m_World) m_World->MarkDirty(*this);
}

void Collider2D::SetIsTrigger(bool trigger) {
  if (trigger == m_IsTrigger) return;
  m_IsTrigger = trigger;
  MarkShapeDirty();
}

void Collider2D::SetOffset(Vec2 offset) {
  if (offset == m_Offset) return;
  m_Offset = offset;
  MarkShapeDirty();
}

void Collider2D::SetFriction(float friction) {
  // Written as a negation so that NaN is refused too; the old value stays in place.
  if (!(friction >= 0) || !std::isfinite(friction)) {
    Log::Warning("Collider2D on " + gameObject().Path() + ": friction must be 0 or more");
    return;
  }
  m_Friction = friction;
  MarkShapeDirty();
}

void Collider2D::SetBounciness(float bounciness) {
  if (!(bounciness >= 0 && bounciness <= 1)) {
    Log::Warning("Collider2D on " + gameObject().Path() + ": bounciness must be within 0..1");
    return;
  }
  m_Bounciness = bounciness;
  MarkShapeDirty();
}

void Collider2D::Reflect(FieldVisitor& visitor) {
  bool trigger = m_IsTrigger;
  Vec2 offset = m_Offset;
  float friction = m_Friction, bounciness = m_Bounciness;
  visitor.Field("isTrigger", m_IsTrigger);
  visitor.Field("offset", m_Offset);
  visitor.Field("friction", m_Friction);
  visitor.Field("bounciness", m_Bounciness);
  // Bad values are replaced here, not refused as in the setters: friction -1 becomes 0.4,
  // bounciness 1.7 becomes 1 and a NaN bounciness becomes 0.
  if (!(m_Friction >= 0) || !std::isfinite(m_Friction)) m_Friction = 0.4f;
  m_Bounciness = std::isfinite(m_Bounciness) ? std::clamp(m_Bounciness, 0.0f, 1.0f) : 0.0f;
  if (trigger != m_IsTrigger || !(offset == m_Offset) || friction != m_Friction ||
      bounciness != m_Bounciness)
    MarkShapeDirty();
}

void Collider2D::OnEnable() {
  if (auto* world = engine().GetSystem<PhysicsWorld>()) {
    world->Register(*this);
  } else {
    Log::Error("Collider2D on " + gameObject().Path() + ": the engine has no PhysicsWorld");
  }
}

void Collider2D::OnDisable() {
  if (m_World) m_World->Unregister(*this);
}

void Collider2D::OnDestroy() {
  if (m_World) m_World->Unregister(*this);
}

void Collider2D::FillFixtureDef(b2FixtureDef& def) const {
  def.isSensor = m_IsTrigger;
  def.friction = m_Friction;
  def.restitution = m_Bounciness;
  def.density = 1;
  // ColliderOf turns this back into the collider when Box2D hands over a fixture. Layers are not
  // set here; ContactRecorder compares them for each pair.
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
}

Rect Collider2D::bounds() const {
  WorldShape shape = ComputeWorldShape();
  if (shape.points.empty()) return {transform().position().x, transform().position().y, 0, 0};
  Vec2 lo = shape.points.front(), hi = lo;
  for (Vec2 p : shape.points) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  float r = shape.radius;
  // A circle has a single point, so lo equals hi: centre (20, 30) with radius 5 gives {15, 25, 10,
  // 10}.
  return {lo.x - r, lo.y - r, hi.x - lo.x + 2 * r, hi.y - lo.y + 2 * r};
}

bool Collider2D::OverlapPoint(Vec2 p) const {
  WorldShape shape = ComputeWorldShape();
  if (shape.points.empty()) return false;
  if (shape.points.size() == 1) return Vec2::Distance(p, shape.points[0]) <= shape.radius;
  // The radius plays no part for a closed polygon; it counts only for circles and polylines.
  if (shape.closed && shape.points.size() >= 3) return InsidePolygon(shape.points, p);
  for (size_t i = 0; i + 1 < shape.points.size(); ++i)
    if (SegmentDistance(p, shape.points[i], shape.points[i + 1]) <= shape.radius) return true;
  return false;
}

}  // namespace engine

namespace engine {

GameObject* Collision2D::gameObject() const {
  // A collider on a child of a body (a wheel under a walker) is a part of that body: the
  // other side meets the body's object, not the part.
  if (rigidbody) return &rigidbody->gameObject();
  return collider ? &collider->gameObject() : nullptr;
}

}  // namespace engine
