// The layer matrix filters every kind of pair; bad settings are refused with a log line and
// never crash; templates build physics objects by name.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/content/component_registry.h"
#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/physics/physics_components.h"
#include "engine/physics/support/physics_fixture.h"

namespace physics_test {
namespace {

using engine::GameObject;

// Gathers every line above or below Info level while it lives. The listener holds this object's
// address, so the object must not be copied or moved, and the token has to be handed back before
// lines is destroyed.
class LogCapture {
 public:
  LogCapture() {
    m_Token = engine::Log::AddListener([this](engine::LogLevel level, const std::string& line) {
      if (level != engine::LogLevel::Info) lines.push_back(line);
    });
  }
  ~LogCapture() { engine::Log::RemoveListener(m_Token); }
  std::vector<std::string> lines;

 private:
  int m_Token;
};

class Layers : public PhysicsFixture, public ::testing::WithParamInterface<std::pair<Body, Body>> {};

// Both boxes are 100 wide and their centres 50 apart, so they overlap by 50 units from the start
// and the layer matrix alone decides whether A gets a callback.
TEST_P(Layers, IgnoredLayersNeverTouch) {
  m_World.SetGravity({0, 0});
  ASSERT_TRUE(m_World.layers().Define(8, "CantDrawOver"));
  int layer = m_World.layers().NameToLayer("CantDrawOver");
  GameObject* a = MakeBox("A", GetParam().first, true, {0, 0});
  GameObject* b = MakeBox("B", GetParam().second, false, {50, 0});
  // The layer and the ignore entry are both set before the first Step; otherwise that step would
  // already count an enter.
  a->SetLayer(layer);
  m_World.layers().IgnoreLayerCollision(layer, 0);
  Step(2);
  EXPECT_EQ(a->GetComponent<ContactLog>()->triggerEnter, 0);
  m_World.layers().IgnoreLayerCollision(layer, 0, false);
  Step(2);  // Box2D pairs re-form at the end of the next step
  EXPECT_EQ(a->GetComponent<ContactLog>()->triggerEnter, 1);
  // The pair (8, 0) was enabled again above, so now both boxes go to layer 8 and the entry (8, 8)
  // has to end the contact.
  b->SetLayer(layer);
  m_World.layers().IgnoreLayerCollision(layer, layer);
  Step(2);
  EXPECT_EQ(a->GetComponent<ContactLog>()->triggerExit, 1) << "moving to an ignored layer ends it";
}

// One side of each pair has no Rigidbody2D. A is a trigger, so even Static against None must
// report, which a solid pair without a dynamic body would not.
INSTANTIATE_TEST_SUITE_P(BodyPairs, Layers,
                         ::testing::Values(std::pair{Body::Dynamic, Body::None},
                                           std::pair{Body::None, Body::Kinematic},
                                           std::pair{Body::Static, Body::None}));

// Five calls are refused here: three Defines with a bad index or a taken name, one with an empty
// name, and the ignore with layer 40. The count of 5 also shows that the failed lookup of "Nope"
// logs nothing.
TEST(PhysicsLayers, NamesAndBadIndices) {
  engine::Log::SetConsole(false);
  LogCapture log;
  engine::PhysicsLayers layers;
  EXPECT_EQ(layers.NameToLayer("Default"), 0);
  EXPECT_EQ(layers.NameToLayer("Nope"), -1);
  EXPECT_FALSE(layers.Define(32, "Far"));
  EXPECT_FALSE(layers.Define(-1, "Neg"));
  EXPECT_FALSE(layers.Define(9, "Default")) << "a name names one layer";
  EXPECT_FALSE(layers.Define(9, ""));
  layers.IgnoreLayerCollision(3, 40);
  EXPECT_EQ(log.lines.size(), 5u);
  EXPECT_EQ(layers.LayerToName(99), "");
  // The refused pair (3, 40) must not switch off a valid pair in the same row.
  EXPECT_FALSE(layers.GetIgnoreLayerCollision(3, 4));
}

class BadInput : public PhysicsFixture {};

// Eight bad values come before the layer: a zero width, a single edge point, a NaN radius, a NaN
// box size, a zero scale, a NaN velocity, a negative mass and an unknown body type. Hence the
// lower bound of 8 log lines.
TEST_F(BadInput, DegenerateShapesAndValuesAreRefusedNotFatal) {
  LogCapture log;
  GameObject* flat = MakeBox("Flat", Body::Dynamic, false, {0, 0}, {0, 50});
  GameObject* edge = m_Engine.CreateObject("Edge");
  edge->AddComponent<engine::EdgeCollider2D>()->SetPoints({{5, 5}});
  GameObject* circle = m_Engine.CreateObject("Circle");
  circle->AddComponent<engine::CircleCollider2D>()->SetRadius(NAN);
  MakeBox("NotANumber", Body::None, false, {0, 0}, {NAN, 10});
  GameObject* squashed = MakeBox("Squashed", Body::None, true, {0, 0});
  squashed->transform().SetLocalScale({0, 1, 1});
  auto* rb = flat->GetComponent<engine::Rigidbody2D>();
  rb->SetVelocity({NAN, 1});
  rb->SetMass(-2);
  rb->SetBodyType(static_cast<engine::RigidbodyType2D>(7));
  flat->SetLayer(77);  // out of range: treated as layer 0
  Step(3);
  EXPECT_GE(log.lines.size(), 8u);
  EXPECT_EQ(m_World.contactCount(), 0u);
  // Mass was not set before -2 was refused, so the body still has its initial mass of 1.
  EXPECT_EQ(rb->mass(), 1);
  EXPECT_TRUE(std::isfinite(flat->transform().position().y));
  // Fixing the shape brings it back.
  flat->GetComponent<engine::BoxCollider2D>()->SetSize({50, 50});
  // Flat and Squashed both began at the origin, so once each has a real area they overlap.
  // NotANumber lies there too but still has a NaN width, which leaves one enter to count.
  squashed->transform().SetLocalScale({1, 1, 1});
  Step();
  EXPECT_EQ(squashed->GetComponent<ContactLog>()->triggerEnter, 1);
}

TEST(PhysicsWithoutWorld, ComponentsSayWhatIsMissing) {
  engine::Log::SetConsole(false);
  LogCapture log;
  engine::Engine bare;
  GameObject* o = bare.CreateObject("Lonely");
  o->AddComponent<engine::Rigidbody2D>()->SetVelocity({1, 0});
  o->AddComponent<engine::BoxCollider2D>();
  bare.Frame(0.02f);
  // One body and one collider give two lines in total, although a setter call and a whole frame
  // follow.
  EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(PhysicsFixture, TemplatesBuildAndCloneBodiesByName) {
  auto& registry = m_Engine.AddSystem<engine::ComponentRegistry>();
  // The template names its components by text, so their types are registered before anything is
  // instantiated.
  engine::RegisterPhysicsComponents(registry);
  auto tmpl = engine::ObjectTemplate::Parse("crate", R"({
    "name": "Crate", "transform": {"anchoredPosition": [0, 200]},
    "components": [
      {"type": "Rigidbody2D", "fields": {"bodyType": 0, "gravityScale": 2, "mass": 3}},
      {"type": "BoxCollider2D", "fields": {"size": [40, 40], "isTrigger": true, "offset": [0, 5]}}
    ]})");
  GameObject* crate = engine::Instantiate(m_Engine, tmpl);
  GameObject* copy = engine::Instantiate(*crate);
  for (GameObject* o : {crate, copy}) {
    auto* box = o->GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size(), (engine::Vec2{40, 40}));
    EXPECT_TRUE(box->isTrigger());
    EXPECT_EQ(o->GetComponent<engine::Rigidbody2D>()->gravityScale(), 2);
  }
  Step(10);
  EXPECT_LT(crate->transform().position().y, 200) << "it falls";
  // Kept for two checks after the next Step: the original must go on gaining speed, and the copy
  // must have started from about this speed.
  float falling = crate->GetComponent<engine::Rigidbody2D>()->velocity().y;
  ASSERT_LT(falling, -1);
  GameObject* late = engine::Instantiate(*crate);  // reading its fields must not stop it
  Step();
  EXPECT_LT(crate->GetComponent<engine::Rigidbody2D>()->velocity().y, falling);
  // The Step in between adds gravity to the copy as well, so the match is within 3 and not exact.
  EXPECT_NEAR(late->GetComponent<engine::Rigidbody2D>()->velocity().y, falling, 3) << "copied";
  EXPECT_EQ(crate->GetComponent<ContactLog>(), nullptr);
}

}  // namespace
}  // namespace physics_test
