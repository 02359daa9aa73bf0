// Contact callbacks for every pair of body types, trigger and solid, on both sides.

#include <gtest/gtest.h>

#include "engine/physics/support/physics_fixture.h"

namespace physics_test {
namespace {

using engine::GameObject;
using engine::Vec2;

struct PairCase {
  Body a, b;
  bool aTrigger, bTrigger;
};

std::string CaseName(const ::testing::TestParamInfo<PairCase>& info) {
  const PairCase& c = info.param;
  return std::string(BodyName(c.a)) + (c.aTrigger ? "Trigger" : "Solid") + "_" + BodyName(c.b) +
         (c.bTrigger ? "Trigger" : "Solid");
}

std::vector<PairCase> AllPairs() {
  const Body bodies[] = {Body::None, Body::Dynamic, Body::Kinematic, Body::Static};
  std::vector<PairCase> out;
  for (Body a : bodies)
    for (Body b : bodies)
      for (int triggers : {0, 1, 2})  // none, a only, both
        out.push_back({a, b, triggers >= 1, triggers == 2});
  return out;
}

class ContactSemantics : public PhysicsFixture, public ::testing::WithParamInterface<PairCase> {
 protected:
  void SetUp() override { m_World.SetGravity({0, 0}); }
};

TEST_P(ContactSemantics, BothSidesGetEnterStayExit) {
  const PairCase& c = GetParam();
  bool trigger = c.aTrigger || c.bTrigger;
  // Box2D reports solid contacts only when a dynamic body takes part (kinematic and static
  // bodies do not push each other).
  bool solid = !trigger && (c.a == Body::Dynamic || c.b == Body::Dynamic);
  GameObject* a = MakeBox("A", c.a, c.aTrigger, {0, 0});
  GameObject* b = MakeBox("B", c.b, c.bTrigger, {1000, 0});
  auto* logA = a->GetComponent<ContactLog>();
  auto* logB = b->GetComponent<ContactLog>();
  Step();
  EXPECT_EQ(logA->triggerEnter + logA->collisionEnter, 0) << "apart: nothing yet";

  b->transform().SetLocalPosition({90, 0});  // dragged into A: 10 units of overlap
  Step();
  for (auto* log : {logA, logB}) {
    EXPECT_EQ(log->triggerEnter, trigger ? 1 : 0);
    EXPECT_EQ(log->collisionEnter, solid ? 1 : 0);
    EXPECT_EQ(log->triggerStay, 0);
  }
  if (trigger) {
    Step(3);
    b->transform().SetLocalPosition({90, 0});  // a dynamic side may have drifted: hold it
    Step();
    EXPECT_EQ(logA->triggerStay, 4);
    EXPECT_EQ(logB->triggerStay, 4);
  }
  b->transform().SetLocalPosition({2000, 0});
  Step(2);
  for (auto* log : {logA, logB}) {
    EXPECT_EQ(log->triggerExit, trigger ? 1 : 0);
    EXPECT_EQ(log->collisionExit, solid ? 1 : 0);
    EXPECT_EQ(log->triggerEnter, trigger ? 1 : 0) << "no second enter";
  }
  if (trigger || solid) {
    ASSERT_FALSE(logA->others.empty());
    ASSERT_FALSE(logB->others.empty());
    EXPECT_EQ(logA->others.front(), "B");
    EXPECT_EQ(logB->others.front(), "A");
  }
}

INSTANTIATE_TEST_SUITE_P(AllBodyTypes, ContactSemantics, ::testing::ValuesIn(AllPairs()), CaseName);

}  // namespace
}  // namespace physics_test
