/*
 * Owns the Box2D world and the lists of bodies and colliders that take part in it. Joining gives a
 * component a slot in a dense list and marks it dirty; the Box2D side is made later, in the fixed
 * step. Leaving takes effect at once: the last entry fills the gap, its dirty bit moves with it,
 * and fixtures go before the body that holds them. Placement keys, hashes over a chain of
 * transform versions, tell the step whether something moved.
 */
#include "engine/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/contact_recorder.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

PhysicsWorld::PhysicsWorld()
    : m_World(std::make_unique<b2World>(b2Vec2(0, kGravityY))),
      m_Contacts(std::make_unique<ContactTracker>()),
      m_Recorder(std::make_unique<ContactRecorder>(m_Layers)) {
  m_World->SetContactListener(m_Recorder.get());
  m_World->SetContactFilter(m_Recorder.get());
}

PhysicsWorld::~PhysicsWorld() {
  // Normally the scene is gone first; components still registered just forget their bodies.
  for (Rigidbody2D* body : m_Bodies) {
    body->transform().RemoveWatcher(*body);
    body->m_World = nullptr;
    body->m_Body = nullptr;
  }
  for (Collider2D* c : m_Colliders) {
    c->transform().RemoveWatcher(*c);
    c->m_World = nullptr;
    c->m_Fixtures.clear();
    c->m_FixtureBody = nullptr;
    c->m_OwnBody = nullptr;
  }
  // Reset by hand: m_World is declared before m_Recorder and would outlive it, while Box2D still
  // points to the recorder as its listener and filter.
  m_World.reset();
}

bool PhysicsWorld::continuousPhysics() const { return m_World->GetContinuousPhysics(); }

void PhysicsWorld::SetContinuousPhysics(bool on) { m_World->SetContinuousPhysics(on); }

Vec2 PhysicsWorld::gravity() const {
  b2Vec2 g = m_World->GetGravity();
  return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
  if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y)) {
    Log::Error("PhysicsWorld: gravity must be finite");
    return;
  }
  m_World->SetGravity({gravity.x, gravity.y});
}

size_t PhysicsWorld::contactCount() const { return m_Contacts->size(); }

namespace {
constexpr size_t kKeySeed = 0xcbf29ce484222325ull;

// Folds in the transform's address as well as its version, so a new ancestor that happens to have
// the old one's version still changes the key.
size_t Mix(size_t h, const Transform* t) {
  h = (h ^ reinterpret_cast<uintptr_t>(t)) * 0x100000001b3ull;
  return (h ^ t->version()) * 0x100000001b3ull;
}
}  // namespace

// The walks below go through GameObject::parent() (inline) rather than Transform::parent():
// they run for every collider every step.
size_t PhysicsWorld::PlacementKey(const Transform& transform) {
  size_t h = kKeySeed;
  for (const GameObject* o = &transform.gameObject(); o; o = o->parent()) h = Mix(h, &o->transform());
  return h;
}

// The single cache entry is matched by address alone, so it would be stale after the parent moved.
// FixedStep clears it before the colliders are synced, and that sync moves no transform.
size_t PhysicsWorld::ParentKey(const Transform* parent) {
  if (!parent) return kKeySeed;
  if (parent != m_CachedParent) {
    m_CachedParent = parent;
    m_CachedParentKey = PlacementKey(*parent);
  }
  return m_CachedParentKey;
}

size_t PhysicsWorld::ColliderKey(const Collider2D& collider, const Rigidbody2D* body) {
  const GameObject& own = collider.gameObject();
  if (!body) {
    const GameObject* parent = own.parent();
    return Mix(ParentKey(parent ? &parent->transform() : nullptr) * 31, &own.transform());
  }
  const GameObject* stop = &body->gameObject();
  size_t h = kKeySeed;
  for (const GameObject* o = &own; o; o = o->parent()) {
    // SyncBody sets the stable key and WriteBack leaves it alone, so motion from the solver does
    // not change this result, while a placement made from outside does.
    if (o == stop) return (h ^ body->m_StableKey) * 0x100000001b3ull;
    h = Mix(h, &o->transform());
  }
  return h;  // no longer below the body: the attachment is looked up again
}

// ---- registration ------------------------------------------------------------------------

void PhysicsWorld::Register(Rigidbody2D& body) {
  if (body.m_World) return;
  body.m_World = this;
  body.m_Slot = m_Bodies.size();
  m_Bodies.push_back(&body);
  // Must come before MarkDirty, which writes into the words: the 65th body has slot 64 and needs a
  // second word.
  m_DirtyBodies.Resize(m_Bodies.size());
  body.m_SettingsDirty = true;
  body.transform().AddWatcher(body);
  MarkDirty(body);
  ++m_AttachEpoch;
  // Colliders at or below it may belong to it now.
  body.transform().NotifyPlacementChanged();
}

void PhysicsWorld::Unregister(Rigidbody2D& body) {
  if (body.m_World != this) return;
  Rigidbody2D* last = m_Bodies.back();
  // Uses both old slots, so it runs before they are reassigned. Removing slot 2 of 5 brings entry
  // 4 and its mark to slot 2; removing the last entry just clears its bit.
  m_DirtyBodies.Move(last->m_Slot, body.m_Slot);
  m_Bodies[body.m_Slot] = last;
  last->m_Slot = body.m_Slot;
  m_Bodies.pop_back();
  m_DirtyBodies.Resize(m_Bodies.size());
  body.transform().RemoveWatcher(body);
  if (body.m_Body) body.m_Velocity = body.velocity();
  // Fixtures are released before DestroyBody, which frees whatever is still on the body and would
  // leave dangling pointers in m_Fixtures.
  for (Collider2D* c : m_Colliders) {
    bool onBody = body.m_Body && c->m_FixtureBody == body.m_Body;
    if (onBody) ReleaseFixtures(*c);
    if (onBody || c->m_Attached.Get() == &body) MarkDirty(*c);  // they move to another body
  }
  if (body.m_Body) {
    m_World->DestroyBody(body.m_Body);
    body.m_Body = nullptr;
  }
  body.m_World = nullptr;
  ++m_AttachEpoch;
  m_StaticsChanged = true;
}

void PhysicsWorld::Register(Collider2D& collider) {
  if (collider.m_World) return;
  collider.m_World = this;
  if (collider.m_Serial == 0) collider.m_Serial = m_NextSerial++;
  collider.m_Slot = m_Colliders.size();
  m_Colliders.push_back(&collider);
  m_DirtyColliders.Resize(m_Colliders.size());
  // The world's epoch starts at 1, so 0 makes the first sync search for a body to attach to.
  collider.m_AttachEpoch = 0;
  collider.m_BuiltShapeVersion = 0;
  collider.m_Unsettled = false;
  collider.transform().AddWatcher(collider);
  MarkDirty(collider);
}

void PhysicsWorld::Unregister(Collider2D& collider) {
  if (collider.m_World != this) return;
  Collider2D* last = m_Colliders.back();
  m_DirtyColliders.Move(last->m_Slot, collider.m_Slot);
  m_Colliders[collider.m_Slot] = last;
  last->m_Slot = collider.m_Slot;
  m_Colliders.pop_back();
  m_DirtyColliders.Resize(m_Colliders.size());
  // A listed trigger that changes slot may break the slot order of m_Triggers, so it is sorted
  // before its next use.
  if (last->m_ListedTrigger) m_TriggersUnsorted = true;
  if (collider.m_ListedTrigger) ListTrigger(collider, false);
  collider.transform().RemoveWatcher(collider);
  ReleaseFixtures(collider);
  if (collider.m_OwnBody) {
    m_World->DestroyBody(collider.m_OwnBody);
    collider.m_OwnBody = nullptr;
  }
  collider.m_Attached.Reset();
  collider.m_World = nullptr;
  // Makes the next gather rebuild m_ManualPairs, which may still hold this collider's address.
  m_StaticsChanged = true;
  // Nulled, not erased: the gather skips null entries, and the gap makes the next comparison of
  // sensor lists come out different.
  for (size_t i = 0; i < m_StaticSensors.size(); ++i)
    if (m_StaticSensors[i] == &collider) m_StaticSensors[i] = nullptr;
  // Last: the exits run game code, which may do anything, including destroying this collider.
  // While the engine takes the whole scene down nobody is left to care about exits.
  m_Contacts->Drop(collider, collider.engine().tearingDown());
}

void PhysicsWorld::MarkDirty(const Collider2D& c) { m_DirtyColliders.Mark(c.m_Slot); }

bool PhysicsWorld::IsDirty(const Collider2D& c) const { return m_DirtyColliders.IsMarked(c.m_Slot); }

void PhysicsWorld::MarkDirty(const Rigidbody2D& body) { m_DirtyBodies.Mark(body.m_Slot); }

void PhysicsWorld::MarkAllDirty() {
  for (Collider2D* c : m_Colliders) MarkDirty(*c);
}

void PhysicsWorld::ListTrigger(Collider2D& c, bool listed) {
  c.m_ListedTrigger = listed;
  if (listed) {
    m_Triggers.push_back(&c);
    m_TriggersUnsorted = true;
  } else {
    // The collider must be in the list, since erasing the end iterator is undefined; both callers
    // check m_ListedTrigger first. Erasing keeps the order, so no sort is needed.
    m_Triggers.erase(std::find(m_Triggers.begin(), m_Triggers.end(), &c));
  }
}

// Needs the fixture body to be alive still. The null m_FixtureBody it leaves makes the next
// SyncCollider build the fixtures again.
void PhysicsWorld::ReleaseFixtures(Collider2D& collider) {
  if (collider.m_FixtureBody)
    for (b2Fixture* f : collider.m_Fixtures) collider.m_FixtureBody->DestroyFixture(f);
  collider.m_Fixtures.clear();
  collider.m_FixtureBody = nullptr;
  collider.m_BuiltShapeVersion = 0;
}

}  // namespace engine
