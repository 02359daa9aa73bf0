#pragma once
// A physics body. Colliders on its object and on descendants (that have no nearer body) move
// with it. Dynamic bodies are moved by Box2D and written back to the transform after every
// step; kinematic bodies move by their velocity; any body follows its transform when game code
// moves the object. Velocities are metres per second (see physics_units.h).

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/placement_watcher.h"

class b2Body;

namespace engine {

class PhysicsWorld;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

class Rigidbody2D final : public Component, private PlacementWatcher {
  LUMATOY_COMPONENT(Rigidbody2D)

 public:
  RigidbodyType2D bodyType() const { return m_BodyType; }
  void SetBodyType(RigidbodyType2D type);
  float gravityScale() const { return m_GravityScale; }
  void SetGravityScale(float scale);
  /// Linear velocity in metres per second.
  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  /// Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  bool freezeRotation() const { return m_FreezeRotation; }
  void SetFreezeRotation(bool freeze);
  /// Kilograms; the colliders' density is scaled so the body weighs this much.
  float mass() const { return m_Mass; }
  void SetMass(float mass);
  /// A body that is not simulated keeps its colliders out of every contact.
  bool simulated() const { return m_Simulated; }
  void SetSimulated(bool simulated);

  void Reflect(FieldVisitor& visitor) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  /// The world places the body again only after it was told the object moved.
  void OnPlacementChanged() override;
  /// Pushes every stored setting to the Box2D body (after creation or Reflect).
  void ApplySettings();
  void ApplyMass();

  RigidbodyType2D m_BodyType = RigidbodyType2D::Dynamic;
  float m_GravityScale = 1;
  Vec2 m_Velocity;
  float m_AngularVelocity = 0;
  bool m_FreezeRotation = false;
  float m_Mass = 1;
  bool m_Simulated = true;

  PhysicsWorld* m_World = nullptr;  // set while registered
  b2Body* m_Body = nullptr;
  size_t m_Slot = 0;          // index in the world's body list
  size_t m_PlacementKey = 0;  // transform chain signature last pushed or written back
  size_t m_StableKey = 0;     // changes only when something other than the physics moved it
  float m_SyncedX = 0, m_SyncedY = 0, m_SyncedAngle = 0;  // body pose at the last sync, metres
  bool m_SettingsDirty = true;
  bool m_MassDirty = true;
};

}  // namespace engine
