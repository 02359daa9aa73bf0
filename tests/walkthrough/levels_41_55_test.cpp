// Trick levels 41 to 55 played from the level select by the input a player gives; each way
// through ends in the next level, the obvious wrong move does not.

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/platform/scripted_device.h"
#include "level/game_mgr.h"
#include "level/player_collider.h"
#include "walkthrough/support/later_play.h"

namespace lumatoy::test {
namespace {

using engine::Key;

class Tricks41To55 : public ::testing::Test {
 protected:
  /// The level the game is on after the hero walked with `key` for at most `seconds`.
  int WalkOn(Key key, float seconds = 6) { return WalkUntilLevelChanges(runner, key, seconds); }
  GameMgr& game() { return runner.game(); }
  GameRunner runner;
};

// ---- 41: the loose face of the hill ----

TEST_F(Tricks41To55, Level41WalkingIntoTheHillFromTheRightReachesTheBuriedDoor) {
  EnterFromLevelSelect(runner, 41);
  ASSERT_TRUE(WalkTo(runner, Key::D, 1780, {{650}, {770}, {890}}));
  EXPECT_EQ(Go(runner, Key::A, {}, 5), 42) << "hero at " << runner.heroPos().x << "," << runner.heroPos().y;
}

TEST_F(Tricks41To55, Level41ClimbingOverTheHillFindsNoDoor) {
  EnterFromLevelSelect(runner, 41);
  EXPECT_EQ(Go(runner, Key::D, {{650}, {770}, {890}}, 6), 41);
}

// ---- 42: face down ----

// The block, the floating step and the island with the door.
const std::vector<Jump> kUpToTheIsland = {{650}, {820}, {1150}};

TEST_F(Tricks41To55, Level42LyingThePhoneFaceDownOpensTheDoor) {
  EnterFromLevelSelect(runner, 42);
  runner.device().SetOrientation(engine::DeviceOrientation::FaceDown);
  runner.Wait(0.2f);
  runner.device().SetOrientation(engine::DeviceOrientation::LandscapeLeft);
  runner.Frames(2);
  EXPECT_FALSE(runner.IsShown(LevelPath("Door")));
  EXPECT_EQ(Go(runner, Key::D, kUpToTheIsland, 6), 43)
      << "hero at " << runner.heroPos().x << "," << runner.heroPos().y;
}

TEST_F(Tricks41To55, Level42TappingOrWalkingIntoTheDoorLeavesItShut) {
  EnterFromLevelSelect(runner, 42);
  runner.Click(LevelPath("Door/Door"));
  runner.device().SetOrientation(engine::DeviceOrientation::FaceUp);
  EXPECT_EQ(Go(runner, Key::D, kUpToTheIsland, 5), 42);
  EXPECT_TRUE(runner.IsShown(LevelPath("Door")));
}

// ---- 45: the hint panel does not stop the game ----

TEST_F(Tricks41To55, Level45ClimbsWithTheHintPanelOpenAndSteeredThroughIt) {
  EnterFromLevelSelect(runner, 45);
  runner.Click("Canvas/Panels/GamePanel/btn_Hint");
  ASSERT_TRUE(runner.PanelShown("HintPanel"));
  EXPECT_EQ(runner.engine().time().timeScale(), 1.0f);
  // The on-screen control under the panel still moves the hero: touches pass through.
  float before = runner.heroPos().x;
  HoldControl(runner, "btn_Right", 0.5f);
  EXPECT_GT(runner.heroPos().x, before + 60);
  ASSERT_TRUE(runner.PanelShown("HintPanel"));
  EXPECT_EQ(Go(runner, Key::D, {{640}, {760}, {880}, {1020}}, 8), 46)
      << "hero at " << runner.heroPos().x << "," << runner.heroPos().y;
}

TEST_F(Tricks41To55, Level45StoppingShortOfThePitFallsIntoTheSpikes) {
  EnterFromLevelSelect(runner, 45);
  EXPECT_EQ(Go(runner, Key::D, {{640}, {760}}, 5), 45);
}

// ---- 46: the unseen bridge ----

TEST_F(Tricks41To55, Level46TappingTheGapBringsOutTheBridge) {
  EnterFromLevelSelect(runner, 46);
  for (int column = 7; column <= 11; ++column) runner.Tap({column * 120.0f - 60, 60});
  EXPECT_EQ(Go(runner, Key::D, {}, 8), 47) << "hero at " << runner.heroPos().x << "," << runner.heroPos().y;
}

TEST_F(Tricks41To55, Level46JumpingTheGapFallsIn) {
  EnterFromLevelSelect(runner, 46);
  EXPECT_EQ(Go(runner, Key::D, {{780}}, 4), 46);
}

// ---- 47: the windmill turned back by turning the phone ----

TEST_F(Tricks41To55, Level47TurningThePhoneToItsOtherSideTurnsTheWindmillIntoTheGate) {
  EnterFromLevelSelect(runner, 47, 47, [&] { runner.device().SetOrientation(engine::DeviceOrientation::LandscapeLeft); });
  runner.device().SetOrientation(engine::DeviceOrientation::LandscapeRight);
  runner.Wait(0.5f);
  runner.device().SetOrientation(engine::DeviceOrientation::LandscapeLeft);  // turning back keeps it
  runner.Wait(1);
  EXPECT_FALSE(runner.IsShown(LevelPath("Other/Gate")));
  EXPECT_EQ(Go(runner, Key::D, {{650}, {770}}, 8), 49) << "hero at " << runner.heroPos().x << "," << runner.heroPos().y;
  EXPECT_EQ(game().m_MaxLevel, 49);
}

TEST_F(Tricks41To55, Level47HeldStillOrLaidFlatTheWindmillStopsAcrossTheRoad) {
  for (auto held : {engine::DeviceOrientation::LandscapeLeft, engine::DeviceOrientation::FaceUp}) {
    EnterFromLevelSelect(runner, 47, 47, [&] { runner.device().SetOrientation(engine::DeviceOrientation::LandscapeLeft); });
    runner.device().SetOrientation(held);
    runner.Wait(5);
    EXPECT_TRUE(runner.IsShown(LevelPath("Other/Gate")));
    EXPECT_EQ(Go(runner, Key::D, {{650}, {770}}, 4), 47);
  }
}

// ---- 48: the level that is skipped from 47, chosen in the level select ----

TEST_F(Tricks41To55, Level48IsChosenInTheLevelSelectAndSolvedByClimbingToTheKey) {
  EnterFromLevelSelect(runner, 48, 49);
  ASSERT_EQ(game().m_CurLevel, 48);
  EXPECT_EQ(Go(runner, Key::D, {{420}, {620}, {860}, {1100}, {1340}}, 10), 49)
      << "hero at " << runner.heroPos().x << "," << runner.heroPos().y;
}

TEST_F(Tricks41To55, Level48WalkingOffTheFirstCrateFallsOntoTheSpikes) {
  EnterFromLevelSelect(runner, 48, 49);
  EXPECT_EQ(Go(runner, Key::D, {{420}}, 4), 48);
}

// ---- 49: the hero is dragged ----

TEST_F(Tricks41To55, Level49DraggingTheHeroOntoTheTowerReachesTheDoor) {
  EnterFromLevelSelect(runner, 49);
  DragFinger(runner, runner.heroPos(), {1500, 700}, 30);
  runner.Wait(1);
  EXPECT_EQ(game().m_CurLevel, 50);
}

TEST_F(Tricks41To55, Level49AResetCutsTheDragButANewDragLiftsTheHeroAgain) {
  EnterFromLevelSelect(runner, 49);
  // Dragged into the spikes: the level resets under the finger.
  engine::Input& input = runner.input();
  engine::Vec2 start = runner.heroPos();
  input.TouchDown(0, start);
  runner.Frames(1);
  bool reset = false;
  for (int i = 1; i <= 40 && !reset; ++i) {
    input.TouchMove(0, {start.x + i * 35.0f, start.y});
    runner.Frames(1);
    reset = runner.heroPos().x < start.x + 20 && i > 5;  // put back at the start
  }
  ASSERT_TRUE(reset);
  EXPECT_FALSE(runner.hero()->GetComponent<PlayerCollider>()->m_CanDrag);
  input.TouchMove(0, {1500, 700});
  runner.Frames(2);
  input.TouchUp(0, {1500, 700});
  runner.Wait(0.5f);
  EXPECT_EQ(game().m_CurLevel, 49);
  EXPECT_LT(runner.heroPos().x, 400);  // the cut drag left the hero at the start
  // A fresh drag works again.
  DragFinger(runner, runner.heroPos(), {1500, 700}, 30);
  runner.Wait(1);
  EXPECT_EQ(game().m_CurLevel, 50);
}

TEST_F(Tricks41To55, Level49JumpingAtTheTowerDoesNotClimbIt) {
  EnterFromLevelSelect(runner, 49);
  EXPECT_EQ(Go(runner, Key::D, {{900}}, 5), 49);
}

// ---- 43: the code in the caption ----

TEST_F(Tricks41To55, Level43TheLevelNumberOpensTheLock) {
  EnterFromLevelSelect(runner, 43);
  DialLock(runner, {4, 3});
  EXPECT_FALSE(runner.IsShown(LevelPath("Door")));
  EXPECT_EQ(Go(runner, Key::D, {{1370}}, 8), 44) << "hero at " << runner.heroPos().x << "," << runner.heroPos().y;
}

TEST_F(Tricks41To55, Level43TheDigitsTheOtherWayRoundLeaveItShut) {
  EnterFromLevelSelect(runner, 43);
  DialLock(runner, {3, 4});
  EXPECT_TRUE(runner.IsShown(LevelPath("Door")));
  EXPECT_EQ(Go(runner, Key::D, {{1370}}, 5), 43);
}

// ---- 44: three presses ----

const std::vector<Jump> kOntoTheShelf = {{420}, {560}};

TEST_F(Tricks41To55, Level44TheThirdPressPutsTheKeyWhereTheWordStood) {
  EnterFromLevelSelect(runner, 44);
  const std::string sentence = LevelPath("Text/MouldTip");
  runner.Click(sentence);
  runner.Click(sentence);
  EXPECT_FALSE(runner.IsShown(LevelPath("Key/HiddenKey")));
  runner.Click(sentence);
  ASSERT_TRUE(runner.IsShown(LevelPath("Key/HiddenKey")));
  EXPECT_NEAR(CentreOf(runner, LevelPath("Key/HiddenKey")).x, CentreOf(runner, sentence).x + 155, 1);
  // Onto the crate, up onto the shelf under the sentence, into the key and down to the door.
  EXPECT_EQ(Go(runner, Key::D, kOntoTheShelf, 8), 45)
      << "hero at " << runner.heroPos().x << "," << runner.heroPos().y;
}

TEST_F(Tricks41To55, Level44TwoPressesRevealNothing) {
  EnterFromLevelSelect(runner, 44);
  runner.Click(LevelPath("Text/MouldTip"));
  runner.Click(LevelPath("Text/MouldTip"));
  EXPECT_EQ(Go(runner, Key::D, kOntoTheShelf, 6), 44);
  EXPECT_FALSE(runner.IsShown(LevelPath("Key/HiddenKey")));
}

// ---- 50: the clock lock ----

TEST_F(Tricks41To55, Level50TheClockTimeOpensTheLock) {
  EnterFromLevelSelect(runner, 50);
  engine::LocalDateTime now;
  now.hour = 9;
  now.minute = 5;
  runner.device().SetLocalNow(now);
  runner.Frames(2);
  DialLock(runner, {0, 9, 0, 5});
  EXPECT_FALSE(runner.IsShown(LevelPath("Door")));
  EXPECT_EQ(Go(runner, Key::D, {{410}, {530}, {925}}, 8), 51) << "hero at " << runner.heroPos().x << "," << runner.heroPos().y;
}

TEST_F(Tricks41To55, Level50ADifferentTimeLeavesItShut) {
  EnterFromLevelSelect(runner, 50);
  engine::LocalDateTime now;
  now.hour = 21;
  now.minute = 30;
  runner.device().SetLocalNow(now);
  runner.Frames(2);
  DialLock(runner, {0, 9, 0, 5});
  EXPECT_TRUE(runner.IsShown(LevelPath("Door")));
  EXPECT_EQ(Go(runner, Key::D, {{530}, {650}, {1000}}, 5), 50);
}

// ---- 51: the plank bumped from below ----

TEST_F(Tricks41To55, Level51BumpingThePlankBringsOutTheKey) {
  EnterFromLevelSelect(runner, 51);
  // Onto the platform, a head bump under the plank, a jump for the key beside it.
  EXPECT_EQ(Go(runner, Key::D, {{890}, {1100}, {1330}}, 8), 52)
      << "hero at " << runner.heroPos().x << "," << runner.heroPos().y;
}

TEST_F(Tricks41To55, Level51WalkingUnderThePlankLeavesTheDoorShut) {
  EnterFromLevelSelect(runner, 51);
  EXPECT_EQ(Go(runner, Key::D, {{890}}, 5), 51);
  EXPECT_FALSE(runner.IsShown(LevelPath("Key/HiddenKey")));
}

// ---- 52: the windmill turned back by a tap ----

TEST_F(Tricks41To55, Level52TappingTheWindmillTurnsItBackIntoTheGate) {
  EnterFromLevelSelect(runner, 52);
  runner.Click(LevelPath("Other/Windmill"));
  runner.Wait(1);
  EXPECT_FALSE(runner.IsShown(LevelPath("Other/Gate")));
  EXPECT_TRUE(runner.IsShown(LevelPath("Other/Stone")));
  EXPECT_EQ(Go(runner, Key::D, {{1610}, {1740}}, 8), 53)
      << "hero at " << runner.heroPos().x << "," << runner.heroPos().y;
}

TEST_F(Tricks41To55, Level52LeftAloneOrTappedTwiceTheWindmillStopsAcrossTheRoad) {
  for (int taps : {0, 2}) {
    SCOPED_TRACE(taps);
    EnterFromLevelSelect(runner, 52);
    for (int i = 0; i < taps; ++i) runner.Click(LevelPath("Other/Windmill"));
    runner.Wait(5);
    EXPECT_FALSE(runner.IsShown(LevelPath("Other/Stone")));
    EXPECT_TRUE(runner.IsShown(LevelPath("Other/Gate")));
    EXPECT_EQ(Go(runner, Key::D, {{1000}}, 4), 52);
  }
}

// ---- 53: a word dragged into the door ----

TEST_F(Tricks41To55, Level53TheWordForKeyDraggedIntoTheDoorOpensIt) {
  EnterFromLevelSelect(runner, 53);
  const std::string word = LevelPath("Text/Words/KeyWord");
  // In English the word for key stands at the end of the sentence.
  EXPECT_GT(CentreOf(runner, word).x, CentreOf(runner, LevelPath("Text/Words/Rest")).x);
  DragFinger(runner, CentreOf(runner, word), CentreOf(runner, LevelPath("Door/Door")), 30);
  EXPECT_FALSE(runner.IsShown(word));
  EXPECT_FALSE(runner.IsShown(LevelPath("Door")));
  EXPECT_EQ(Go(runner, Key::D, {{530}}, 6), 54);
}

TEST_F(Tricks41To55, Level53TheWordDroppedBesideTheDoorOpensNothing) {
  EnterFromLevelSelect(runner, 53);
  const std::string word = LevelPath("Text/Words/KeyWord");
  DragFinger(runner, CentreOf(runner, word), {700, 300}, 30);
  EXPECT_TRUE(runner.IsShown(word));
  EXPECT_EQ(Go(runner, Key::D, {{530}}, 5), 53);
}

// ---- 54: a two-second hold ----

TEST_F(Tricks41To55, Level54HoldingTheSentenceBringsTheButtonThatOpensTheDoor) {
  EnterFromLevelSelect(runner, 54);
  const std::string sentence = LevelPath("Text/NoDoorTip");
  runner.Hold(sentence, 2.1f);
  std::string button;
  for (auto& child : runner.Find(sentence)->children())
    if (child->activeInHierarchy()) button = child->Path();
  ASSERT_FALSE(button.empty());
  runner.Click(button);
  EXPECT_FALSE(runner.IsShown(LevelPath("Door")));
  EXPECT_EQ(Go(runner, Key::D, {{1010}}, 6), 55);
}

TEST_F(Tricks41To55, Level54TwoShortHoldsBringNoButton) {
  EnterFromLevelSelect(runner, 54);
  const std::string sentence = LevelPath("Text/NoDoorTip");
  runner.Hold(sentence, 1.5f);
  runner.Hold(sentence, 1.5f);
  for (auto& child : runner.Find(sentence)->children()) EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_EQ(Go(runner, Key::D, {{1010}}, 5), 54);
}

// ---- 55: the countdown ----

TEST_F(Tricks41To55, Level55TheCountdownLeftAloneOpensTheDoor) {
  EnterFromLevelSelect(runner, 55);
  runner.Wait(5.2f);
  EXPECT_FALSE(runner.IsShown(LevelPath("Door")));
  EXPECT_EQ(Go(runner, Key::D, {{530}}, 6), 56);
}

TEST_F(Tricks41To55, Level55ATapFreezesTheCountdownAndTheDoorStaysShut) {
  EnterFromLevelSelect(runner, 55);
  runner.Wait(1.2f);
  runner.Click(LevelPath("Text/Countdown"));
  runner.Wait(6);
  EXPECT_TRUE(runner.IsShown(LevelPath("Door")));
  EXPECT_EQ(Go(runner, Key::D, {{530}}, 5), 55);
}

TEST_F(Tricks41To55, Level55AfterAFreezeTheKeyPastTheLeftEdgeOpensTheDoor) {
  EnterFromLevelSelect(runner, 55);
  runner.Click(LevelPath("Text/Countdown"));
  // Off the left edge the level scrolls one screen and shows the key.
  ASSERT_TRUE(WalkUntil(runner, Key::A, {}, [&] { return runner.heroPos().x > 1500; }, 4))
      << "the level did not scroll; hero at " << runner.heroPos().x;
  ASSERT_TRUE(WalkTo(runner, Key::A, 560, {{700}}, 4));
  runner.Wait(1);
  EXPECT_FALSE(runner.IsShown(LevelPath("Door")));
  // Back right until the level scrolls to the first screen, then up onto the door's plinth.
  ASSERT_TRUE(WalkUntil(runner, Key::D, {}, [&] { return runner.heroPos().x < 400; }, 8))
      << "the level did not scroll back; hero at " << runner.heroPos().x;
  EXPECT_EQ(Go(runner, Key::D, {{530}}, 6), 56);
}

}  // namespace
}  // namespace lumatoy::test
