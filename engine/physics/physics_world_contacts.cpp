// Contact gathering of PhysicsWorld: Box2D's touching contacts, and the trigger pairs Box2D
// never tests because neither body is dynamic.

#include <box2d/box2d.h>

#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/contact_recorder.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

namespace {
Vec2 VelocityOf(const Collider2D& c) {
  Rigidbody2D* body = c.attachedRigidbody();
  return body ? body->velocity() : Vec2{};
}

/// A solid contact as seen from collider `a` (Box2D's fixture A).
Collision2D Describe(b2Contact& contact, Collider2D& a, Collider2D& b, const ContactRecorder& rec) {
  Collision2D out;
  out.collider = &b;
  out.ownCollider = &a;
  out.rigidbody = b.attachedRigidbody();
  b2WorldManifold wm;
  contact.GetWorldManifold(&wm);
  int count = contact.GetManifold()->pointCount;
  for (int i = 0; i < count; ++i)  // Box2D's normal points from A to B: flip it towards A
    out.contacts.push_back({{wm.points[i].x * kUnitsPerMetre, wm.points[i].y * kUnitsPerMetre},
                            {-wm.normal.x, -wm.normal.y}});
  if (!rec.BeginVelocity(&contact, out.relativeVelocity))
    out.relativeVelocity = VelocityOf(a) - VelocityOf(b);
  return out;
}

class SensorQuery final : public b2QueryCallback {
 public:
  using Pairs = std::vector<std::pair<Collider2D*, Collider2D*>>;
  SensorQuery(Collider2D& sensor, b2Fixture& fixture, const ContactRecorder& rec, ContactTracker& tracker,
              Pairs& found)
      : m_Sensor(sensor), m_Fixture(fixture), m_Recorder(rec), m_Tracker(tracker), m_Found(found) {}

  bool ReportFixture(b2Fixture* f) override {
    Collider2D* other = ColliderOf(f);
    b2Body* ownBody = m_Fixture.GetBody();
    b2Body* otherBody = f->GetBody();
    if (!other || other == &m_Sensor || otherBody == ownBody) return true;
    if (otherBody->GetType() == b2_dynamicBody) return true;  // Box2D reports these itself
    if (!other->attachedRigidbody() && !m_Sensor.attachedRigidbody() &&
        &other->gameObject() == &m_Sensor.gameObject())
      return true;  // two body-less colliders of one object are one static thing
    if (!m_Recorder.Collides(m_Sensor, *other)) return true;
    if (!b2TestOverlap(m_Fixture.GetShape(), 0, f->GetShape(), 0, ownBody->GetTransform(),
                       otherBody->GetTransform()))
      return true;
    m_Tracker.Touch(m_Sensor, *other, true, nullptr);
    m_Found.emplace_back(&m_Sensor, other);
    return true;
  }

 private:
  Collider2D& m_Sensor;
  b2Fixture& m_Fixture;
  const ContactRecorder& m_Recorder;
  ContactTracker& m_Tracker;
  Pairs& m_Found;
};
}  // namespace

void PhysicsWorld::GatherContacts() {
  for (b2Contact* k = m_World->GetContactList(); k; k = k->GetNext()) {
    if (!k->IsTouching() || !k->IsEnabled()) continue;
    b2Fixture* fa = k->GetFixtureA();
    b2Fixture* fb = k->GetFixtureB();
    Collider2D* ca = ColliderOf(fa);
    Collider2D* cb = ColliderOf(fb);
    if (!ca || !cb || ca == cb) continue;
    if (fa->IsSensor() || fb->IsSensor()) {
      m_Contacts->Touch(*ca, *cb, true, nullptr);
    } else if (!m_Contacts->TouchIfTracked(*ca, *cb, false)) {
      Collision2D info = Describe(*k, *ca, *cb, *m_Recorder);
      m_Contacts->Touch(*ca, *cb, false, &info);
    }
  }
}

void PhysicsWorld::GatherManualSensorPairs() {
  if (!m_StaticsChanged) {
    // Nothing these pairs depend on changed, so they are the ones found last time. Each is
    // tracked already, so reporting them in any order changes nothing but their stamps.
    for (auto [sensor, other] : m_ManualPairs) m_Contacts->Touch(*sensor, *other, true, nullptr);
    return;
  }
  m_StaticsChanged = false;  // from here on, changes count for the next step
  m_ManualPairs.clear();
  for (Collider2D* sensor : m_StaticSensors) {
    if (!sensor) continue;
    for (b2Fixture* f : sensor->m_Fixtures) {
      SensorQuery query(*sensor, *f, *m_Recorder, *m_Contacts, m_ManualPairs);
      for (int child = 0; child < f->GetShape()->GetChildCount(); ++child)
        m_World->QueryAABB(&query, f->GetAABB(child));
    }
  }
}

}  // namespace engine
