/*
 * Builds the scene for the contact tests: one engine with a physics world, boxes placed on
 * request, and a log on each box that the callbacks fill. Tests create objects first, then advance
 * time with Step, then read the counters.
 */
#include "engine/physics/support/physics_fixture.h"

#include "engine/core/log.h"
#include "engine/physics/collider2d.h"

namespace physics_test {

void ContactLog::Note(engine::Collider2D* other) {
  // A null collider still adds an entry, so others keeps one name per callback.
  others.push_back(other ? other->gameObject().name() : "<null>");
}

const char* BodyName(Body body) {
  switch (body) {
    case Body::None: return "None";
    case Body::Dynamic: return "Dynamic";
    case Body::Kinematic: return "Kinematic";
    case Body::Static: return "Static";
  }
  return "?";
}

PhysicsFixture::PhysicsFixture() : m_World(m_Engine.AddSystem<engine::PhysicsWorld>()) {
  engine::Log::SetConsole(false);
}

void PhysicsFixture::Step(int steps) {
  // A frame as long as the fixed step runs physics once, so Step(3) gives three physics steps.
  for (int i = 0; i < steps; ++i) m_Engine.Frame(m_Engine.time().fixedDeltaTime());
}

engine::GameObject* PhysicsFixture::MakeBox(const std::string& name, Body body, bool trigger,
                                            engine::Vec2 pos, engine::Vec2 size) {
  engine::GameObject* o = m_Engine.CreateObject(name);
  o->transform().SetLocalPosition(pos);
  if (body != Body::None) {
    auto* rb = o->AddComponent<engine::Rigidbody2D>();
    // None was excluded above, so the last branch means Static.
    rb->SetBodyType(body == Body::Dynamic     ? engine::RigidbodyType2D::Dynamic
                    : body == Body::Kinematic ? engine::RigidbodyType2D::Kinematic
                                              : engine::RigidbodyType2D::Static);
  }
  auto* box = o->AddComponent<engine::BoxCollider2D>();
  box->SetSize(size);
  box->SetIsTrigger(trigger);
  o->AddComponent<ContactLog>();
  return o;
}

}  // namespace physics_test
