// One finger drag, one line: the points it keeps, the colliders behind them, the body falling
// when the finger lifts, one line per attempt, and where a finger on a wide screen draws.

#include "drawline/lines_drawer.h"

#include "drawline/line.h"
#include "drawline/support/drawline_fixture.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/ui/line_renderer.h"
#include "level/config.h"

namespace lumatoy::test {
namespace {

using engine::RigidbodyType2D;
using engine::Vec2;

class LinesDrawerTest : public DrawLineFixture {
 protected:
  LinesDrawerTest() {
    WriteLevel(1, {300, 700}, {1500, 700}, nlohmann::json::array({Block({960, 60}, {1920, 120})}));
    EnterLevel(1);
    Watch(Config::EndDraw);
  }
  Line* OnlyLine() {
    std::vector<engine::GameObject*> lines = Lines();
    EXPECT_EQ(lines.size(), 1u);
    return lines.size() == 1 ? lines[0]->GetComponent<Line>() : nullptr;
  }
  static RigidbodyType2D BodyType(engine::GameObject* o) {
    return o->GetComponent<engine::Rigidbody2D>()->bodyType();
  }
};

TEST_F(LinesDrawerTest, ADragGrowsOneLineThatFallsOnceTheFingerLifts) {
  Down({400, 500});
  Move({420, 500});  // the drag begins here, 20 units from the press
  Move({440, 500});
  Move({444, 500});  // closer than the line's minimum distance: dropped
  Move({460, 500});
  Line* line = OnlyLine();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->rigidBody->bodyType(), RigidbodyType2D::Kinematic)
      << "a line being drawn does not fall";
  EXPECT_EQ(BodyType(ball()), RigidbodyType2D::Static);
  Up({460, 500});

  const std::vector<Vec2> expected{{420, 500}, {440, 500}, {460, 500}};
  EXPECT_EQ(line->points, expected);
  EXPECT_EQ(line->pointCount, 3);
  EXPECT_EQ(line->lineRenderer->positionCount(), 3);
  std::vector<engine::CircleCollider2D*> circles =
      line->gameObject().GetComponents<engine::CircleCollider2D>();
  ASSERT_EQ(circles.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(circles[i]->offset(), expected[i]);
    EXPECT_FLOAT_EQ(circles[i]->radius(), drawer().lineWidth / 2);
  }
  EXPECT_TRUE(line->edgeCollider->enabled());
  EXPECT_EQ(line->edgeCollider->points(), expected);
  EXPECT_FLOAT_EQ(line->edgeCollider->edgeRadius(), drawer().lineWidth / 2);

  EXPECT_EQ(raised[Config::EndDraw], 1);
  EXPECT_EQ(line->gameObject().layer(),
            engine().GetSystem<engine::PhysicsWorld>()->layers().NameToLayer("CantDrawOver"));
  EXPECT_EQ(line->rigidBody->bodyType(), RigidbodyType2D::Dynamic);
  EXPECT_EQ(BodyType(ball()), RigidbodyType2D::Dynamic);
  EXPECT_EQ(BodyType(finish()), RigidbodyType2D::Dynamic);
  // It is a real body: it falls and comes to rest on the floor.
  Frames(90);
  EXPECT_NEAR(line->transform().position().y, 120 + 10 - 500, 3) << "the line lies on the floor";
  EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

TEST_F(LinesDrawerTest, ATwoPointLineHasTwoCirclesAndAnEdgeOfTwoPoints) {
  Stroke({{400, 500}, {420, 500}, {440, 520}});
  Line* line = OnlyLine();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->gameObject().GetComponents<engine::CircleCollider2D>().size(), 2u);
  EXPECT_EQ(line->edgeCollider->points(), (std::vector<Vec2>{{420, 500}, {440, 520}}));
}

TEST_F(LinesDrawerTest, OnlyOneLinePerAttemptAndAOnePointStrokeLeavesNone) {
  // A stroke that keeps one point leaves no line, and the attempt is used all the same.
  Stroke({{400, 500}, {420, 500}});
  Frames(1);
  EXPECT_TRUE(Lines().empty());
  EXPECT_EQ(raised[Config::EndDraw], 1);
  Stroke({{400, 500}, {420, 500}, {460, 500}});
  Frames(1);
  EXPECT_TRUE(Lines().empty()) << "the second stroke of an attempt draws nothing";
  EXPECT_EQ(raised[Config::EndDraw], 2) << "but it still says the drawing ended";

  // The next attempt (a reset shows the panel again) draws again, once.
  game().ResetLevel();
  Frames(1);
  Stroke({{400, 500}, {420, 500}, {460, 500}});
  EXPECT_EQ(Lines().size(), 1u);
  Stroke({{400, 300}, {420, 300}, {460, 300}});
  EXPECT_EQ(Lines().size(), 1u);
  // The line of an attempt goes with the attempt.
  game().ResetLevel();
  Frames(1);
  EXPECT_TRUE(Lines().empty());
}

TEST_F(LinesDrawerTest, AFingerOnAWideScreenDrawsWhereThePlayAreaIsUnderIt) {
  struct Case {
    engine::Vec2Int screen;
    float pixelX, lineX;
  } cases[] = {{{2400, 1080}, 1500, 1260}, {{1920, 1080}, 1500, 1500}, {{3840, 2160}, 1500, 750}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen.x);
    game().ResetLevel();
    Frames(1);
    float pixelY = 1080 - 500;
    if (c.screen.y == 2160) pixelY = 2160 - 1000;
    Down(FromScreen({c.pixelX - 40, pixelY}, c.screen));
    Move(FromScreen({c.pixelX, pixelY}, c.screen));
    Move(FromScreen({c.pixelX + 40, pixelY}, c.screen));
    Up(FromScreen({c.pixelX + 40, pixelY}, c.screen));
    Line* line = OnlyLine();
    ASSERT_NE(line, nullptr);
    ASSERT_GE(line->pointCount, 1);
    EXPECT_FLOAT_EQ(line->points[0].x, c.lineX);
    EXPECT_FLOAT_EQ(line->points[0].y, 500);
  }
}

}  // namespace
}  // namespace lumatoy::test
