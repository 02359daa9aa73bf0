// Contacts end with an exit when a side leaves the simulation, and callbacks may destroy or
// deactivate anything while contacts are being delivered.

#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/support/physics_fixture.h"

namespace physics_test {
namespace {

using engine::GameObject;

enum class Ending { Deactivate, Destroy, DestroyImmediate, DisableCollider, DisableBody, Unsimulate };

struct EndingCase {
  const char* name;
  Ending ending;
  bool trigger;
  bool ownSideHearsExit;  // the leaving object's own components still run
  int staysAfter = 0;     // the staying side's trigger stays in the three steps that follow
};

class ContactEnding : public PhysicsFixture, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(ContactEnding, OtherSideGetsOneExit) {
  const EndingCase& c = GetParam();
  m_World.SetGravity({0, 0});
  GameObject* leaving = MakeBox("Leaving", Body::Dynamic, c.trigger, {0, 0});
  GameObject* staying = MakeBox("Staying", Body::None, false, {90, 0});
  auto* stayLog = staying->GetComponent<ContactLog>();
  auto* leaveLog = leaving->GetComponent<ContactLog>();
  Step();
  ASSERT_EQ(stayLog->triggerEnter + stayLog->collisionEnter, 1);

  switch (c.ending) {
    case Ending::Deactivate: leaving->SetActive(false); break;
    case Ending::Destroy: m_Engine.Destroy(leaving); break;
    case Ending::DestroyImmediate: m_Engine.DestroyImmediate(leaving); break;
    case Ending::DisableCollider: leaving->GetComponent<engine::BoxCollider2D>()->SetEnabled(false); break;
    case Ending::DisableBody: leaving->GetComponent<engine::Rigidbody2D>()->SetEnabled(false); break;
    case Ending::Unsimulate: leaving->GetComponent<engine::Rigidbody2D>()->SetSimulated(false); break;
  }
  bool ownAlive = c.ending != Ending::Destroy && c.ending != Ending::DestroyImmediate;
  Step(3);
  EXPECT_EQ(stayLog->triggerExit + stayLog->collisionExit, c.ending == Ending::DisableBody ? 0 : 1);
  if (ownAlive) {
    EXPECT_EQ(leaveLog->triggerExit + leaveLog->collisionExit, c.ownSideHearsExit ? 1 : 0);
  }
  if (c.trigger) {
    EXPECT_EQ(stayLog->triggerStay, c.staysAfter);
  }
  EXPECT_EQ(m_World.contactCount(), c.ending == Ending::DisableBody ? 1u : 0u);
}

// A disabled body leaves its collider behind as a static one, still overlapping: the contact
// continues as a trigger pair between two non-dynamic colliders or ends for solids.
INSTANTIATE_TEST_SUITE_P(
    Endings, ContactEnding,
    ::testing::Values(EndingCase{"DeactivateTrigger", Ending::Deactivate, true, false},
                      EndingCase{"DeactivateSolid", Ending::Deactivate, false, false},
                      EndingCase{"DestroyTrigger", Ending::Destroy, true, false, 1},  // gone at frame end
                      EndingCase{"DestroySolid", Ending::Destroy, false, false},
                      EndingCase{"DestroyImmediateTrigger", Ending::DestroyImmediate, true, false},
                      EndingCase{"DisableColliderTrigger", Ending::DisableCollider, true, true},
                      EndingCase{"DisableColliderSolid", Ending::DisableCollider, false, true},
                      EndingCase{"DisableBodyTrigger", Ending::DisableBody, true, false, 3},
                      EndingCase{"UnsimulateTrigger", Ending::Unsimulate, true, true},
                      EndingCase{"UnsimulateSolid", Ending::Unsimulate, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

/// Runs an action on the first trigger enter.
struct OnEnter final : engine::Component {
  LUMATOY_COMPONENT(OnEnter)

 public:
  std::function<void(engine::Collider2D*)> action;
  void OnTriggerEnter2D(engine::Collider2D* other) override {
    if (action) std::exchange(action, nullptr)(other);
  }
};

class ContactCallbacks : public PhysicsFixture {};

TEST_F(ContactCallbacks, EnterMayDestroyOrDeactivateEitherSide) {
  // Three sensors overlap one static box; callbacks tear the scene down mid-delivery.
  m_World.SetGravity({0, 0});
  GameObject* ground = MakeBox("Ground", Body::None, false, {0, 0});
  GameObject* a = MakeBox("A", Body::Dynamic, true, {10, 0});
  GameObject* b = MakeBox("B", Body::Kinematic, true, {-10, 0});
  GameObject* c = MakeBox("C", Body::Static, true, {0, 10});
  a->AddComponent<OnEnter>()->action = [&](engine::Collider2D*) { m_Engine.DestroyImmediate(b); };
  c->AddComponent<OnEnter>()->action = [&](engine::Collider2D* other) {
    m_Engine.DestroyImmediate(&other->gameObject());
  };
  ground->AddComponent<OnEnter>()->action = [&](engine::Collider2D*) { c->SetActive(false); };
  Step(3);
  SUCCEED() << "no use of a destroyed collider (checked by the sanitizers)";
  // Whatever survived keeps a consistent contact set: stepping on changes nothing more.
  size_t contacts = m_World.contactCount();
  Step(2);
  EXPECT_EQ(m_World.contactCount(), contacts);
}

TEST_F(ContactCallbacks, PairDroppedBeforeItsEnterSendsNoExit) {
  // S's pair with A is delivered first; A's enter switches S off, which ends S's pair with B
  // before B ever heard of it.
  m_World.SetGravity({0, 0});
  GameObject* s = MakeBox("S", Body::None, true, {0, 0});
  MakeBox("A", Body::None, false, {10, 0})->AddComponent<OnEnter>()->action =
      [&](engine::Collider2D*) { s->SetActive(false); };
  GameObject* b = MakeBox("B", Body::None, false, {-10, 0});
  Step(2);
  auto* bLog = b->GetComponent<ContactLog>();
  EXPECT_EQ(bLog->triggerEnter, 0);
  EXPECT_EQ(bLog->triggerExit, 0);
  EXPECT_EQ(m_World.contactCount(), 0u);
}

TEST_F(ContactCallbacks, ObjectCreatedInCallbackJoinsNextStep) {
  m_World.SetGravity({0, 0});
  GameObject* a = MakeBox("A", Body::None, true, {0, 0});
  MakeBox("B", Body::Kinematic, false, {50, 0});
  GameObject* spawned = nullptr;
  a->AddComponent<OnEnter>()->action = [&](engine::Collider2D*) {
    spawned = MakeBox("Spawned", Body::Dynamic, false, {0, 0});
  };
  Step();
  ASSERT_NE(spawned, nullptr);
  Step();
  EXPECT_EQ(spawned->GetComponent<ContactLog>()->triggerEnter, 1) << "it overlaps the sensor A";
}

/// Counts exits into a counter that outlives the engine.
struct ExitCounter final : engine::Component {
  LUMATOY_COMPONENT(ExitCounter)

 public:
  int* exits = nullptr;
  void OnTriggerExit2D(engine::Collider2D*) override { ++*exits; }
};

TEST(ContactTeardown, EngineShutdownSendsNoExits) {
  int exits = 0;
  {
    engine::Engine eng;
    eng.AddSystem<engine::PhysicsWorld>();
    for (const char* name : {"A", "B"}) {
      GameObject* o = eng.CreateObject(name);
      o->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
      o->AddComponent<ExitCounter>()->exits = &exits;
    }
    eng.Frame(0.02f);
    ASSERT_EQ(eng.GetSystem<engine::PhysicsWorld>()->contactCount(), 1u);
  }
  EXPECT_EQ(exits, 0);
}

class StaticMovedOntoRestingBody : public PhysicsFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(StaticMovedOntoRestingBody, TouchesItAfterItFellAsleep) {
  const bool trigger = GetParam();
  m_World.SetGravity({0, 0});
  GameObject* resting = MakeBox("Resting", Body::Dynamic, false, {0, 0});
  GameObject* moved = MakeBox("Moved", Body::None, trigger, {1000, 0});
  Step(120);  // long enough for Box2D to put the still body to sleep
  moved->transform().SetLocalPosition({40, 0, 0});
  Step(2);
  auto* log = resting->GetComponent<ContactLog>();
  EXPECT_EQ(trigger ? log->triggerEnter : log->collisionEnter, 1);
}

INSTANTIATE_TEST_SUITE_P(TriggerAndSolid, StaticMovedOntoRestingBody, ::testing::Bool());

}  // namespace
}  // namespace physics_test
