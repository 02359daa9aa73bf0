// Trick levels 8, 19 and 24, solved outside the level itself: by leaving the screen alone, by
// the music switch of the pause panel, by a reset.

#include <gtest/gtest.h>

#include "level/game_mgr.h"
#include "walkthrough/support/trick_play.h"

namespace lumatoy::test {
namespace {

using engine::Key;

TEST_F(TrickWalkthrough, Level8OpensOnceTheScreenIsLeftAloneForFiveSeconds) {
  EnterLevel(runner, 8);
  // Just over the five seconds, with no input at all before the run starts.
  runner.Wait(5.2f);
  EXPECT_EQ(FollowRoute(runner, {{Key::D, NAN, {{680}}}}), 9);
  ExpectNextLevelEntered(runner, 8);
}

TEST_F(TrickWalkthrough, Level8TappingTheDoorKeepsItShut) {
  EnterLevel(runner, 8);
  // The taps are one second apart and take six seconds in all. The total is long enough to open
  // the door, so the door staying shut shows that the idle time has to be unbroken.
  for (int i = 0; i < 6; ++i) {
    TapLevelObject("Door/Door");
    runner.Wait(1);
  }
  EXPECT_EQ(FollowRoute(runner, {{Key::D, NAN, {{680}}, 3}}), 8);
}

// Shared by the two tests that expect the door to be open. The test with the music left on uses
// the same jumps, so the door alone decides the result.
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

// Here the music is switched off and the level is left through Home, then entered again from the
// level select. The door must be open from the entry on, without a second visit to the pause
// panel.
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
  // The flag is already false although the door is open, so only the run that follows can show
  // that the door was opened.
  EXPECT_FALSE(runner.game().m_OpenDoor) << "the level took the flag";
  EXPECT_EQ(FollowRoute(runner, kLevel19Route), 20);
}

TEST_F(TrickWalkthrough, Level19PausingWithTheMusicOnKeepsTheDoorShut) {
  EnterLevel(runner, 19);
  runner.Click(std::string(kGamePanel) + "btn_Stop");
  ASSERT_TRUE(runner.WaitUntil([&] { return runner.PanelShown("StopPanel"); }, 1));
  // The same steps as the winning test except for the click on btn_Audio, which rules out that
  // pausing alone opens the door.
  runner.Click(std::string(kStopCard) + "btn_Resume");
  runner.Wait(0.3f);
  EXPECT_EQ(FollowRoute(runner, {{Key::D, NAN, {{880}, {1030}}, 6}}), 19);
}

const std::vector<Leg> kLevel24Route = {{Key::D, NAN, {{640}}}};

TEST_F(TrickWalkthrough, Level24ResetTakesTheCageAway) {
  EnterLevel(runner, 24);
  // The first run shows that the cage really blocks the way. After the reset the level number is
  // still 24, and the same jump then wins, so the reset itself made the difference.
  EXPECT_EQ(FollowRoute(runner, {{Key::D, NAN, {{640}}, 5}}), 24) << "walking to the cage";
  runner.Click(std::string(kGamePanel) + "btn_Reset");
  runner.Wait(0.6f);
  EXPECT_EQ(runner.game().m_CurLevel, 24);
  EXPECT_EQ(FollowRoute(runner, kLevel24Route), 25);
  ExpectNextLevelEntered(runner, 24);
}

}  // namespace
}  // namespace lumatoy::test
