// The fixed step of PhysicsWorld: mirror, step, write back, contacts.

#include <box2d/box2d.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/contact_recorder.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

namespace {
float AngleOf(const Affine2D& m) { return std::atan2(m.b, m.a); }

// Brings an angle into the range -pi to pi: 3.5 becomes about -2.78.
float WrapAngle(float a) {
  while (a > b2_pi) a -= 2 * b2_pi;
  while (a < -b2_pi) a += 2 * b2_pi;
  return a;
}

bool Near(const Affine2D& x, const Affine2D& y) {
  constexpr float e = 1e-4f;
  return std::fabs(x.a - y.a) < e && std::fabs(x.b - y.b) < e && std::fabs(x.c - y.c) < e &&
         std::fabs(x.d - y.d) < e && std::fabs(x.tx - y.tx) < e && std::fabs(x.ty - y.ty) < e;
}

bool Finite(const Affine2D& m) {
  return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
         std::isfinite(m.tx) && std::isfinite(m.ty);
}

/// Maps an object's local canvas units into a body's frame in metres.
Affine2D ToBodyFrame(const b2Body& body, const Affine2D& objectToWorld) {
  // The product applies right to left: object to world, then to metres relative to the body's
  // origin, then the inverse of its rotation. For an unrotated body at x = 2 m, a world point at
  // 36 units becomes 3 - 2 = 1 m.
  const b2Transform& xf = body.GetTransform();
  Affine2D toMetres{kMetresPerUnit, 0, 0, kMetresPerUnit, -xf.p.x, -xf.p.y};
  Affine2D unrotate{xf.q.c, -xf.q.s, xf.q.s, xf.q.c, 0, 0};
  return unrotate * toMetres * objectToWorld;
}

/// Moves a body to an object's world placement (origin and rotation; scale stays in shapes).
void PlaceBody(b2Body& body, const Affine2D& m) {
  body.SetTransform({m.tx * kMetresPerUnit, m.ty * kMetresPerUnit}, AngleOf(m));
}
}  // namespace

// Bodies are synced before colliders, because a collider is built in the frame of its body and
// needs that body in place. Poses are written back before contacts are gathered, so the transforms
// are current when callbacks run. Delivery comes last, since it runs game code that may change the
// lists walked above.
void PhysicsWorld::FixedStep(Engine&, float dt) {
  SyncDirtyBodies();
  if (m_Layers.version() != m_SyncedLayersVersion) {
    m_SyncedLayersVersion = m_Layers.version();
    MarkAllDirty();  // every filter is built again
  }
  m_CachedParent = nullptr;
  SyncDirtyColliders();
  CollectStaticSensors();
  // Runs after the collider sync, so a body with many rebuilt fixtures gets its mass set once.
  for (Rigidbody2D* body : m_Bodies)
    if (body->m_MassDirty && body->m_Body) body->ApplyMass();

  m_Recorder->Clear();
  m_World->Step(dt, kVelocityIterations, kPositionIterations);
  for (Rigidbody2D* body : m_Bodies) WriteBack(*body);

  m_Contacts->BeginStep();
  GatherContacts();
  GatherManualSensorPairs();
  // Cleared only now because GatherContacts still asks the recorder for the velocities at which
  // contacts began.
  m_Recorder->Clear();
  if (m_Contacts->Finish() > 0) m_Contacts->Deliver();
}

void PhysicsWorld::SyncBody(Rigidbody2D& rb) {
  Transform& t = rb.transform();
  size_t key = PlacementKey(t);
  if (!rb.m_Body) {
    b2BodyDef def;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.m_Body = m_World->CreateBody(&def);
    rb.ApplySettings();
    rb.m_PlacementKey = key + 1;  // force the first placement below
    m_StaticsChanged = true;
  } else if (rb.m_SettingsDirty) {
    rb.ApplySettings();
    m_StaticsChanged = true;
  }
  if (key == rb.m_PlacementKey) return;
  m_StaticsChanged = true;
  // Stored before the finite test, so a placement that is not finite leaves the Box2D body where
  // it was and is not tried again until the key changes.
  rb.m_PlacementKey = key;
  rb.m_StableKey = key;
  Affine2D m = t.LocalToWorldMatrix();
  if (!Finite(m)) return;
  PlaceBody(*rb.m_Body, m);
  const b2Transform& xf = rb.m_Body->GetTransform();
  // Read back from Box2D instead of taken from the matrix, so WriteBack can compare exactly and
  // finds no difference for a body that did not move.
  rb.m_SyncedX = xf.p.x;
  rb.m_SyncedY = xf.p.y;
  rb.m_SyncedAngle = rb.m_Body->GetAngle();
  if (rb.m_BodyType != RigidbodyType2D::Static) rb.m_Body->SetAwake(true);
}

Rigidbody2D* PhysicsWorld::FindAttachment(const Collider2D& collider) const {
  // Searches the collider's own object first and then its ancestors, so the nearest registered
  // body wins over one further up.
  for (GameObject* o = &collider.gameObject(); o; o = o->parent())
    for (auto& c : o->components())
      if (auto* rb = ComponentCast<Rigidbody2D>(c.get()); rb && rb->m_World == this) return rb;
  return nullptr;
}

b2Body* PhysicsWorld::EnsureOwnBody(Collider2D& c) {
  if (!c.m_OwnBody) {
    b2BodyDef def;
    def.type = b2_staticBody;
    c.m_OwnBody = m_World->CreateBody(&def);
    c.m_PlacementKey = 0;  // place it below
  }
  return c.m_OwnBody;
}

void PhysicsWorld::SyncDirtyBodies() {
  m_DirtyBodies.Drain([this](size_t slot) { SyncBody(*m_Bodies[slot]); });
}

void PhysicsWorld::SyncDirtyColliders() {
  // Syncing runs no game code, so the slots stay put; a collider that cannot be placed yet is
  // marked again, for the next step.
  m_DirtyColliders.Drain([this](size_t slot) {
    Collider2D& c = *m_Colliders[slot];
    if (!SyncCollider(c)) MarkDirty(c);
  });
}

void PhysicsWorld::CollectStaticSensors() {
  if (m_TriggersUnsorted) {
    std::sort(m_Triggers.begin(), m_Triggers.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->m_Slot < b->m_Slot; });
    m_TriggersUnsorted = false;
  }
  // The previous list is kept for comparison: a sensor that joined, left or changed place in it
  // makes the manual pairs be tested again.
  m_LastStaticSensors.swap(m_StaticSensors);
  m_StaticSensors.clear();
  for (Collider2D* c : m_Triggers) {
    if (c->m_Unsettled || c->m_Fixtures.empty()) continue;
    const b2Body& body = *c->m_FixtureBody;
    if (body.GetType() != b2_dynamicBody && body.IsEnabled()) m_StaticSensors.push_back(c);
  }
  if (m_StaticSensors != m_LastStaticSensors) m_StaticsChanged = true;
}

// Settles which body carries the collider, then rebuilds its fixtures if the body, the shape or
// its placement within the body changed, and refilters last. An early false leaves m_Unsettled
// set, which keeps the collider out of the static sensors, and SyncDirtyColliders marks it for
// another try.
bool PhysicsWorld::SyncCollider(Collider2D& c) {
  if (c.m_IsTrigger != c.m_ListedTrigger) ListTrigger(c, c.m_IsTrigger);
  c.m_Unsettled = true;
  Transform& t = c.gameObject().transform();
  size_t key = ColliderKey(c, c.m_Attached.Get());
  bool moved = key != c.m_PlacementKey;
  if (moved || c.m_AttachEpoch != m_AttachEpoch) {
    c.m_AttachEpoch = m_AttachEpoch;
    Rigidbody2D* rb = FindAttachment(c);
    // The second test covers a first sync without a rigid body, where both pointers are null and
    // would look unchanged.
    if (rb != c.m_Attached.Get() || (!rb && !c.m_OwnBody)) {
      m_StaticsChanged = true;
      ReleaseFixtures(c);
      c.m_Attached = rb;
      if (rb && c.m_OwnBody) {
        m_World->DestroyBody(c.m_OwnBody);
        c.m_OwnBody = nullptr;
      }
      key = ColliderKey(c, rb);
    }
  }
  Rigidbody2D* rb = c.m_Attached.Get();
  b2Body* body = rb ? rb->m_Body : EnsureOwnBody(c);
  if (!body) return false;
  // Tested again because a new attachment gives a new key, and EnsureOwnBody resets the stored one
  // for a new body.
  moved = moved || key != c.m_PlacementKey;
  bool rebuild = body != c.m_FixtureBody || c.m_BuiltShapeVersion != c.m_ShapeVersion;
  if (moved || rebuild) {
    m_StaticsChanged = true;
    Affine2D m = t.LocalToWorldMatrix();
    if (!Finite(m)) return false;
    if (!rb) PlaceBody(*body, m);
    Affine2D toBody = ToBodyFrame(*body, m);
    // A collider without a rigid body takes its own body along when it moves, so toBody stays the
    // same and the fixtures are kept. A new scale does change toBody and leads to a rebuild.
    if (rebuild || !Near(toBody, c.m_BuiltToBody)) {
      ReleaseFixtures(c);
      c.BuildFixtures(*body, toBody, c.m_Fixtures);
      c.m_FixtureBody = body;
      c.m_BuiltToBody = toBody;
      c.m_BuiltShapeVersion = c.m_ShapeVersion;
      if (rb) rb->m_MassDirty = true;
    }
    c.m_PlacementKey = key;
    if (!rb) WakeBodiesUnder(c);
  }
  ApplyFilter(c);
  c.m_Unsettled = false;
  return true;
}

namespace {

/// Wakes every sleeping dynamic body whose fixtures' boxes meet the query box.
class WakeQuery final : public b2QueryCallback {
 public:
  bool ReportFixture(b2Fixture* f) override {
    b2Body* body = f->GetBody();
    if (body->GetType() == b2_dynamicBody && !body->IsAwake()) body->SetAwake(true);
    return true;
  }
};

}  // namespace

void PhysicsWorld::WakeBodiesUnder(Collider2D& c) {
  // Box2D leaves a sleeping body out of contact updates with static ones: a static collider
  // moved onto it (a dragged word, a lifted block) would pass through it unnoticed.
  WakeQuery query;
  for (b2Fixture* f : c.m_Fixtures)
    for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) m_World->QueryAABB(&query, f->GetAABB(child));
}

void PhysicsWorld::ApplyFilter(Collider2D& c) {
  int layer = c.gameObject().layer();
  if (!PhysicsLayers::ValidIndex(layer)) layer = 0;
  // Skips colliders whose layer and matrix version are the ones last applied, as refiltering makes
  // Box2D look at the fixture's contacts again.
  if (layer == c.m_BuiltLayer && m_Layers.version() == c.m_BuiltLayersVersion) return;
  m_StaticsChanged = true;
  c.m_BuiltLayer = layer;
  c.m_BuiltLayersVersion = m_Layers.version();
  for (b2Fixture* f : c.m_Fixtures) f->Refilter();
}

void PhysicsWorld::WriteBack(Rigidbody2D& rb) {
  b2Body* body = rb.m_Body;
  if (!body || body->GetType() == b2_staticBody || !body->IsAwake() || !body->IsEnabled()) return;
  b2Vec2 p = body->GetPosition();
  float angle = body->GetAngle();
  // Exact comparison works here because the synced values were copied from Box2D. With frozen
  // rotation a turn is not shown on the object.
  bool turned = !rb.m_FreezeRotation && angle != rb.m_SyncedAngle;
  bool shifted = p.x != rb.m_SyncedX || p.y != rb.m_SyncedY;
  // A kinematic body moved by its velocity: the trigger tests of non-dynamic pairs run again
  // (a turn counts even where the object does not show it).
  if (body->GetType() != b2_dynamicBody && (shifted || angle != rb.m_SyncedAngle)) m_StaticsChanged = true;
  if (!shifted && !turned) return;
  Transform& t = rb.transform();
  Transform* parent = t.parent();
  Affine2D parentToWorld = parent ? parent->LocalToWorldMatrix() : Affine2D{};
  // The body's pose is in world space, the transform's in its parent's. At x = 3 m under a parent
  // shifted by 10 units, the local x is 36 - 10 = 26.
  Vec2 local = parentToWorld.Inverse().Apply({p.x * kUnitsPerMetre, p.y * kUnitsPerMetre});
  m_WritingBack = &rb;
  t.SetLocalPosition({local.x, local.y, t.localPosition().z});
  if (turned) {
    // A mirrored placement shows a turn the other way round.
    float sign = (parentToWorld * t.LocalMatrix()).Determinant() < 0 ? -1.0f : 1.0f;
    Vec3 e = t.localEulerAngles();
    // Adds the change since the last sync instead of setting the world angle, so the parent's
    // rotation need not be taken out. A turn of 0.1 rad adds about 5.7 degrees, or subtracts them
    // when mirrored.
    t.SetLocalEulerAngles({e.x, e.y, e.z + sign * WrapAngle(angle - rb.m_SyncedAngle) * kRad2Deg});
  }
  m_WritingBack = nullptr;
  rb.m_SyncedX = p.x;
  rb.m_SyncedY = p.y;
  rb.m_SyncedAngle = angle;
  // Takes in the versions the setters above just changed; otherwise the next SyncBody would see a
  // move from outside and place the body again. m_StableKey stays as it is, for the colliders
  // riding along.
  rb.m_PlacementKey = PlacementKey(t);
}

}  // namespace engine
