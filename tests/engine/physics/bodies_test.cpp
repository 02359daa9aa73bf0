// Bodies move their objects, follow moved objects, and the unit scale gives the hero the
// walking speed and jump height the levels are laid out for.

#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>
#include <limits>

#include "engine/physics/circle_collider2d.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/physics/physics_units.h"
#include "engine/physics/support/physics_fixture.h"

namespace physics_test {
namespace {

using engine::GameObject;
using engine::Rigidbody2D;
using engine::Vec2;

/// Sets the hero's velocity every fixed step the way the game does: factor times the step.
struct HeroDrive final : engine::Component {
  LUMATOY_COMPONENT(HeroDrive)

 public:
  // Multiplied by the 0.02 s step these give 1500 * 0.02 = 30 m/s walking and 72 m/s jumping. At
  // 12 units to the metre, 30 m/s is 360 units or three cells a second.
  float moveSpeed = 1500, jumpPower = 3600;
  bool walk = false, jump = false;
  void FixedUpdate() override {
    auto* rb = gameObject().GetComponent<Rigidbody2D>();
    float dt = engine().time().fixedDeltaTime();
    // Starting from the current velocity keeps the axis that is not driven, so walking does not
    // cancel gravity.
    Vec2 v = rb->velocity();
    if (walk) v.x = moveSpeed * dt;
    // The exchange clears the flag as it reads it, so one request gives one jump. With a negative
    // gravity scale the jump goes towards negative y, still against the pull.
    if (std::exchange(jump, false)) v.y = jumpPower * dt * (rb->gravityScale() < 0 ? -1.0f : 1.0f);
    rb->SetVelocity(v);
  }
};

class Bodies : public PhysicsFixture {
 protected:
  /// A row of 120-unit ground cells whose top is y = 0.
  void Ground(int cells) {
    // Cells are placed by their centres: cell 0 covers x from -60 to 60, and neighbours touch
    // without a gap.
    for (int i = 0; i < cells; ++i) MakeBox("Ground" + std::to_string(i), Body::None, false, {i * 120.0f, -60}, {120, 120});
  }
  GameObject* Hero(Vec2 pos) {
    // Half the height is 55, so a standing hero has y = 55; the tests start it at 56, which leaves
    // a one-unit drop to make the first contact.
    GameObject* hero = MakeBox("Hero", Body::Dynamic, false, pos, {75, 110});
    auto* rb = hero->GetComponent<Rigidbody2D>();
    rb->SetGravityScale(3);
    rb->SetFreezeRotation(true);
    hero->AddComponent<HeroDrive>();
    return hero;
  }
};

TEST_F(Bodies, HeroWalksAboutThreeCellsASecond) {
  Ground(12);
  GameObject* hero = Hero({60, 56});
  Step(10);  // settle on the ground
  float x0 = hero->transform().position().x;
  hero->GetComponent<HeroDrive>()->walk = true;
  Step(50);  // one second
  float cells = (hero->transform().position().x - x0) / 120.0f;
  EXPECT_NEAR(cells, 3.0f, 0.15f);
  EXPECT_NEAR(hero->transform().position().y, 55, 2) << "stays on the ground across cell seams";
}

TEST_F(Bodies, HeroJumpClearsOneCellAndLands) {
  Ground(4);
  GameObject* hero = Hero({60, 56});
  Step(10);
  auto* drive = hero->GetComponent<HeroDrive>();
  drive->jump = true;
  float top = 0;
  int airSteps = 0;
  for (int i = 0; i < 100; ++i) {
    Step();
    float bottom = hero->transform().position().y - 55;
    top = std::max(top, bottom);
    // Counting only above one unit leaves out steps where the hero merely rests on the ground.
    if (bottom > 1) ++airSteps;
  }
  // With about 0.8 s in the air, a launch at 72 m/s peaks near 72 * 0.4 / 2 = 14.4 m, or 173
  // units, between the two bounds.
  EXPECT_GT(top, 120) << "the feet rise above a one-cell obstacle";
  EXPECT_LT(top, 240) << "but not over two";
  EXPECT_NEAR(airSteps * 0.02f, 0.8f, 0.1f);
  EXPECT_NEAR(hero->transform().position().y, 55, 2) << "landed";
  auto* log = hero->GetComponent<ContactLog>();
  EXPECT_GE(log->collisionEnter, 2) << "landed twice: after the drop and after the jump";
  ASSERT_FALSE(log->lastEnter.contacts.empty());
  EXPECT_NEAR(log->lastEnter.normal().y, 1, 1e-3) << "the ground pushes the hero up";
  EXPECT_LT(log->lastEnter.relativeVelocity.y, -30) << "it came down fast";
  EXPECT_EQ(log->lastEnter.gameObject()->name().rfind("Ground", 0), 0u);
}

TEST_F(Bodies, NegativeGravityScaleFallsUp) {
  GameObject* box = MakeBox("Box", Body::Dynamic, false, {0, 0});
  box->GetComponent<Rigidbody2D>()->SetGravityScale(-1);
  Step(10);
  EXPECT_GT(box->transform().position().y, 0);
}

TEST_F(Bodies, ABodyWithoutCollidersStillFalls) {
  GameObject* loose = m_Engine.CreateObject("Loose");
  // No body type is set, so this also relies on a new Rigidbody2D being dynamic.
  loose->AddComponent<Rigidbody2D>();
  Step(10);
  EXPECT_LT(loose->transform().position().y, -1);
}

TEST_F(Bodies, KinematicMovesByVelocityAndObjectsFollowTheirTransforms) {
  m_World.SetGravity({0, 0});
  GameObject* k = MakeBox("K", Body::Kinematic, false, {0, 0});
  k->GetComponent<Rigidbody2D>()->SetVelocity({10, 0});  // 10 m/s = 120 units/s
  Step(50);
  EXPECT_NEAR(k->transform().position().x, 120, 0.5);
  // A dynamic body placed by game code continues from the new place.
  GameObject* d = MakeBox("D", Body::Dynamic, false, {0, 500});
  // Box2D has to hold the body at its first place before the transform is changed; otherwise the
  // move would just be its starting position.
  Step();
  d->transform().SetPosition({-300, 500, 0});
  Step();
  EXPECT_NEAR(d->transform().position().x, -300, 0.01);
}

TEST_F(Bodies, ChildColliderMovesWithParentBodyAndFollowsSize) {
  m_World.SetGravity({0, 0});
  GameObject* parent = m_Engine.CreateObject("Parent");
  parent->AddComponent<Rigidbody2D>()->SetVelocity({10, 0});
  GameObject* child = parent->CreateChild("Foot");
  child->transform().SetLocalPosition({0, -50});
  auto* foot = child->AddComponent<engine::BoxCollider2D>();
  foot->SetIsTrigger(true);
  foot->SetSize({20, 20});
  GameObject* sensor = MakeBox("Target", Body::None, true, {200, -50}, {20, 20});
  EXPECT_EQ(foot->attachedRigidbody(), parent->GetComponent<Rigidbody2D>()) << "before any step";
  Step();
  EXPECT_EQ(foot->attachedRigidbody(), parent->GetComponent<Rigidbody2D>());
  Step(24);  // the parent has moved 25 * 2.4 = 60 units: the foot is 140 short of the target
  EXPECT_EQ(sensor->GetComponent<ContactLog>()->triggerEnter, 0);
  // Half of 300 puts the foot's right edge at 60 + 150 = 210, past the target's left edge at 190.
  // With the old size it ended at 70.
  foot->SetSize({300, 20});  // grows to reach it
  Step();
  EXPECT_EQ(sensor->GetComponent<ContactLog>()->triggerEnter, 1);
}

TEST_F(Bodies, MassAndFreezeRotationReachBox2D) {
  GameObject* o = MakeBox("Heavy", Body::Dynamic, false, {0, 0});
  auto* rb = o->GetComponent<Rigidbody2D>();
  rb->SetMass(5);
  rb->SetFreezeRotation(true);
  rb->SetAngularVelocity(90);
  Step();
  b2Body* body = m_World.native().GetBodyList();
  while (body && body->GetType() != b2_dynamicBody) body = body->GetNext();
  ASSERT_NE(body, nullptr);
  EXPECT_NEAR(body->GetMass(), 5, 1e-4);
  EXPECT_NEAR(o->transform().localEulerAngles().z, 0, 1e-4);
}

TEST_F(Bodies, ScaledAndRotatedShapesAnswerPointsAndBounds) {
  GameObject* o = m_Engine.CreateObject("Circle");
  o->transform().SetLocalPosition({100, 100});
  o->transform().SetLocalScale({2, 1, 1});
  auto* circle = o->AddComponent<engine::CircleCollider2D>();
  // The x scale of 2 doubles the radius to 20, so the circle spans x from 80 to 120 and the two
  // probes sit one unit either side of its edge.
  circle->SetRadius(10);
  EXPECT_TRUE(circle->OverlapPoint({119, 100}));
  EXPECT_FALSE(circle->OverlapPoint({121, 100}));
  GameObject* e = m_Engine.CreateObject("Edge");
  e->transform().SetLocalEulerAngles({0, 0, 90});
  auto* edge = e->AddComponent<engine::EdgeCollider2D>();
  // Turned by 90 degrees, the segment runs from (0, 0) up to (0, 100). The radius of 5 adds to
  // both ends and both sides, giving bounds of 110 by 10.
  edge->SetPoints({{0, 0}, {100, 0}});
  edge->SetEdgeRadius(5);
  EXPECT_TRUE(edge->OverlapPoint({3, 50}));
  engine::Rect b = edge->bounds();
  EXPECT_NEAR(b.height, 110, 1e-3);
  EXPECT_NEAR(b.width, 10, 1e-3);
}

TEST_F(Bodies, EdgeColliderStopsAFallingCircle) {
  GameObject* floor = m_Engine.CreateObject("Floor");
  floor->AddComponent<engine::EdgeCollider2D>()->SetPoints({{-500, 0}, {0, -20}, {500, 0}});
  GameObject* ball = m_Engine.CreateObject("Ball");
  ball->transform().SetLocalPosition({0, 300});
  ball->AddComponent<Rigidbody2D>();
  ball->AddComponent<engine::CircleCollider2D>()->SetRadius(30);
  Step(150);
  // The lowest edge point is at y = -20 and the radius is 30, so the centre settles near 10.
  EXPECT_NEAR(ball->transform().position().y, 10, 3) << "rests in the dip, 30 units above it";
}

TEST_F(Bodies, ShapesOfEndlessSizeAreRefusedAndTheWorldStepsOn) {
  // Box2D asserts on shapes of infinite extent; such a collider simply has no shape.
  const float endless = std::numeric_limits<float>::infinity();
  GameObject* ball = m_Engine.CreateObject("Ball");
  ball->transform().SetLocalPosition({0, 300});
  ball->AddComponent<Rigidbody2D>();
  ball->AddComponent<engine::CircleCollider2D>()->SetRadius(endless);
  GameObject* rail = m_Engine.CreateObject("Rail");
  auto* edge = rail->AddComponent<engine::EdgeCollider2D>();
  // Only the radius is endless: the finite points must still give a line, which a ball without a
  // shape cannot touch.
  edge->SetPoints({{-500, 0}, {500, 0}});
  edge->SetEdgeRadius(endless);
  MakeBox("Wall", Body::Dynamic, false, {0, 600}, {endless, 100});
  Step(30);
  EXPECT_TRUE(std::isfinite(ball->transform().position().y));
  EXPECT_EQ(m_World.contactCount(), 0u) << "the rail keeps its shape, the ball has none";
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

/// Pushes its body sideways every step, as a held direction key does.
struct PushRight final : engine::Component {
  LUMATOY_COMPONENT(PushRight)

 public:
  void FixedUpdate() override {
    auto* rb = gameObject().GetComponent<engine::Rigidbody2D>();
    // Set anew each step because the wall stops the body; y is passed through so that gravity and
    // friction decide the fall.
    rb->SetVelocity({30, rb->velocity().y});
  }
};

class WallFriction : public PhysicsFixture, public ::testing::WithParamInterface<float> {};

TEST_P(WallFriction, WalkerPushingIntoAWallSlidesDownOnlyWithoutFriction) {
  // The wall's left face is at 100 - 60 = 40 and the hero's right side at 37.5. The 2.5-unit gap
  // closes within a step at 30 m/s, which is 7.2 units a step.
  MakeBox("Wall", Body::None, false, {100, 0}, {120, 1000});
  GameObject* hero = MakeBox("Hero", Body::Dynamic, false, {0, 200}, {75, 110});
  hero->GetComponent<engine::Rigidbody2D>()->SetGravityScale(3);
  hero->GetComponent<engine::Rigidbody2D>()->SetFreezeRotation(true);
  // Only the hero's friction varies. Box2D by default mixes the two values as the root of their
  // product, so zero on one side is enough to remove friction.
  hero->GetComponent<engine::BoxCollider2D>()->SetFriction(GetParam());
  hero->AddComponent<PushRight>();
  Step(25);
  float fallen = 200 - hero->transform().position().y;
  if (GetParam() == 0) {
    EXPECT_GT(fallen, 100) << "free fall beside the wall";
  } else {
    EXPECT_LT(fallen, 60) << "friction holds it against the wall";
  }
}

INSTANTIATE_TEST_SUITE_P(Frictions, WallFriction, ::testing::Values(0.0f, 0.4f));

}  // namespace
}  // namespace physics_test
