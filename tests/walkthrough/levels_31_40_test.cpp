// Trick levels 31 to 40 played from the level select by the input a player gives; each way
// through ends in the next level, the obvious wrong move does not.

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "engine/platform/scripted_device.h"
#include "level/game_mgr.h"
#include "walkthrough/support/later_play.h"

namespace lumatoy::test {
namespace {

using engine::Key;

class Tricks31To40 : public ::testing::Test {
 protected:
  GameMgr& game() { return runner.game(); }
  bool Shown(const std::string& inLevel) { return runner.IsShown(LevelPath(inLevel)); }
  bool DoorShown() { return Shown("Door"); }
  /// The first shown object directly under `group` whose name starts with `name`, as a path.
  std::string ShownChild(const std::string& group, const std::string& name) {
    engine::GameObject* parent = runner.Find(LevelPath(group));
    if (!parent) return "";
    for (auto& child : parent->children())
      if (child->activeInHierarchy() && child->name().rfind(name, 0) == 0) return child->Path();
    return "";
  }
  int LooseTilesShown() {
    int shown = 0;
    for (auto& tile : runner.Find(LevelPath("Ground"))->children())
      if (tile->name() == "LooseTile" && tile->activeSelf()) ++shown;
    return shown;
  }
  GameRunner runner;
};

// ---- 31: do not move ----

TEST_F(Tricks31To40, Level31StandingStillForEightSecondsOpensTheDoor) {
  EnterFromLevelSelect(runner, 31);
  runner.Wait(5.5f);
  ASSERT_TRUE(Shown("Other/Chaser"));
  EXPECT_TRUE(Shown("Other/Perch"));
  EXPECT_TRUE(Shown("Other/Alarm"));
  EXPECT_TRUE(DoorShown());
  runner.Wait(2.5f);
  EXPECT_FALSE(Shown("Other/Chaser"));
  EXPECT_FALSE(DoorShown());
  EXPECT_EQ(Go(runner, Key::D, {}, 6), 32);
}

TEST_F(Tricks31To40, Level31PressingAnOnScreenControlKeepsTheDoorShut) {
  EnterFromLevelSelect(runner, 31);
  runner.Wait(1);
  HoldControl(runner, "btn_Right", 0.2f);
  runner.Wait(9);
  EXPECT_FALSE(Shown("Other/Chaser"));
  EXPECT_TRUE(DoorShown());
  EXPECT_EQ(Go(runner, Key::D, {}, 5), 31);
}

// ---- 32: the key caught three times, then a pause ----

// The one-cell gap in the floor between the start and the key, and the doorstep under the far door.
const std::vector<Jump> kOverTheGap = {{815}};
const std::vector<Jump> kBackOverTheGap = {{1000}};
const std::vector<Jump> kOntoTheDoorstep = {{1480}};

TEST_F(Tricks31To40, Level32TheThirdCatchAndAPauseOpenTheDoor) {
  EnterFromLevelSelect(runner, 32);
  auto keyX = [&] { return CentreOf(runner, LevelPath("Key/Key")).x; };
  const float home = keyX();
  // Each catch is a jump over the gap, right, left and right again.
  ASSERT_TRUE(WalkUntil(runner, Key::D, kOverTheGap, [&] { return keyX() < home - 200; }, 5))
      << "the key never ran";
  ASSERT_TRUE(WalkUntil(runner, Key::A, kBackOverTheGap, [&] { return keyX() > home - 50; }, 5))
      << "the key never went home";
  ASSERT_TRUE(WalkUntil(runner, Key::D, kOverTheGap, [&] { return !Shown("Key/Key"); }, 5))
      << "the third catch did not take it";
  EXPECT_TRUE(DoorShown());
  ASSERT_TRUE(OpenPause(runner));
  ASSERT_TRUE(ClosePause(runner));
  EXPECT_FALSE(DoorShown());
  EXPECT_EQ(Go(runner, Key::D, kOntoTheDoorstep, 6), 33)
      << "hero at " << runner.heroPos().x << "," << runner.heroPos().y;
}

TEST_F(Tricks31To40, Level32ThreeCatchesWithoutAPauseLeaveTheDoorShut) {
  EnterFromLevelSelect(runner, 32);
  auto keyX = [&] { return CentreOf(runner, LevelPath("Key/Key")).x; };
  const float home = keyX();
  ASSERT_TRUE(WalkUntil(runner, Key::D, kOverTheGap, [&] { return keyX() < home - 200; }, 5));
  ASSERT_TRUE(WalkUntil(runner, Key::A, kBackOverTheGap, [&] { return keyX() > home - 50; }, 5));
  ASSERT_TRUE(WalkUntil(runner, Key::D, kOverTheGap, [&] { return !Shown("Key/Key"); }, 5));
  EXPECT_EQ(Go(runner, Key::D, kOntoTheDoorstep, 5), 32);
  EXPECT_TRUE(DoorShown());
}

// ---- 33: the code read from the sentence ----

TEST_F(Tricks31To40, Level33StandingInTheSentenceShowsTheCodeThatOpensTheLock) {
  EnterFromLevelSelect(runner, 33);
  ASSERT_TRUE(WalkTo(runner, Key::D, 1200, {{430}, {550}, {670}, {790}, {905}}));
  runner.Wait(0.3f);
  auto* text = runner.Find(LevelPath("Text/Corner/CodeTip"))->GetComponent<engine::Text>();
  std::string shown = text->text();
  ASSERT_EQ(shown.rfind("The code is in    ", 0), 0u) << shown;
  // The three digits stand where the hidden corner was named.
  std::vector<int> digits;
  for (char c : shown)
    if (c >= '0' && c <= '9') digits.push_back(c - '0');
  ASSERT_EQ(digits.size(), 3u) << shown;
  DialLock(runner, digits);
  EXPECT_FALSE(DoorShown());
  // Off the end of the ledge the hero lands past the doorway and walks back into it.
  ASSERT_TRUE(WalkUntil(runner, Key::D, {}, [&] { return runner.heroPos().y < 200; }, 4));
  EXPECT_EQ(Go(runner, Key::A, {}, 4), 34) << "hero at " << runner.heroPos().x << "," << runner.heroPos().y;
}

TEST_F(Tricks31To40, Level33TheHiddenCornerPastTheLeftEdgeHoldsOnlyASign) {
  EnterFromLevelSelect(runner, 33);
  ASSERT_TRUE(WalkUntil(runner, Key::A, {}, [&] { return runner.heroPos().x > 1000; }, 4)) << "the level did not scroll";
  runner.Wait(0.3f);
  engine::Vec2 sign = CentreOf(runner, LevelPath("Text/NothingHereTip"));
  EXPECT_GT(sign.x, 0);
  EXPECT_LT(sign.x, 1920);
  EXPECT_EQ(Go(runner, Key::A, {}, 3), 33);
  EXPECT_TRUE(DoorShown());
}

// ---- 34: a wall that is not all there ----

TEST_F(Tricks31To40, Level34WalkingIntoTheWallGoesThroughItsLowestBricks) {
  EnterFromLevelSelect(runner, 34);
  EXPECT_EQ(Go(runner, Key::D, {}, 6), 35);
}

TEST_F(Tricks31To40, Level34JumpingAtTheWallMeetsItsSolidUpperBricks) {
  EnterFromLevelSelect(runner, 34);
  ASSERT_TRUE(WalkTo(runner, Key::D, 1040));
  float y = runner.heroPos().y;
  runner.PressKey(Key::W);
  runner.Wait(0.3f);
  EXPECT_LT(runner.heroPos().y, y + 120);  // the bricks above stop the jump
  EXPECT_EQ(Go(runner, Key::A, {}, 3), 34);
}

// ---- 35: the sentence is the way out ----

TEST_F(Tricks31To40, Level35ThePlankSlidUnderTheWordExitLetsTheHeroJumpIntoIt) {
  EnterFromLevelSelect(runner, 35);
  engine::Vec2 plank = CentreOf(runner, LevelPath("Other/Plank"));
  float word = CentreOf(runner, LevelPath("Text/ExitTip")).x + 340;
  DragFinger(runner, plank, {word, plank.y}, 30);
  EXPECT_NEAR(CentreOf(runner, LevelPath("Other/Plank")).x, word, 5);
  // Onto the two crates, down to the floor, onto the plank and up into the word.
  EXPECT_EQ(Go(runner, Key::D, {{400}, {word - 190}, {word - 40}}, 6), 36)
      << "hero at " << runner.heroPos().x << "," << runner.heroPos().y;
}

TEST_F(Tricks31To40, Level35TheLockedDoorAndJumpsFromTheFloorGoNowhere) {
  EnterFromLevelSelect(runner, 35);
  float word = CentreOf(runner, LevelPath("Text/ExitTip")).x + 340;
  EXPECT_EQ(Go(runner, Key::D, {{400}, {word - 60}}, 5), 35);
}

// ---- 36: the floor gives way to the screen below ----

TEST_F(Tricks31To40, Level36TheKeyCaughtTwiceAndAJumpOnTheLooseTilesDropTheHeroToTheDoor) {
  EnterFromLevelSelect(runner, 36);
  auto keyX = [&] { return CentreOf(runner, LevelPath("Key/Key")).x; };
  const float home = keyX();
  ASSERT_TRUE(WalkUntil(runner, Key::D, {}, [&] { return keyX() < home - 300; }, 5)) << "the key never hopped";
  ASSERT_TRUE(WalkUntil(runner, Key::A, {{keyX() + 100}}, [&] { return !Shown("Key/Key"); }, 5));
  ASSERT_TRUE(WalkTo(runner, Key::D, 1140));  // over the middle loose tile
  runner.PressKey(Key::W);
  runner.Wait(3);
  EXPECT_EQ(LooseTilesShown(), 2);
  EXPECT_GT(runner.heroPos().y, 0);  // the level scrolled up with the fall: the hero is on the screen
  EXPECT_EQ(Go(runner, Key::D, {}, 6), 37) << "hero at " << runner.heroPos().x << "," << runner.heroPos().y;
}

TEST_F(Tricks31To40, Level36JumpingOnTheLooseTilesBeforeTheKeyIsCaughtHolds) {
  EnterFromLevelSelect(runner, 36);
  ASSERT_TRUE(WalkTo(runner, Key::D, 1140));
  runner.PressKey(Key::W);
  runner.Wait(1.5f);
  EXPECT_EQ(LooseTilesShown(), 3);
  EXPECT_EQ(Go(runner, Key::A, {}, 3), 36);
}

// ---- 37: the steps come when the hero is far right ----

TEST_F(Tricks31To40, Level37GoingFarRightBringsTheStepsToTheDoor) {
  EnterFromLevelSelect(runner, 37);
  EXPECT_FALSE(Shown("Ground/Steps"));
  ASSERT_TRUE(WalkTo(runner, Key::D, 1420));
  EXPECT_TRUE(Shown("Ground/Steps"));
  EXPECT_EQ(Go(runner, Key::A, {{1150}, {1030}, {910}}, 6), 38)
      << "hero at " << runner.heroPos().x << "," << runner.heroPos().y;
}

TEST_F(Tricks31To40, Level37JumpingUnderTheLedgeDoesNotReachIt) {
  EnterFromLevelSelect(runner, 37);
  EXPECT_EQ(Go(runner, Key::D, {{450}, {500}}, 1.5f), 37);
  EXPECT_FALSE(Shown("Ground/Steps"));
}

// ---- 38: the hero walks while paused ----

/// The blade's turn, folded into one quarter (its four arms look the same every 90 degrees).
float BladeQuarter(GameRunner& runner) {
  float z = std::fmod(runner.Find(LevelPath("Other/Blade"))->transform().localEulerAngles().z, 90.0f);
  return z < 0 ? z + 90 : z;
}

TEST_F(Tricks31To40, Level38PausedWhenTheArmsAreSlantedTheHeroWalksUnderTheBlade) {
  EnterFromLevelSelect(runner, 38);
  ASSERT_TRUE(WalkTo(runner, Key::D, 1280, {{560}, {680}}));
  // Pause, look at the blade, and resume to try again until its arms stand slanted.
  bool slanted = false;
  for (int tries = 0; tries < 12 && !slanted; ++tries) {
    ASSERT_TRUE(OpenPause(runner));
    float quarter = BladeQuarter(runner);
    slanted = quarter > 36 && quarter < 54;
    if (!slanted) {
      ClosePause(runner);
      runner.Wait(0.15f);
    }
  }
  ASSERT_TRUE(slanted);
  runner.Wait(0.5f);
  EXPECT_TRUE(runner.PanelShown("StopPanel"));
  EXPECT_EQ(Go(runner, Key::D, {}, 4), 39) << "hero at " << runner.heroPos().x << "," << runner.heroPos().y;
}

TEST_F(Tricks31To40, Level38RunningAtTheSpinningBladeResetsTheLevel) {
  EnterFromLevelSelect(runner, 38);
  ASSERT_TRUE(WalkTo(runner, Key::D, 1280, {{560}, {680}}));
  float before = runner.heroPos().x;
  EXPECT_EQ(Go(runner, Key::D, {}, 1.2f), 38);
  EXPECT_LT(runner.heroPos().x, before);  // thrown back to the start
}

// ---- 39: hold the door ----

TEST_F(Tricks31To40, Level39HoldingTheDoorBringsOutTheButtonThatOpensIt) {
  EnterFromLevelSelect(runner, 39);
  runner.Hold(LevelPath("Door/Door"), 2.1f);
  std::string button = ShownChild("Other", "SecretButton");
  ASSERT_FALSE(button.empty());
  EXPECT_TRUE(DoorShown());
  runner.Click(button);
  EXPECT_FALSE(DoorShown());
  EXPECT_EQ(Go(runner, Key::D, {{760}, {1240}}, 6), 40);
}

TEST_F(Tricks31To40, Level39TappingTheDoorOrAShortHoldDoesNothing) {
  EnterFromLevelSelect(runner, 39);
  for (int i = 0; i < 3; ++i) runner.Click(LevelPath("Door/Door"));
  runner.Hold(LevelPath("Door/Door"), 1.5f);
  EXPECT_TRUE(ShownChild("Other", "SecretButton").empty());
  EXPECT_EQ(Go(runner, Key::D, {{760}, {1240}}, 5), 39);
}

// ---- 40: asking for level 1 ----

TEST_F(Tricks31To40, Level40AskedForAsLevelOneLosesItsCage) {
  EnterFromLevelSelect(runner, 1, 40);  // the first row of the first page
  ASSERT_EQ(game().m_CurLevel, 40);
  EXPECT_FALSE(Shown("Ground/Cage0") || Shown("Ground/Cage5"));
  EXPECT_FALSE(game().m_OpenDoor);  // the level took the flag
  EXPECT_EQ(Go(runner, Key::D, {}, 6), 41);
}

TEST_F(Tricks31To40, Level40EnteredFromItsOwnRowKeepsTheCage) {
  EnterFromLevelSelect(runner, 40);
  ASSERT_EQ(game().m_CurLevel, 40);
  EXPECT_TRUE(Shown("Ground/Cage0") || Shown("Ground/Cage5"));
  EXPECT_EQ(Go(runner, Key::D, {{1100}}, 5), 40);
}

}  // namespace
}  // namespace lumatoy::test
