#pragma once
// Internal: listens to Box2D while it steps. Records the velocities at which solid contacts
// begin (after the step the solver has already changed them) and filters fixture pairs by the
// layer collision matrix.

#include <box2d/box2d.h>

#include <unordered_map>

#include "engine/core/math.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_layers.h"

namespace engine {

inline Collider2D* ColliderOf(b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

class ContactRecorder final : public b2ContactListener, public b2ContactFilter {
 public:
  explicit ContactRecorder(const PhysicsLayers& layers) : m_Layers(layers) {}

  void BeginContact(b2Contact* contact) override {
    b2Vec2 va = contact->GetFixtureA()->GetBody()->GetLinearVelocity();
    b2Vec2 vb = contact->GetFixtureB()->GetBody()->GetLinearVelocity();
    m_Begun[contact] = {va.x - vb.x, va.y - vb.y};
  }
  void EndContact(b2Contact* contact) override { m_Begun.erase(contact); }
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    Collider2D* ca = ColliderOf(a);
    Collider2D* cb = ColliderOf(b);
    return !ca || !cb || Collides(*ca, *cb);
  }
  bool Collides(const Collider2D& a, const Collider2D& b) const {
    int layerB = PhysicsLayers::ValidIndex(b.m_BuiltLayer) ? b.m_BuiltLayer : 0;
    return (m_Layers.CollisionMask(a.m_BuiltLayer) & (1u << layerB)) != 0;
  }
  /// A's velocity minus B's when the contact began, if it began in this step.
  bool BeginVelocity(b2Contact* contact, Vec2& out) const {
    auto it = m_Begun.find(contact);
    if (it == m_Begun.end()) return false;
    out = it->second;
    return true;
  }
  void Clear() { m_Begun.clear(); }

 private:
  const PhysicsLayers& m_Layers;
  std::unordered_map<b2Contact*, Vec2> m_Begun;
};

}  // namespace engine
