#pragma once
// Base of the 2D colliders. A collider belongs to the nearest enabled Rigidbody2D on its object
// or an ancestor; without one it gets a static body of its own that follows its transform.
// Shapes are given in the object's local canvas units and follow its scale, rotation and the
// collider's own size fields. Contacts are delivered to every component of the collider's
// object.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/placement_watcher.h"

class b2Body;
class b2Fixture;
struct b2FixtureDef;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

class Collider2D : public Component, private PlacementWatcher {
 public:
  /// The body this collider moves with, or null when it is body-less (static).
  Rigidbody2D* attachedRigidbody() const;
  bool isTrigger() const { return m_IsTrigger; }
  void SetIsTrigger(bool trigger);
  Vec2 offset() const { return m_Offset; }
  void SetOffset(Vec2 offset);
  /// Surface friction (0..); a pair uses the geometric mean of both sides, so a collider with
  /// 0 slides along everything (a walker that should not cling to walls it pushes against).
  float friction() const { return m_Friction; }
  void SetFriction(float friction);
  /// Restitution 0..1: 0 stops dead, 1 bounces back at full speed.
  float bounciness() const { return m_Bounciness; }
  void SetBounciness(float bounciness);
  /// World (canvas) axis-aligned bounds of the shape as placed now.
  Rect bounds() const;
  /// Whether a world (canvas) point lies inside the shape as placed now.
  bool OverlapPoint(Vec2 worldPoint) const;

  void Reflect(FieldVisitor& visitor) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// A number unique within its world, given when it first joins (contact bookkeeping: a
  /// collider allocated where a destroyed one lived is never mistaken for it).
  uint64_t serial() const { return m_Serial; }

 protected:
  Collider2D();
  /// Fields of the shape changed: the fixtures are rebuilt before the next step.
  void MarkShapeDirty();
  /// Adds the shape's fixtures to `body`; `toBody` maps collider-local canvas units to the
  /// body frame in metres.
  virtual void BuildFixtures(b2Body& body, const Affine2D& toBody, std::vector<b2Fixture*>& out) = 0;
  /// World outline for bounds and point tests: polygon corners, or centre plus radius.
  struct WorldShape {
    std::vector<Vec2> points;  // polygon (closed) or polyline (open)
    float radius = 0;          // circle radius, or the polyline's thickness
    bool closed = true;
  };
  virtual WorldShape ComputeWorldShape() const = 0;
  /// Fixture settings shared by every shape (trigger, layer filter, user data).
  void FillFixtureDef(b2FixtureDef& def) const;

 private:
  friend class PhysicsWorld;
  friend class ContactRecorder;

  // The world syncs only colliders that were told something changed.
  void OnPlacementChanged() override;
  void OnLayerChanged() override;

  bool m_IsTrigger = false;
  Vec2 m_Offset;
  float m_Friction = 0.4f;
  float m_Bounciness = 0;

  uint64_t m_Serial = 0;
  PhysicsWorld* m_World = nullptr;
  size_t m_Slot = 0;
  Ref<Rigidbody2D> m_Attached;
  b2Body* m_OwnBody = nullptr;   // the static body of a body-less collider
  b2Body* m_FixtureBody = nullptr;  // body the fixtures were built on
  std::vector<b2Fixture*> m_Fixtures;
  unsigned m_ShapeVersion = 1;
  unsigned m_BuiltShapeVersion = 0;
  size_t m_PlacementKey = 0;   // transform chain signature the fixtures were built for
  Affine2D m_BuiltToBody;      // mapping used by the last build
  int m_BuiltLayer = -1;       // layer the contact filter uses (checked every step)
  unsigned m_BuiltLayersVersion = 0;
  unsigned m_AttachEpoch = 0;  // world's attachment epoch when the body was last looked up
  bool m_Unsettled = false;    // the last sync could not place it (tried again next step)
  bool m_ListedTrigger = false;  // in the world's list of triggers
};

}  // namespace engine
