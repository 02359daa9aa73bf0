/*
 * Turns a size and an offset into four corners, mapped by one matrix into the body's frame for a
 * Box2D polygon and by another into world space for the bounds and point tests of Collider2D.
 */
#include "engine/physics/box_collider2d.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

namespace {
// Neighbours in `out` share an edge: 0 to 1 runs along the width, 0 to 3 along the height. Size
// 100 by 40 at offset (10, 0) spans (-40, -20) to (60, 20) before `m` is applied.
void Corners(Vec2 offset, Vec2 size, const Affine2D& m, Vec2 out[4]) {
  Vec2 h = size * 0.5f;
  out[0] = m.Apply({offset.x - h.x, offset.y - h.y});
  out[1] = m.Apply({offset.x + h.x, offset.y - h.y});
  out[2] = m.Apply({offset.x + h.x, offset.y + h.y});
  out[3] = m.Apply({offset.x - h.x, offset.y + h.y});
}
}  // namespace

void BoxCollider2D::SetSize(Vec2 size) {
  if (size == m_Size) return;
  m_Size = size;
  MarkShapeDirty();
}

void BoxCollider2D::Reflect(FieldVisitor& visitor) {
  Collider2D::Reflect(visitor);
  Vec2 size = m_Size;
  visitor.Field("size", m_Size);
  if (!(size == m_Size)) MarkShapeDirty();
}

void BoxCollider2D::BuildFixtures(b2Body& body, const Affine2D& toBody, std::vector<b2Fixture*>& out) {
  Vec2 c[4];
  Corners(offset(), m_Size, toBody, c);
  // Twice the signed area; a box flattened below Box2D's tolerance has no usable shape.
  float area2 = std::fabs((c[1] - c[0]).x * (c[3] - c[0]).y - (c[1] - c[0]).y * (c[3] - c[0]).x);
  float w = (c[1] - c[0]).Length(), h = (c[3] - c[0]).Length();
  // The area is checked as well as the edges, because a skewing matrix can leave both edges long
  // but lay them on one line.
  if (!(w >= 4 * b2_linearSlop) || !(h >= 4 * b2_linearSlop) || !(area2 > 0)) {  // NaN too
    Log::Warning("BoxCollider2D on " + gameObject().Path() + " is too small to collide");
    return;
  }
  b2Vec2 v[4];
  for (int i = 0; i < 4; ++i) v[i] = {c[i].x, c[i].y};
  b2PolygonShape shape;
  shape.Set(v, 4);
  b2FixtureDef def;
  FillFixtureDef(def);
  def.shape = &shape;
  out.push_back(body.CreateFixture(&def));
}

Collider2D::WorldShape BoxCollider2D::ComputeWorldShape() const {
  Vec2 c[4];
  Corners(offset(), m_Size, transform().LocalToWorldMatrix(), c);
  return {{c[0], c[1], c[2], c[3]}, 0, true};
}

}  // namespace engine
