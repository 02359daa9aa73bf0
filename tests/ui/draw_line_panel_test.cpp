// The draw-line overlay: the ball and the finish marker placed at the level's markers, and the
// level starting over five seconds after the line is finished.

#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "foundation/dispather.h"
#include "level/config.h"
#include "ui/draw_line_panel.h"
#include "ui/support/panel_fixture.h"

namespace lumatoy::test {
namespace {

// The body starts without gravity and must not be dynamic yet, since the first test checks that
// finishing the line makes it so.
nlohmann::json Body(const char* name) {
  return {{"name", name}, {"components", {{{"type", "Rigidbody2D"}, {"fields", {{"bodyType", 2}, {"gravityScale", 0}}}}}}};
}

// Both anchors sit in the parent's zero corner and the level root stretches over its whole parent,
// so x and y come out directly as the world position the first test compares.
nlohmann::json Marker(const char* tag, int x, int y) {
  return {{"name", tag}, {"tag", tag}, {"transform", {{"anchorMin", {0, 0}}, {"anchorMax", {0, 0}}, {"anchoredPosition", {x, y}}}}};
}

class DrawLinePanelTest : public PanelFixture {
 protected:
  // The templates must exist before the level is entered and the panel shown, and the game type is
  // set before GotoLevel. Watch comes last, so the tests count GotoLevel events from zero.
  DrawLinePanelTest() {
    WriteTemplate("Prefabs/Other/", "player_line", Body("player_line"));
    WriteTemplate("Prefabs/Other/", "finish_line", Body("finish_line"));
    WriteTemplate("Prefabs/Drawline/", "line_level_1",
                  {{"name", "line_level_1"},
                   {"transform", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}}},
                   {"children", {Marker("Player", 300, 700), Marker("Finish", 1500, 200)}}});
    game->SetGameType(static_cast<int>(GameType::drawline));
    game->GotoLevel(1);
    panel = Show<DrawLinePanel>(DrawLinePanel::UIName);
    Dispather::Instance()->TriggerEvent(Config::CreatePlayer);
    Watch(Config::GotoLevel);
  }
  DrawLinePanel* panel = nullptr;
};

TEST_F(DrawLinePanelTest, BallAndFinishStandAtTheLevelsMarkersAndFallOnceTheLineIsDrawn) {
  ASSERT_TRUE(panel && panel->p && panel->f);
  // The game and the panel must refer to the same two objects, not to copies.
  EXPECT_EQ(game->m_Player.Get(), panel->p.Get());
  EXPECT_EQ(game->m_Finish.Get(), panel->f.Get());
  EXPECT_EQ(panel->p->transform().position(), (engine::Vec3{300, 700, 0}));
  EXPECT_EQ(panel->f->transform().position(), (engine::Vec3{1500, 200, 0}));
  Dispather::Instance()->TriggerEvent(Config::EndDraw);
  EXPECT_EQ(panel->p->GetComponent<engine::Rigidbody2D>()->bodyType(), engine::RigidbodyType2D::Dynamic);
  EXPECT_EQ(panel->f->GetComponent<engine::Rigidbody2D>()->bodyType(), engine::RigidbodyType2D::Dynamic);
}

TEST_F(DrawLinePanelTest, TheLevelStartsOverFiveSecondsAfterTheLineUnlessWonFirst) {
  Dispather::Instance()->TriggerEvent(Config::EndDraw);
  // 49 frames of 0.1 s make 4.9 s, and two more make 5.1 s. Neither check falls on exactly 5 s,
  // where float rounding could decide the result.
  Frames(49, 0.1f);
  EXPECT_EQ(raised[Config::GotoLevel], 0);
  Frames(2, 0.1f);
  EXPECT_EQ(raised[Config::GotoLevel], 1) << "reset after 5 s";
  EXPECT_FALSE(panel->isEndDraw);

  // A win before the time is up ends the count: the next level's entry refreshes the panel.
  WriteTemplate("Prefabs/Drawline/", "line_level_2", {{"name", "line_level_2"}});
  // The second line starts a new count, and only 1 s of it passes before the win.
  Dispather::Instance()->TriggerEvent(Config::EndDraw);
  Frames(10, 0.1f);
  game->GotoNextLevel();
  EXPECT_FALSE(panel->isEndDraw);
  Frames(60, 0.1f);
  // The total of 2 is the earlier reset plus the entry to level 2. The further 6 s would have
  // added a third event had the old count kept running.
  EXPECT_EQ(raised[Config::GotoLevel], 2);
}

TEST_F(DrawLinePanelTest, PlaysWithoutContinuousCollisionOnlyWhileShown) {
  // Continuous physics is a setting of the shared world, so the panel must switch it back on when
  // hidden or it would stay off for other play.
  auto* world = engine().GetSystem<engine::PhysicsWorld>();
  EXPECT_FALSE(world->continuousPhysics()) << "a line's hundreds of colliders would each be sub-stepped";
  ui->HideUI(DrawLinePanel::UIName);
  EXPECT_TRUE(world->continuousPhysics()) << "trick play keeps it";
}

}  // namespace
}  // namespace lumatoy::test
