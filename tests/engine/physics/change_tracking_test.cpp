// The physics world syncs only colliders and bodies it was told changed: every way an object
// can move, change layer, join, leave or die between steps must still reach Box2D.

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/physics/support/physics_fixture.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_system.h"

namespace physics_test {
namespace {

using engine::BoxCollider2D;
using engine::Collider2D;
using engine::GameObject;
using engine::Rigidbody2D;
using engine::Vec2;

/// Whether Box2D holds a fixture of `collider` covering the canvas point `p`.
bool InBox2DAt(engine::PhysicsWorld& world, const Collider2D& collider, Vec2 p) {
  // Finds the wanted fixture by the collider address kept in its user data. The query compares
  // only bounding boxes, which Box2D keeps slightly enlarged, so TestPoint has to confirm that the
  // shape itself covers the point. Returning false ends the query at the first match.
  struct Probe final : b2QueryCallback {
    const Collider2D* wanted;
    b2Vec2 point;
    bool found = false;
    bool ReportFixture(b2Fixture* f) override {
      if (f->GetUserData().pointer == reinterpret_cast<uintptr_t>(wanted) && f->TestPoint(point))
        found = true;
      return !found;
    }
  } probe;
  probe.wanted = &collider;
  probe.point = {p.x * engine::kMetresPerUnit, p.y * engine::kMetresPerUnit};
  b2AABB box{{probe.point.x - 0.001f, probe.point.y - 0.001f},
             {probe.point.x + 0.001f, probe.point.y + 0.001f}};
  world.native().QueryAABB(&probe, box);
  return probe.found;
}

Vec2 WorldXY(const GameObject* o) { return o->transform().position().xy(); }

class ChangeTracking : public PhysicsFixture {
 protected:
  // Without gravity objects stay put unless a test moves them; tests that need falling turn it
  // back on.
  void SetUp() override { m_World.SetGravity({0, 0}); }

  /// A 100-unit static cell under Level/Row, the way levels nest their cells.
  GameObject* Cell(Vec2 at) {
    // Two ancestors and no body: the collider is static, and a change to Level or Row moves it
    // while its own local transform stays the same.
    GameObject* cell = m_Row->CreateChild("Cell");
    cell->transform().SetLocalPosition(at);
    cell->AddComponent<BoxCollider2D>()->SetSize({100, 100});
    cell->AddComponent<ContactLog>();
    return cell;
  }
  bool At(const GameObject* o, Vec2 p) {
    return InBox2DAt(m_World, *o->GetComponent<BoxCollider2D>(), p);
  }

  // Initialisers run in declaration order, and Row is created from Level, so Level has to come
  // first.
  GameObject* m_Level = m_Engine.CreateObject("Level");
  GameObject* m_Row = m_Level->CreateChild("Row");
  GameObject* m_Elsewhere = m_Engine.CreateObject("Elsewhere");
};

struct MoveCase {
  const char* name;
  std::function<void(GameObject& level, GameObject& row, GameObject& cell, GameObject& elsewhere)>
      move;
};

const MoveCase kMoves[] = {
    {"Itself",
     [](auto&, auto&, auto& cell, auto&) {
       cell.transform().SetLocalPosition({300, 40});
     }},
    {"Rotated",
     [](auto&, auto&, auto& cell, auto&) {
       // At 45 degrees the local point (45, 45) lands near (0, 64), outside the old square, so
       // only a turned shape can cover it.
       cell.transform().SetLocalEulerAngles({0, 0, 45});
     }},
    {"Scaled",
     [](auto&, auto&, auto& cell, auto&) {
       // The 100-unit square becomes 300 by 50 and the corner probe lands at (135, 22.5), which
       // the unscaled shape would miss.
       cell.transform().SetLocalScale({3, 0.5f, 1});
     }},
    {"ParentMoved",
     [](auto&, auto& row, auto&, auto&) {
       row.transform().SetLocalPosition({0, -250});
     }},
    {"GrandparentTurned",
     [](auto& level, auto&, auto&, auto&) {
       // The cell sits at the turning point and only rotates, while its sibling at (1000, 0)
       // swings to (0, 1000). Both must be updated.
       level.transform().SetLocalEulerAngles({0, 0, 90});
     }},
    {"ParentResized",  // the cell hangs from the parent's top-right corner
     [](auto&, auto& row, auto& cell, auto&) {
       cell.transform().SetAnchors({1, 1}, {1, 1});
       row.transform().SetSizeDelta({600, 400});
     }},
    {"Reparented", [](auto&, auto&, auto& cell, auto& elsewhere) { cell.SetParent(&elsewhere); }},
    {"ReparentedKeepingPlace",
     [](auto&, auto&, auto& cell, auto& elsewhere) { cell.SetParent(&elsewhere, true); }},
};

class StaticMoves : public ChangeTracking, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(StaticMoves, ReachBox2DBeforeTheNextStep) {
  // Kept away from the origin, so that a cell which keeps only its local position on reparenting
  // lands somewhere else.
  m_Elsewhere->transform().SetLocalPosition({-700, 500});
  GameObject* cell = Cell({0, 0});
  GameObject* untouched = Cell({1000, 0});
  // Lets the colliders enter Box2D at their first place; the case then tests an update, not a
  // creation.
  Step();
  ASSERT_TRUE(At(cell, {0, 0}));
  GetParam().move(*m_Level, *m_Row, *cell, *m_Elsewhere);
  Vec2 now = WorldXY(cell);
  Vec2 corner = cell->transform().TransformPoint({45, 45});  // inside the turned/scaled shape
  Step();
  EXPECT_TRUE(At(cell, now));
  EXPECT_TRUE(At(cell, corner));
  // The old place is checked only when the cell went more than 60 units away. A cell turned or
  // scaled in place still covers the origin.
  if (Vec2::Distance(now, {0, 0}) > 60) EXPECT_FALSE(At(cell, {0, 0}));
  EXPECT_TRUE(At(untouched, WorldXY(untouched)));
}

INSTANTIATE_TEST_SUITE_P(Ways, StaticMoves, ::testing::ValuesIn(kMoves),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChangeTracking, ATweenedPlatformIsWhereTheTweenLeftIt) {
  m_Engine.AddSystem<engine::TweenSystem>();
  GameObject* platform = Cell({0, 0});
  Step();
  engine::Tween::LocalMoveX(platform->transform(), 400, 0.1f).SetEase(engine::Ease::Linear);
  // Eight frames of 0.02 s outlast the 0.1 s tween, so the loop covers both the moving frames and
  // some resting ones.
  for (int i = 0; i < 8; ++i) {
    // The tween moves it after each frame's step; the next step starts from there.
    Vec2 placed = WorldXY(platform);
    Step();
    EXPECT_TRUE(At(platform, placed)) << "frame " << i;
  }
  Step();
  EXPECT_FLOAT_EQ(WorldXY(platform).x, 400);
  EXPECT_TRUE(At(platform, {400, 0}));
}

/// Moves another object out of the way when something enters its trigger.
struct OpensDoor final : engine::Component {
  LUMATOY_COMPONENT(OpensDoor)

 public:
  engine::Ref<GameObject> door;
  void OnTriggerEnter2D(Collider2D*) override {
    if (door) door->transform().SetLocalPosition({0, 900});
  }
};

TEST_F(ChangeTracking, AnObjectMovedByAContactCallbackIsSyncedNextStep) {
  GameObject* plate = MakeBox("Plate", Body::None, true, {0, 0});
  GameObject* door = Cell({300, 0});
  plate->AddComponent<OpensDoor>()->door = door;
  GameObject* crate = MakeBox("Crate", Body::Dynamic, false, {500, 0});
  Step();
  crate->transform().SetLocalPosition({0, 0});  // dropped on the plate
  Step();
  EXPECT_EQ(plate->GetComponent<ContactLog>()->triggerEnter, 1);
  EXPECT_EQ(door->transform().localPosition().y, 900);
  // The contact was delivered after the previous step's sync, so the door's move can reach Box2D
  // only now. It must not be forgotten in between.
  Step();
  EXPECT_TRUE(At(door, WorldXY(door)));
  EXPECT_FALSE(At(door, {300, 0}));
}

TEST_F(ChangeTracking, ACellReparentedUnderABodyMovesWithIt) {
  GameObject* box = MakeBox("Box", Body::Kinematic, false, {0, 0});
  auto* rb = box->GetComponent<Rigidbody2D>();
  GameObject* cell = Cell({300, 0});
  Step();
  EXPECT_EQ(cell->GetComponent<BoxCollider2D>()->attachedRigidbody(), nullptr);
  cell->SetParent(box, true);
  // 100 m/s is 24 units a step, so five steps carry the cell 120 units, well past the 50 checked.
  rb->SetVelocity({0, 100});
  Step(5);
  EXPECT_EQ(cell->GetComponent<BoxCollider2D>()->attachedRigidbody(), rb);
  EXPECT_GT(WorldXY(cell).y, 50) << "carried by the body";
  EXPECT_TRUE(At(cell, WorldXY(cell)));
  // Out again: static where it was left, while the body goes on.
  cell->SetParent(m_Row, true);
  Vec2 left = WorldXY(cell);
  Step(5);
  EXPECT_EQ(cell->GetComponent<BoxCollider2D>()->attachedRigidbody(), nullptr);
  EXPECT_EQ(WorldXY(cell).y, left.y);
  EXPECT_TRUE(At(cell, left));
}

TEST_F(ChangeTracking, ABodyAddedAboveColliderTakesThemAlongAndRemovedLeavesThemStatic) {
  GameObject* cell = Cell({0, 0});
  Step();
  // The body is added to the parent, and the cell itself is not touched. Its collider must still
  // move from static to this body, and back when the body is destroyed.
  auto* rb = m_Row->AddComponent<Rigidbody2D>();
  rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
  rb->SetVelocity({100, 0});
  EXPECT_EQ(cell->GetComponent<BoxCollider2D>()->attachedRigidbody(), rb) << "before any step";
  Step(5);
  EXPECT_GT(WorldXY(cell).x, 50);
  EXPECT_TRUE(At(cell, WorldXY(cell)));
  m_Engine.DestroyImmediate(rb);
  Vec2 left = WorldXY(cell);
  Step(3);
  EXPECT_EQ(cell->GetComponent<BoxCollider2D>()->attachedRigidbody(), nullptr);
  EXPECT_TRUE(At(cell, left));
}

TEST_F(ChangeTracking, ABodyBelowAFallingBodyIsCarriedAlong) {
  m_World.SetGravity({0, engine::kGravityY});
  GameObject* faller = MakeBox("Faller", Body::Dynamic, false, {0, 0});
  GameObject* rider = faller->CreateChild("Rider");
  rider->transform().SetLocalPosition({0, 100});
  // A body of its own keeps Rider off the faller's body, so it has to follow its parent through
  // its transform. Part has no body and becomes a shape of the faller.
  rider->AddComponent<Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
  rider->AddComponent<BoxCollider2D>()->SetSize({40, 40});
  GameObject* ownChild = faller->CreateChild("Part");  // rides on the faller's own body
  ownChild->transform().SetLocalPosition({0, -80});
  ownChild->AddComponent<BoxCollider2D>()->SetSize({40, 40});
  for (int i = 0; i < 10; ++i) {
    Step();
    ASSERT_LT(WorldXY(faller).y, 0);
    // Box2D lags the written-back transform by the step that moved it; the next step follows.
    Vec2 riderNow = WorldXY(rider);
    Step();
    EXPECT_TRUE(InBox2DAt(m_World, *rider->GetComponent<BoxCollider2D>(), riderNow))
        << "step " << i;
    // Checked against the current transform, with no lag: this shape moves inside Box2D together
    // with the faller.
    EXPECT_TRUE(InBox2DAt(m_World, *ownChild->GetComponent<BoxCollider2D>(), WorldXY(ownChild)));
  }
}

TEST_F(ChangeTracking, AttachmentAnswersHoldWhileOtherBodiesComeAndGo) {
  auto* rowBody = m_Row->AddComponent<Rigidbody2D>();
  rowBody->SetBodyType(engine::RigidbodyType2D::Static);
  GameObject* cell = Cell({0, 0});
  auto* box = cell->GetComponent<BoxCollider2D>();
  Step();
  ASSERT_EQ(box->attachedRigidbody(), rowBody);
  GameObject* stranger = MakeBox("Stranger", Body::Dynamic, false, {900, 0});  // elsewhere
  EXPECT_EQ(box->attachedRigidbody(), rowBody);
  // The rule under test is that the nearest enabled body at or above the collider wins, so this
  // one takes over from the row's. Disabling it later hands the collider back.
  auto* own = cell->AddComponent<Rigidbody2D>();  // nearer than the row's
  EXPECT_EQ(box->attachedRigidbody(), own) << "before any step";
  Step();
  EXPECT_EQ(box->attachedRigidbody(), own);
  m_Engine.DestroyImmediate(stranger);
  EXPECT_EQ(box->attachedRigidbody(), own);
  own->SetEnabled(false);
  EXPECT_EQ(box->attachedRigidbody(), rowBody) << "before any step";
  Step();
  EXPECT_EQ(box->attachedRigidbody(), rowBody);
}

TEST_F(ChangeTracking, ADisabledColliderMovedWhileOffComesBackWhereItIsNow) {
  for (bool wholeObject : {false, true}) {
    SCOPED_TRACE(wholeObject ? "object hidden" : "component disabled");
    GameObject* cell = Cell({0, 0});
    auto* box = cell->GetComponent<BoxCollider2D>();
    auto switchOn = [&](bool on) { wholeObject ? cell->SetActive(on) : box->SetEnabled(on); };
    Step();
    switchOn(false);
    Step();
    EXPECT_FALSE(At(cell, {0, 0}));
    // The parent moves while the collider has no fixture in Box2D, so the change can show only
    // when it is switched on again. At 200 units away the 100-unit cell no longer overlaps its old
    // place.
    m_Row->transform().SetLocalPosition({200, 0});
    Step();
    switchOn(true);
    Step();
    EXPECT_TRUE(At(cell, {200, 0}));
    EXPECT_FALSE(At(cell, {0, 0}));
    m_Engine.DestroyImmediate(cell);
    m_Row->transform().SetLocalPosition({0, 0});
  }
}

TEST_F(ChangeTracking, LayerChangesBetweenStepsReachTheFilter) {
  m_World.SetGravity({0, engine::kGravityY});
  m_World.layers().IgnoreLayerCollision(0, 8);
  GameObject* floor = Cell({0, 0});
  GameObject* crate = MakeBox("Crate", Body::Dynamic, false, {0, 200}, {60, 60});
  Step(60);
  float rested = WorldXY(crate).y;
  // Half the floor, 50, plus half the crate, 30, gives 80.
  EXPECT_NEAR(rested, 80, 2) << "stands on the floor";
  // The two already touch, so filtering new pairs alone would not do; the standing contact has to
  // be filtered again.
  floor->SetLayer(8);  // the floor no longer collides with the crate's layer
  Step(10);
  EXPECT_LT(WorldXY(crate).y, rested - 5) << "falls through";
  crate->transform().SetLocalPosition({0, 200});
  crate->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
  floor->SetLayer(0);
  Step(60);
  EXPECT_NEAR(WorldXY(crate).y, 80, 2) << "stands again";
  m_World.layers().IgnoreLayerCollision(0, 0);  // the matrix itself changes: refiltered too
  Step(15);
  EXPECT_LT(WorldXY(crate).y, 60);
}

TEST_F(ChangeTracking, ObjectsDestroyedWhileMarkedLeaveTheOthersSynced) {
  // The last collider takes the leaving one's place: its pending move must come along.
  GameObject* first = Cell({0, 0});
  GameObject* middle = Cell({200, 0});
  GameObject* last = Cell({400, 0});
  Step();
  first->transform().SetLocalPosition({0, 300});
  last->transform().SetLocalPosition({400, 300});
  m_Engine.DestroyImmediate(first);
  Step();
  EXPECT_TRUE(At(last, {400, 300}));
  EXPECT_FALSE(At(last, {400, 0}));
  EXPECT_TRUE(At(middle, {200, 0}));
  // Destroyed at the end of the frame after a move, and the last one leaving while marked.
  middle->transform().SetLocalPosition({200, 300});
  m_Engine.Destroy(middle);
  Step();
  last->transform().SetLocalPosition({400, 600});
  // Only the component goes; the object lives on under Row with a move still pending.
  m_Engine.DestroyImmediate(last->GetComponent<BoxCollider2D>());
  Step();
  m_Row->transform().SetLocalPosition({50, 50});  // nobody left to tell: nothing dangles
  Step();
  // No colliders and no Rigidbody2D are left, so Box2D must hold no bodies, not even an empty
  // static one.
  EXPECT_EQ(m_World.native().GetBodyCount(), 0);
}

TEST_F(ChangeTracking, NonDynamicTriggerPairsFollowEveryKindOfChange) {
  GameObject* zone = MakeBox("Zone", Body::None, true, {0, 0});
  auto* log = zone->GetComponent<ContactLog>();
  GameObject* cell = Cell({80, 0});  // overlapping from the start
  GameObject* mover = MakeBox("Mover", Body::Kinematic, false, {500, 0});
  // The first of the three steps gives the enter and the other two a stay each. Box2D reports no
  // contact between two static bodies, so the pair comes from the world's own test.
  Step(3);
  EXPECT_EQ(log->triggerEnter, 1);
  EXPECT_EQ(log->triggerStay, 2) << "nothing moves: the pair goes on";
  // A kinematic body moving by its own velocity, no transform change by the game.
  auto* rb = mover->GetComponent<Rigidbody2D>();
  rb->SetVelocity({-100, 0});
  // The limit of 100 steps ends the loop if the mover never arrives. Stopping at the enter leaves
  // it inside the zone.
  for (int i = 0; i < 100 && log->triggerEnter < 2; ++i) Step();
  EXPECT_EQ(log->triggerEnter, 2) << "the mover arrived";
  rb->SetVelocity({0, 0});
  cell->transform().SetLocalPosition({80, 500});
  Step();
  EXPECT_EQ(log->triggerExit, 1) << "the cell left";
  // A dynamic body inside turned static: the world's own test takes the pair over.
  rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
  Step(3);
  rb->SetBodyType(engine::RigidbodyType2D::Static);
  Step(3);
  // Counted over one step: exactly one more stay shows that the pair was not lost and is not
  // reported twice after the change of body type.
  int stays = log->triggerStay;
  Step();
  EXPECT_EQ(log->triggerStay, stays + 1) << "still inside";
  rb->SetSimulated(false);
  int exits = log->triggerExit;
  Step();
  EXPECT_EQ(log->triggerExit, exits + 1) << "a body taken out of the simulation leaves";
  // Switched while the mover is out, so its return must not open a trigger contact.
  zone->GetComponent<BoxCollider2D>()->SetIsTrigger(false);
  int enters = log->triggerEnter;
  rb->SetSimulated(true);
  Step(2);
  EXPECT_EQ(log->triggerEnter, enters) << "no longer a trigger";
}

}  // namespace
}  // namespace physics_test
