// Trick levels 6 to 30 played from the level select: the way through ends in the next level,
// the obvious wrong move does not.

#include <gtest/gtest.h>

#include <filesystem>

#include "level/game_mgr.h"
#include "walkthrough/support/route.h"

namespace lumatoy::test {
namespace {

using engine::Key;

/// A level solved by running and jumping alone.
struct Course {
  int level;
  std::vector<Leg> solve;  ///< reaches the next level
  std::vector<Leg> wrong;  ///< the obvious wrong move: stays on the level
  const char* wrongMove;
};

void PrintTo(const Course& course, std::ostream* out) { *out << "level " << course.level; }

bool HasLevelContent(int level) {
  return std::filesystem::exists(std::string(LUMATOY_CONTENT_DIR) + "/DownLoad/AssetBundles/Prefabs/Level/main_level_" +
                                 std::to_string(level) + ".bytes");
}

/// After a level is won: the next one plays, or (while it has no content yet) the pop-up that
/// says so is the only error.
void ExpectNextLevelEntered(GameRunner& runner, int level) {
  runner.Frames(2);
  if (HasLevelContent(level + 1))
    EXPECT_TRUE(runner.errors().empty()) << runner.errors().front();
  else
    EXPECT_TRUE(runner.PanelShown("LevelPanel"));
}

class CourseWalkthrough : public ::testing::TestWithParam<Course> {
 protected:
  GameRunner runner;
};

TEST_P(CourseWalkthrough, TheWayThroughEndsInTheNextLevel) {
  const Course& course = GetParam();
  EnterLevel(runner, course.level);
  ASSERT_EQ(runner.game().m_CurLevel, course.level);
  EXPECT_EQ(FollowRoute(runner, course.solve), course.level + 1)
      << "hero at " << runner.heroPos().x << "," << runner.heroPos().y;
  ExpectNextLevelEntered(runner, course.level);
}

TEST_P(CourseWalkthrough, TheObviousWrongMoveDoesNotWin) {
  const Course& course = GetParam();
  SCOPED_TRACE(course.wrongMove);
  EnterLevel(runner, course.level);
  EXPECT_EQ(FollowRoute(runner, course.wrong), course.level);
  EXPECT_EQ(runner.game().m_MaxLevel, course.level);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, CourseWalkthrough,
    ::testing::Values(
        Course{7, {{Key::D, NAN, {{650}, {925}, {1290}}}}, {{Key::D, NAN, {}, 4}}, "walking into the spikes"},
        Course{9, {{Key::A, NAN, {}, 0.7f}, {Key::A, 170, {{330}}}, {Key::D, NAN, {}, 1.2f}, {Key::D, NAN, {{520}, {760}, {1170}}}}, {{Key::D, NAN, {{520}, {760}, {1170}}, 6}},
               "going forward to the locked door"},
        Course{10, {{Key::D, NAN, {{500}, {800}, {1160}, {1520}}}}, {{Key::D, NAN, {}, 5}}, "running along the floor"},
        Course{17, {{Key::D, NAN, {{400}, {560}, {700}, {900}}}}, {{Key::D, NAN, {}, 4}}, "walking straight to the door"},
        Course{25, {{Key::D, 1150, {{420}, {560}}}, {Key::A, 1000, {{1160}}}, {Key::D, NAN, {{990}}}}, {{Key::D, NAN, {{420}, {560}, {930}}, 6}},
               "jumping over the pit"},
        Course{27, {{Key::D, NAN, {{760}, {930}}}}, {{Key::D, NAN, {{760}}, 5}}, "the short way under the roof"},
        Course{28, {{Key::D, NAN, {{440}}}}, {{Key::D, NAN, {}, 5}}, "walking off the cliff"}),
    [](const ::testing::TestParamInfo<Course>& info) { return "Level" + std::to_string(info.param.level); });

constexpr const char* kGamePanel = "Canvas/Panels/GamePanel/";
constexpr const char* kStopCard = "Canvas/Panels/StopPanel/Card/";

class TrickWalkthrough : public ::testing::Test {
 protected:
  void TapLevelObject(const std::string& path) {
    if (engine::GameObject* object = LevelObject(runner, path)) runner.Tap(ScreenCenter(*object));
  }
  GameRunner runner;
};

TEST_F(TrickWalkthrough, Level8OpensOnceTheScreenIsLeftAloneForFiveSeconds) {
  EnterLevel(runner, 8);
  runner.Wait(5.2f);
  EXPECT_EQ(FollowRoute(runner, {{Key::D, NAN, {{680}}}}), 9);
  ExpectNextLevelEntered(runner, 8);
}

TEST_F(TrickWalkthrough, Level8TappingTheDoorKeepsItShut) {
  EnterLevel(runner, 8);
  for (int i = 0; i < 6; ++i) {
    TapLevelObject("Door/Door");
    runner.Wait(1);
  }
  EXPECT_EQ(FollowRoute(runner, {{Key::D, NAN, {{680}}, 3}}), 8);
}

TEST_F(TrickWalkthrough, Level12OpensWithATapOnTheDoor) {
  EnterLevel(runner, 12);
  EXPECT_EQ(FollowRoute(runner, {{Key::D, NAN, {}, 5}}), 12) << "walking into the shut door";
  TapLevelObject("Door/Door");
  engine::GameObject* doorway = LevelObject(runner, "Ground/Doorway");
  ASSERT_NE(doorway, nullptr);
  EXPECT_TRUE(doorway->activeInHierarchy()) << "the open doorway shows where the door stood";
  EXPECT_EQ(FollowRoute(runner, {{Key::D, NAN, {}}}), 13);
  ExpectNextLevelEntered(runner, 12);
}

const std::vector<Leg> kLevel19Route = {{Key::D, NAN, {{880}, {1030}}}};

TEST_F(TrickWalkthrough, Level19OpensWhenTheMusicIsSwitchedOffInThePausePanel) {
  EnterLevel(runner, 19);
  runner.Click(std::string(kGamePanel) + "btn_Stop");
  ASSERT_TRUE(runner.WaitUntil([&] { return runner.PanelShown("StopPanel"); }, 1));
  runner.Click(std::string(kStopCard) + "btn_Audio");
  runner.Click(std::string(kStopCard) + "btn_Resume");
  ASSERT_TRUE(runner.WaitUntil([&] { return !runner.PanelShown("StopPanel"); }, 1));
  runner.Wait(0.3f);
  EXPECT_EQ(FollowRoute(runner, kLevel19Route), 20);
  ExpectNextLevelEntered(runner, 19);
}

TEST_F(TrickWalkthrough, Level19EnteredWithTheMusicOffHasItsDoorOpen) {
  EnterLevel(runner, 19);
  runner.Click(std::string(kGamePanel) + "btn_Stop");
  ASSERT_TRUE(runner.WaitUntil([&] { return runner.PanelShown("StopPanel"); }, 1));
  runner.Click(std::string(kStopCard) + "btn_Audio");
  runner.Click(std::string(kStopCard) + "btn_Home");
  ASSERT_TRUE(runner.WaitUntil([&] { return runner.PanelShown("MainPanel"); }, 1));
  runner.Click("Canvas/Panels/MainPanel/Btn/btn_Main");
  ASSERT_TRUE(runner.WaitUntil([&] { return runner.PanelShown("LevelPanel"); }, 1));
  runner.Click("Canvas/Panels/LevelPanel/Grid/Item8/Btn");
  runner.Wait(0.5f);
  ASSERT_EQ(runner.game().m_CurLevel, 19);
  EXPECT_FALSE(runner.game().m_OpenDoor) << "the level took the flag";
  EXPECT_EQ(FollowRoute(runner, kLevel19Route), 20);
}

TEST_F(TrickWalkthrough, Level19PausingWithTheMusicOnKeepsTheDoorShut) {
  EnterLevel(runner, 19);
  runner.Click(std::string(kGamePanel) + "btn_Stop");
  ASSERT_TRUE(runner.WaitUntil([&] { return runner.PanelShown("StopPanel"); }, 1));
  runner.Click(std::string(kStopCard) + "btn_Resume");
  runner.Wait(0.3f);
  EXPECT_EQ(FollowRoute(runner, {{Key::D, NAN, {{880}, {1030}}, 6}}), 19);
}

TEST_F(TrickWalkthrough, Level20DoorDraggedOutOfTheGatewayLetsTheHeroThrough) {
  EnterLevel(runner, 20);
  engine::GameObject* door = LevelObject(runner, "Door/Door");
  ASSERT_NE(door, nullptr);
  engine::Vec2 from = ScreenCenter(*door);
  Drag(runner, from, from + engine::Vec2{40, 40});
  EXPECT_EQ(FollowRoute(runner, {{Key::D, NAN, {}, 5}}), 20) << "a drag that stops short leaves the gateway shut";
  from = ScreenCenter(*door);
  Drag(runner, from, from + engine::Vec2{-420, 360});
  EXPECT_EQ(FollowRoute(runner, {{Key::D, NAN, {}}}), 21);
  ExpectNextLevelEntered(runner, 20);
}

const std::vector<Leg> kLevel24Route = {{Key::D, NAN, {{640}}}};

TEST_F(TrickWalkthrough, Level24ResetTakesTheCageAway) {
  EnterLevel(runner, 24);
  EXPECT_EQ(FollowRoute(runner, {{Key::D, NAN, {{640}}, 5}}), 24) << "walking to the cage";
  runner.Click(std::string(kGamePanel) + "btn_Reset");
  runner.Wait(0.6f);
  EXPECT_EQ(runner.game().m_CurLevel, 24);
  EXPECT_EQ(FollowRoute(runner, kLevel24Route), 25);
  ExpectNextLevelEntered(runner, 24);
}

}  // namespace
}  // namespace lumatoy::test
