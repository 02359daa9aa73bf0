// The draw-line level around the line: the ball and the finish held still at their markers,
// the hint drawing, winning when they meet, starting over when one drops out, and the guide.

#include "drawline/draw_line_levels.h"

#include "drawline/draw_line_guide.h"
#include "drawline/support/drawline_fixture.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/ui/canvas_group.h"
#include "foundation/dispather.h"
#include "foundation/prefs_keys.h"
#include "foundation/prefs_util.h"
#include "level/config.h"

namespace lumatoy::test {
namespace {

using engine::RigidbodyType2D;
using engine::Vec2;

engine::Rigidbody2D* Body(engine::GameObject* o) { return o->GetComponent<engine::Rigidbody2D>(); }

// Builds a guide object with one child per waypoint (P0, P1, ...) and a Finger child to be moved
// along them. The references are paths from the level's root, such as "Guide/P0", so the result
// must be passed as a direct child of the level and keep the name Guide.
nlohmann::json GuideAt(const std::vector<Vec2>& waypoints) {
  nlohmann::json children = nlohmann::json::array(), refs = nlohmann::json::array();
  for (size_t i = 0; i < waypoints.size(); ++i) {
    std::string name = "P" + std::to_string(i);
    children.push_back(
        {{"name", name}, {"transform", {{"anchoredPosition", {waypoints[i].x, waypoints[i].y}}}}});
    refs.push_back({{"ref", "Guide/" + name}});
  }
  children.push_back({{"name", "Finger"}});
  return {{"name", "Guide"},
          {"components",
           {{{"type", "CanvasGroup"}},
            {{"type", "DrawLineGuide"},
             {"fields", {{"finger", {{"ref", "Guide/Finger"}}}, {"posList", refs}}}}}},
          {"children", children}};
}

class DrawLineLevelsTest : public DrawLineFixture {
 protected:
  DrawLineLevelsTest() {
    // The block's top is at 300 + 40 / 2 = 320, below the finish at 400, so a released finish has
    // a shelf to land on. Level 2 is written as well because winning level 1 moves on to it.
    WriteLevel(1, {300, 700}, {1500, 400},
               nlohmann::json::array(
                   {Block({1500, 300}, {200, 40}), GuideAt({{0, 0}, {400, 0}, {400, 200}})}));
    WriteLevel(2, {600, 600}, {900, 600});
    // Listening starts before the level is entered, so the count need not be zero when a test
    // begins. Tests compare it with a value taken beforehand.
    Watch(Config::GotoLevel);
    EnterLevel(1);
  }
  // Looks the level up on each call instead of keeping a pointer, and gives null when there is no
  // level.
  engine::GameObject* hint() {
    auto* level = engine().FindObjectOfType<DrawLineLevels>();
    return level ? level->hints.Get() : nullptr;
  }
};

TEST_F(DrawLineLevelsTest, BallAndFinishWaitAtTheirMarkersWithTheHintHiddenUntilGranted) {
  EXPECT_EQ(ball()->transform().position().xy(), (Vec2{300, 700}));
  EXPECT_EQ(finish()->transform().position().xy(), (Vec2{1500, 400}));
  EXPECT_EQ(Body(ball())->bodyType(), RigidbodyType2D::Static);
  EXPECT_EQ(Body(finish())->bodyType(), RigidbodyType2D::Static);
  Frames(30);
  EXPECT_EQ(ball()->transform().position().xy(), (Vec2{300, 700}))
      << "held still before a line is drawn";
  ASSERT_NE(hint(), nullptr);
  EXPECT_FALSE(hint()->activeSelf());
  Dispather::Instance()->TriggerEvent(Config::ShowHint);
  EXPECT_TRUE(hint()->activeSelf());
  // The drawing goes as soon as the next line is finished.
  Dispather::Instance()->TriggerEvent(Config::EndDraw);
  EXPECT_FALSE(hint()->activeSelf());
}

TEST_F(DrawLineLevelsTest, EveryAttemptStartsFromTheSamePlacesUpright) {
  // EndDraw is raised by hand in place of a finger stroke: it releases both bodies, and no line is
  // needed. After 20 frames they have left their markers, and the added rotations give the reset
  // something to undo.
  Dispather::Instance()->TriggerEvent(Config::EndDraw);
  Frames(20);
  ball()->transform().SetLocalEulerAngles({0, 0, 70});
  finish()->transform().SetLocalEulerAngles({0, 0, 30});
  game().ResetLevel();
  Frames(1);
  for (auto [object, start] :
       {std::pair{ball(), Vec2{300, 700}}, std::pair{finish(), Vec2{1500, 400}}}) {
    EXPECT_EQ(object->transform().position().xy(), start);
    EXPECT_EQ(object->transform().localEulerAngles().z, 0);
    EXPECT_EQ(Body(object)->bodyType(), RigidbodyType2D::Static);
  }
}

TEST_F(DrawLineLevelsTest, TheBallMeetingTheFinishWhileBothFallWinsTheLevel) {
  // The finish lands on its shelf; the ball, thrown down after it, catches it up.
  Dispather::Instance()->TriggerEvent(Config::EndDraw);
  // The ball is put straight above the finish, at the same x of 1500, so a fall alone brings them
  // together.
  ball()->transform().SetPosition({1500, 700, 0});
  Frames(1);
  Body(ball())->SetVelocity({0, -40});
  // Waits at most 120 frames, two seconds of game time, and stops as soon as the level changes.
  // The ball can then be checked at the next level's start one frame later.
  for (int frame = 0; frame < 120 && game().m_CurLevel == 1; ++frame) Frames(1);
  ASSERT_EQ(game().m_CurLevel, 2);
  EXPECT_EQ(game().m_MaxLevel, 2);
  EXPECT_EQ(PrefsUtil::GetInt(PrefsKeys::LineMaxLevel, 1), 2);
  Frames(1);
  EXPECT_EQ(ball()->transform().position().xy(), (Vec2{600, 600})) << "the next level's start";
}

TEST_F(DrawLineLevelsTest, TheBallOrTheFinishDroppingOutStartsTheLevelOver) {
  for (bool ballFalls : {true, false}) {
    SCOPED_TRACE(ballFalls ? "ball" : "finish");
    // The count runs on through both passes of the loop, so each pass measures its own increase.
    int before = raised[Config::GotoLevel];
    Dispather::Instance()->TriggerEvent(Config::EndDraw);
    engine::GameObject* faller = ballFalls ? ball() : finish();
    engine::GameObject* other = ballFalls ? finish() : ball();
    // EndDraw has just released both bodies. Holding the other one still makes sure that a raise
    // can only come from the faller.
    Body(other)->SetBodyType(RigidbodyType2D::Static);  // only one of them leaves
    faller->transform().SetPosition({800, 10, 0});      // its lower half is still inside
    Frames(1);
    EXPECT_EQ(raised[Config::GotoLevel], before);
    faller->transform().SetPosition({800, -45, 0});
    Frames(1);
    EXPECT_EQ(raised[Config::GotoLevel], before + 1);
    EXPECT_EQ(game().m_CurLevel, 1);
    Frames(1);
    // The starts are at heights 700 and 400, so the one bound of 300 fits both the ball and the
    // finish. The faller stays up there because the new attempt holds it still until the next
    // EndDraw.
    EXPECT_GT(faller->transform().position().y, 300) << "back at its start";
  }
}

TEST_F(DrawLineLevelsTest, TheGuideWalksItsPathUntilALineIsFinishedThenFadesOut) {
  engine::GameObject* guide = engine().Find("Canvas/Game/GameMgr/line_level_1/Guide");
  ASSERT_NE(guide, nullptr);
  engine::Transform& finger = guide->Find("Finger")->transform();
  EXPECT_EQ(finger.localPosition().xy(), (Vec2{0, 0}));
  // The path is 400 + 200 = 600 units long, so one second covers 300, still on the level first
  // stretch. That is 5 units a frame, and the tolerance of 8 allows for about one frame of offset.
  // After two seconds an x near 0 means a restart, since the last point has x 400.
  Frames(60);  // half of the 600-unit path each second
  EXPECT_NEAR(finger.localPosition().x, 300, 8);
  Frames(60);
  EXPECT_NEAR(finger.localPosition().x, 0, 8) << "starts again from the first point";
  auto* group = guide->GetComponent<engine::CanvasGroup>();
  Dispather::Instance()->TriggerEvent(Config::EndDraw);
  // Fifteen frames are a quarter of a second and bring alpha to about one half, so the whole fade
  // takes about half a second. The 20 further frames go past its end, which is why alpha is then
  // checked as zero or less.
  Frames(15);
  EXPECT_NEAR(group->alpha(), 0.5f, 0.05f);
  Frames(20);
  EXPECT_LE(group->alpha(), 0);
  // The flag is down again once the fade is over, so it marks a fade in progress and does not
  // record that a line was ever finished.
  EXPECT_FALSE(guide->GetComponent<DrawLineGuide>()->isEndDraw);
  Vec2 before = finger.localPosition().xy();
  Frames(10);
  EXPECT_NE(finger.localPosition().xy(), before) << "the walk goes on unseen";
}

}  // namespace
}  // namespace lumatoy::test
