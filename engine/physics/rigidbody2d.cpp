/*
 * Keeps one physics body's settings in plain fields and mirrors them to a Box2D body while there
 * is one. Setters store the value first and, once m_Body is set, pass it straight on, except for
 * mass, which is only marked dirty for ApplyMass to work out. Reflect lets a visitor edit the
 * fields, repairs unusable values and marks the component dirty in its world; ApplySettings pushes
 * the stored values to the body. Turning speed is in degrees here and in radians in Box2D.
 */
#include "engine/physics/rigidbody2d.h"

#include <box2d/box2d.h>

#include <cmath>
#include <tuple>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {
b2BodyType ToBox2D(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (type != RigidbodyType2D::Dynamic && type != RigidbodyType2D::Kinematic &&
      type != RigidbodyType2D::Static) {
    Log::Error("Rigidbody2D: unknown body type " + std::to_string(static_cast<int>(type)));
    return;
  }
  m_BodyType = type;
  if (m_Body) m_Body->SetType(ToBox2D(type));
  // Changing the type makes Box2D recompute the mass from the shapes' densities, so the set mass
  // has to be applied again.
  m_MassDirty = true;
  if (m_World) m_World->NoteStaticsChanged();
}

void Rigidbody2D::SetGravityScale(float scale) {
  if (!std::isfinite(scale)) return;
  m_GravityScale = scale;
  if (m_Body) {
    m_Body->SetGravityScale(scale);
    m_Body->SetAwake(true);  // a sleeping body would ignore its new gravity
  }
}

Vec2 Rigidbody2D::velocity() const {
  // While a body exists it holds the true motion, and m_Velocity may lag behind it until Reflect
  // copies it back.
  if (!m_Body) return m_Velocity;
  b2Vec2 v = m_Body->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
  if (!Finite(v)) {
    Log::Warning("Rigidbody2D on " + gameObject().Path() + ": velocity is not finite, ignored");
    return;
  }
  m_Velocity = v;
  // Box2D ignores velocities on static bodies, so there only the field takes the value.
  if (m_Body && m_BodyType != RigidbodyType2D::Static) m_Body->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::angularVelocity() const {
  return m_Body ? m_Body->GetAngularVelocity() * kRad2Deg : m_AngularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (!std::isfinite(degreesPerSecond)) return;
  m_AngularVelocity = degreesPerSecond;
  if (m_Body && m_BodyType != RigidbodyType2D::Static)
    m_Body->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  m_FreezeRotation = freeze;
  if (m_Body) m_Body->SetFixedRotation(freeze);
}

void Rigidbody2D::SetMass(float mass) {
  // Written as !(mass > 0) so that NaN is refused too; mass <= 0 would let it through.
  if (!(mass > 0) || !std::isfinite(mass)) {
    Log::Warning("Rigidbody2D on " + gameObject().Path() + ": mass must be positive, kept " +
                 std::to_string(m_Mass));
    return;
  }
  m_Mass = mass;
  m_MassDirty = true;
}

void Rigidbody2D::SetSimulated(bool simulated) {
  m_Simulated = simulated;
  if (m_Body) m_Body->SetEnabled(simulated);
  if (m_World) m_World->NoteStaticsChanged();
}

void Rigidbody2D::Reflect(FieldVisitor& visitor) {
  // Readers (cloning, writing templates) must see the live motion and must not disturb it:
  // only a value the visitor actually changed goes back to Box2D.
  m_Velocity = velocity();
  m_AngularVelocity = angularVelocity();
  // Taken after the live motion was copied in, so movement by the simulation alone does not count
  // as an edit.
  auto before = std::tuple(m_BodyType, m_GravityScale, m_Velocity, m_AngularVelocity,
                           m_FreezeRotation, m_Mass, m_Simulated);
  visitor.Field("bodyType", m_BodyType);
  visitor.Field("gravityScale", m_GravityScale);
  visitor.Field("velocity", m_Velocity);
  visitor.Field("angularVelocity", m_AngularVelocity);
  visitor.Field("freezeRotation", m_FreezeRotation);
  visitor.Field("mass", m_Mass);
  visitor.Field("simulated", m_Simulated);
  // A visitor can put any number into the enum; only 0 to 2 have a name.
  if (static_cast<int>(m_BodyType) < 0 || static_cast<int>(m_BodyType) > 2) {
    Log::Error("Rigidbody2D: unknown body type " + std::to_string(static_cast<int>(m_BodyType)) +
               ", using dynamic");
    m_BodyType = RigidbodyType2D::Dynamic;
  }
  if (!(m_Mass > 0) || !std::isfinite(m_Mass)) m_Mass = 1;
  if (!std::isfinite(m_GravityScale)) m_GravityScale = 1;
  if (!Finite(m_Velocity)) m_Velocity = {};
  if (!std::isfinite(m_AngularVelocity)) m_AngularVelocity = 0;
  // Compared after the repairs: with a mass of 1, a visitor writing -5 ends at 1 again and nothing
  // is marked dirty.
  if (before != std::tuple(m_BodyType, m_GravityScale, m_Velocity, m_AngularVelocity,
                           m_FreezeRotation, m_Mass, m_Simulated)) {
    m_SettingsDirty = true;
    if (m_World) m_World->MarkDirty(*this);
  }
}

void Rigidbody2D::OnPlacementChanged() {
  // Its own write-back leaves the body where Box2D has it.
  if (m_World && m_World->m_WritingBack != this) m_World->MarkDirty(*this);
}

// Needs an existing m_Body; unlike the setters it does not check.
void Rigidbody2D::ApplySettings() {
  m_SettingsDirty = false;
  // The type goes first, because Box2D drops velocities set on a body that is still static.
  m_Body->SetType(ToBox2D(m_BodyType));
  m_Body->SetGravityScale(m_GravityScale);
  m_Body->SetFixedRotation(m_FreezeRotation);
  m_Body->SetEnabled(m_Simulated);
  if (m_BodyType != RigidbodyType2D::Static) {
    if (Finite(m_Velocity)) m_Body->SetLinearVelocity({m_Velocity.x, m_Velocity.y});
    if (std::isfinite(m_AngularVelocity)) m_Body->SetAngularVelocity(m_AngularVelocity * kDeg2Rad);
  }
  // The type and fixed rotation calls above can reset the mass to what the densities give.
  m_MassDirty = true;
}

void Rigidbody2D::ApplyMass() {
  m_MassDirty = false;
  // Box2D takes mass data for dynamic bodies only; SetBodyType marks the mass dirty again if the
  // type changes later.
  if (m_BodyType != RigidbodyType2D::Dynamic) return;
  // Starts from the densities each time, so an earlier scaling does not enter the ratio below.
  m_Body->ResetMassData();
  b2MassData data;
  m_Body->GetMassData(&data);
  if (!m_Body->GetFixtureList() || data.mass <= 0) {
    // Box2D leaves a body without shapes massless, and a massless body ignores gravity and
    // velocity changes; it moves as a point of the set mass instead (no turning).
    b2MassData point{m_Mass, {0, 0}, 0};
    m_Body->SetMassData(&point);
    return;
  }
  // Inertia grows in step with mass for the same shapes. If they weigh 4 and m_Mass is 1, the
  // ratio is 0.25 and an inertia of 2 becomes 0.5; the centre of mass stays.
  float ratio = m_Mass / data.mass;
  data.mass = m_Mass;
  data.I *= ratio;
  m_Body->SetMassData(&data);
}

void Rigidbody2D::OnEnable() {
  if (auto* world = engine().GetSystem<PhysicsWorld>()) {
    world->Register(*this);
  } else {
    Log::Error("Rigidbody2D on " + gameObject().Path() + ": the engine has no PhysicsWorld");
  }
}

void Rigidbody2D::OnDisable() {
  if (m_World) m_World->Unregister(*this);
}

// m_World is set only while registered, so this does nothing if OnDisable has already unregistered
// the body.
void Rigidbody2D::OnDestroy() {
  if (m_World) m_World->Unregister(*this);
}

}  // namespace engine
