#pragma once
// The 2D physics system. Each fixed step it mirrors bodies and colliders into Box2D (creating,
// moving and reshaping only what changed), steps the world, writes moving bodies back to their
// transforms, and then delivers the step's contacts from a snapshot, so contact callbacks may
// create, move, deactivate or destroy anything. Pairs that Box2D never tests (no dynamic body)
// are tested here whenever one side is a trigger.
//
// Bodies and colliders watch their transforms (PlacementWatcher): only those told of a change
// of placement, layer, shape or attachment since the last step are looked at, so a level of
// thousands of resting cells costs no more per step than Box2D's own work on them.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/math.h"
#include "engine/physics/dirty_slots.h"
#include "engine/physics/physics_layers.h"

class b2World;
class b2Body;

namespace engine {

class Collider2D;
class ContactTracker;
class Rigidbody2D;
class Transform;

class PhysicsWorld final : public EngineSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  PhysicsLayers& layers() { return m_Layers; }
  const PhysicsLayers& layers() const { return m_Layers; }
  /// Metres per second squared.
  Vec2 gravity() const;
  void SetGravity(Vec2 gravity);

  void FixedStep(Engine& engine, float dt) override;

  /// Continuous collision (on by default) keeps fast bodies from passing through static ones
  /// between steps. It costs a sub-step per touching fixture of a moving body, which a body of
  /// hundreds of fixtures cannot afford; worlds whose bodies move less than their thickness per
  /// step may switch it off.
  bool continuousPhysics() const;
  void SetContinuousPhysics(bool on);

  /// The Box2D world, for diagnostics and benchmarks.
  b2World& native() { return *m_World; }
  /// Number of pairs currently in contact (triggers and solids).
  size_t contactCount() const;

  /// Signature of a transform and all its ancestors' placements: equal signatures mean the
  /// world placement has not changed.
  static size_t PlacementKey(const Transform& transform);

 private:
  /// A collider's placement signature: for one on a body, the chain below the body plus the
  /// body's stable key (the body's own steps do not count); otherwise the whole chain, with the
  /// parent's part cached across the colliders of one step (they mostly share parents).
  size_t ColliderKey(const Collider2D& collider, const Rigidbody2D* body);
  size_t ParentKey(const Transform* parent);

 private:
  friend class Rigidbody2D;
  friend class Collider2D;

  void Register(Rigidbody2D& body);
  void Unregister(Rigidbody2D& body);
  void Register(Collider2D& collider);
  void Unregister(Collider2D& collider);
  void ReleaseFixtures(Collider2D& collider);

  // Colliders and bodies are synced only when marked dirty: a placement, layer, shape or
  // attachment change, or joining the world. One bit per slot, so dirty ones are visited in
  // the order of the lists (Box2D's results depend on the order bodies and fixtures are made,
  // moved and refiltered in, so it must not depend on the order changes were noticed in).
  void MarkDirty(const Collider2D& collider);
  bool IsDirty(const Collider2D& collider) const;
  void MarkAllDirty();
  void MarkDirty(const Rigidbody2D& body);
  /// Something the trigger tests of non-dynamic pairs depend on changed: they run again.
  void NoteStaticsChanged() { m_StaticsChanged = true; }
  void SyncDirtyBodies();
  void SyncDirtyColliders();
  void ListTrigger(Collider2D& collider, bool listed);
  void CollectStaticSensors();

  void SyncBody(Rigidbody2D& body);
  /// False when the collider could not be placed yet (it stays dirty).
  bool SyncCollider(Collider2D& collider);
  void WakeBodiesUnder(Collider2D& collider);
  void ApplyFilter(Collider2D& collider);
  Rigidbody2D* FindAttachment(const Collider2D& collider) const;
  b2Body* EnsureOwnBody(Collider2D& collider);
  void WriteBack(Rigidbody2D& body);
  void GatherContacts();
  void GatherManualSensorPairs();

  std::unique_ptr<b2World> m_World;
  std::unique_ptr<ContactTracker> m_Contacts;
  std::unique_ptr<class ContactRecorder> m_Recorder;
  PhysicsLayers m_Layers;
  std::vector<Rigidbody2D*> m_Bodies;
  std::vector<Collider2D*> m_Colliders;
  DirtySlots m_DirtyBodies;     // slots of m_Bodies to place or set up before the step
  DirtySlots m_DirtyColliders;  // slots of m_Colliders to sync before the step
  std::vector<Collider2D*> m_Triggers;       // colliders that were triggers when last synced
  bool m_TriggersUnsorted = false;           // m_Triggers needs sorting by slot
  unsigned m_SyncedLayersVersion = 0;        // collision matrix the filters were built for
  std::vector<Collider2D*> m_StaticSensors;  // triggers on non-dynamic bodies, this step
  std::vector<Collider2D*> m_LastStaticSensors;
  // The body whose pose is being written to its transform: it and the colliders riding on it
  // need no sync for that (objects below it on other bodies still hear of the move).
  const Rigidbody2D* m_WritingBack = nullptr;
  // Pairs of non-dynamic colliders with a trigger can only begin or end when one of them
  // moves or changes. While none did, the last step's overlaps are reported again instead of
  // being queried.
  bool m_StaticsChanged = true;
  std::vector<std::pair<Collider2D*, Collider2D*>> m_ManualPairs;  // sensor, other
  unsigned m_AttachEpoch = 1;
  uint64_t m_NextSerial = 1;
  const Transform* m_CachedParent = nullptr;
  size_t m_CachedParentKey = 0;
};

}  // namespace engine
