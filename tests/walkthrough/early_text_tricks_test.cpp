// Trick levels 6, 11, 13, 15, 18 and 23, whose riddle is a piece of text: dragged, jumped into,
// read, counted up by the on-screen controls, turned, held.

#include <gtest/gtest.h>

#include <map>

#include "engine/input/input.h"
#include "engine/physics/box_collider2d.h"
#include "engine/ui/text.h"
#include "level/game_mgr.h"
#include "walkthrough/support/trick_play.h"

namespace lumatoy::test {
namespace {

using engine::Key;

// Both attempts of the level 6 test follow this one route, so the place where the words were
// dropped is the difference that decides between staying on 6 and reaching 7.
const std::vector<Leg> kLevel6Route = {{Key::D, NAN, {{350}, {640}}}};

TEST_F(TrickWalkthrough, Level6WordsDraggedBeforeTheBlockBecomeAStep) {
  EnterLevel(runner, 6);
  engine::GameObject* words = LevelObject(runner, "Text/HighTip");
  ASSERT_NE(words, nullptr);
  Drag(runner, ScreenCenter(*words), ScreenCenter(*words) + engine::Vec2{120, -60});
  EXPECT_EQ(FollowRoute(runner, kLevel6Route), 6)
      << "a drag that stops short leaves the block out of reach";
  EnterLevel(runner, 6);
  words = LevelObject(runner, "Text/HighTip");
  ASSERT_NE(words, nullptr);
  Drag(runner, ScreenCenter(*words), {590, 200});
  EXPECT_EQ(FollowRoute(runner, kLevel6Route), 7);
  ExpectNextLevelEntered(runner, 6);
}

/// Runs right and jumps just before the word the sentence's trigger box covers.
std::vector<Leg> JumpIntoTheWord(GameRunner& runner) {
  engine::GameObject* sentence = LevelObject(runner, "Text/KeyWord");
  auto* box = sentence ? sentence->GetComponent<engine::BoxCollider2D>() : nullptr;
  // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and cannot
  // stand in a function that returns a vector. Without the box the test is marked failed and goes
  // on with `word` at 0.
  EXPECT_NE(box, nullptr);
  // The middle of the box is the target and the jump starts 50 units before it: a box with x 900
  // and width 100 gives 950, so the hero jumps at 900.
  float word = box ? box->bounds().x + box->bounds().width / 2 : 0;
  return {{Key::D, NAN, {{word - 50}}}};
}

TEST_F(TrickWalkthrough, Level11JumpingIntoTheWordForKeyOpensTheDoor) {
  EnterLevel(runner, 11);
  EXPECT_EQ(FollowRoute(runner, {{Key::D, NAN, {{400}}, 5}}), 11) << "jumping into the first words";
  EnterLevel(runner, 11);
  EXPECT_EQ(FollowRoute(runner, JumpIntoTheWord(runner)), 12);
  ExpectNextLevelEntered(runner, 11);
}

// Of the three numbers the middle one counts presses of the right control and the last one presses
// of jump: one of each turns 2=0=1 into 2=1=2.
std::string CountText(GameRunner& runner) { return LevelText(runner, "Text/Count"); }

/// Holds the on-screen right control (finger 0), pressing jump (finger 1) once the hero passes
/// `jumpX`, until the level changes or `seconds` pass.
int RunRightOnScreen(GameRunner& runner, float jumpX, float seconds) {
  const std::string controls = std::string(kGamePanel);
  const int start = runner.game().m_CurLevel;
  runner.Press(controls + "btn_Right", 0);
  bool jumped = false;
  for (int frame = 0; frame < seconds * 60 && runner.game().m_CurLevel == start; ++frame) {
    // The latch keeps it to one press of jump per run. The hero stays beyond `jumpX` for many
    // frames, and each further press would change the count that level 15 is about.
    if (!jumped && runner.heroPos().x >= jumpX) {
      runner.Press(controls + "btn_Jump", 1);
      runner.Lift(1);
      jumped = true;
    }
    runner.Frames(1);
  }
  runner.Lift(0);
  return runner.game().m_CurLevel;
}

TEST_F(TrickWalkthrough, Level15OnScreenControlsCountUpTheNumbers) {
  EnterLevel(runner, 15);
  ASSERT_EQ(CountText(runner), "2=0=1");
  runner.HoldKey(Key::D, 0.3f);
  runner.PressKey(Key::W);
  EXPECT_EQ(CountText(runner), "2=0=1") << "the keyboard counts nothing";
  EXPECT_EQ(RunRightOnScreen(runner, 880, 5), 15) << "running and jumping at once";
  EXPECT_EQ(CountText(runner), "2=1=2");

  EnterLevel(runner, 15);
  // A single extra tap makes up the difference: it gives 2=1=1, and the run's own press of right
  // and its one jump then make all three numbers 2.
  runner.Click(std::string(kGamePanel) + "btn_Right");
  EXPECT_EQ(CountText(runner), "2=1=1");
  EXPECT_EQ(RunRightOnScreen(runner, 880, 8), 16);
  ExpectNextLevelEntered(runner, 15);
}

/// Drags sideways just below the sentence's centre, a little each frame, until the sentence
/// has turned to `degrees` (a player watches it turn), then lets go.
void TurnSentenceTo(GameRunner& runner, float degrees) {
  engine::GameObject* sentence = LevelObject(runner, "Text/TurnTip");
  ASSERT_NE(sentence, nullptr);
  engine::Input& input = runner.input();
  engine::Vec2 point = ScreenCenter(*sentence) + engine::Vec2{-200, -10};
  input.TouchDown(0, point);
  runner.Frames(1);
  for (int step = 0; step < 400; ++step) {
    // Brings the angle into 0 to 360 before it is compared: -90 becomes 270 and 370 becomes 10.
    float z = std::fmod(sentence->transform().localEulerAngles().z + 360.0f, 360.0f);
    // The first eleven steps move the finger whatever the angle is. After that the turn ends
    // within 4 degrees of the target, so 180 accepts 177 or 183. The difference does not wrap at
    // 360, so targets should keep clear of that seam, as 90 and 180 do.
    if (step > 10 && std::fabs(z - degrees) < 4) break;
    point.x += 1;
    input.TouchMove(0, point);
    runner.Frames(1);
  }
  input.TouchUp(0, point);
  runner.Frames(2);
}

TEST_F(TrickWalkthrough, Level18SentenceLeftUpsideDownOpensTheDoor) {
  const std::vector<Leg> route = {{Key::D, NAN, {{1100}, {1280}}, 6}};
  EnterLevel(runner, 18);
  TurnSentenceTo(runner, 90);
  EXPECT_EQ(FollowRoute(runner, route), 18) << "a quarter turn";
  // Shows that the quarter turn failed at the shut door: a hero stuck earlier on the route would
  // also leave the level at 18.
  EXPECT_GT(runner.heroPos().x, 1600) << "the hero stands at the door";
  EnterLevel(runner, 18);
  TurnSentenceTo(runner, 180);
  EXPECT_EQ(FollowRoute(runner, route), 19);
  ExpectNextLevelEntered(runner, 18);
}

// Returns the first visible direct child of the text group with "SecretButton" somewhere in its
// name. Null means that the group is missing or that no such child is shown yet.
engine::GameObject* ShownSecretButton(GameRunner& runner) {
  engine::GameObject* group = LevelObject(runner, "Text");
  if (!group) return nullptr;
  for (size_t i = 0; i < group->childCount(); ++i) {
    engine::GameObject* child = group->GetChild(i);
    if (child->activeInHierarchy() && child->name().find("SecretButton") != std::string::npos)
      return child;
  }
  return nullptr;
}

TEST_F(TrickWalkthrough, Level23HoldingTheSentenceBringsOutTheButton) {
  const std::vector<Leg> route = {{Key::D, NAN, {{1000}, {1120}}, 6}};
  EnterLevel(runner, 23);
  // The two holds, 1.5 s and 2.2 s, enclose the time the level asks for. Moving that time outside
  // this span breaks one half of the test.
  HoldLevelObject(runner, "Text/HoldTip", 1.5f);
  EXPECT_EQ(ShownSecretButton(runner), nullptr) << "a hold of 1.5 s";
  EXPECT_EQ(FollowRoute(runner, route), 23);
  EnterLevel(runner, 23);
  HoldLevelObject(runner, "Text/HoldTip", 2.2f);
  engine::GameObject* button = ShownSecretButton(runner);
  ASSERT_NE(button, nullptr);
  runner.Tap(ScreenCenter(*button));
  EXPECT_EQ(FollowRoute(runner, route), 24);
  ExpectNextLevelEntered(runner, 23);
}

std::vector<std::string> SplitAtTwoSpaces(const std::string& text) {
  std::vector<std::string> pieces;
  for (size_t start = 0;;) {
    size_t end = text.find("  ", start);
    // On the last piece `end` is npos, and substr cuts the huge count down to the rest of the
    // text. "ab  c" gives "ab" from 0, then "c" from 4; an empty text gives one empty piece.
    pieces.push_back(text.substr(start, end - start));
    if (end == std::string::npos) return pieces;
    start = end + 2;
  }
}

/// The wheels of the level's number lock, left to right.
std::vector<engine::GameObject*> LockWheels(GameRunner& runner) {
  std::vector<engine::GameObject*> wheels;
  engine::GameObject* lock = LevelObject(runner, "Other/Lock");
  for (size_t i = 0; lock && i < lock->childCount(); ++i)
    if (lock->GetChild(i)->activeInHierarchy()) wheels.push_back(lock->GetChild(i));
  return wheels;
}

const std::vector<Jump> kOverThePlinth = {{490}};

TEST_F(TrickWalkthrough, Level13WordsOnScreenAndTheListPastTheLeftEdgeGiveTheCode) {
  EnterLevel(runner, 13);
  std::vector<std::string> words = SplitAtTwoSpaces(LevelText(runner, "Text/Words"));
  ASSERT_EQ(words.size(), 3u) << LevelText(runner, "Text/Words");
  std::vector<engine::GameObject*> wheels = LockWheels(runner);
  ASSERT_EQ(wheels.size(), 3u);
  for (engine::GameObject* wheel : wheels) runner.Tap(ScreenCenter(*wheel));
  EXPECT_EQ(FollowRoute(runner, {{Key::D, NAN, kOverThePlinth, 5}}), 13)
      << "the lock set at random";
  EXPECT_GT(runner.heroPos().x, 1300) << "the hero stands at the door";

  EnterLevel(runner, 13);
  words = SplitAtTwoSpaces(LevelText(runner, "Text/Words"));
  ASSERT_EQ(words.size(), 3u);
  FollowRoute(runner, {{Key::A, NAN, {}, 1.0f}});  // out of the left edge: the list comes into view
  engine::GameObject* list = LevelObject(runner, "Text/Numbers");
  ASSERT_NE(list, nullptr);
  float listX = ScreenCenter(*list).x;
  EXPECT_GT(listX, 0);
  EXPECT_LT(listX, 1920);
  std::map<std::string, int> numbers;
  for (const std::string& piece : SplitAtTwoSpaces(LevelText(runner, "Text/Numbers"))) {
    size_t equals = piece.find('=');
    ASSERT_NE(equals, std::string::npos) << piece;
    // An entry such as "7=moon" is stored as moon -> 7, so that a word on the screen leads to its
    // number.
    numbers[piece.substr(equals + 1)] = std::stoi(piece.substr(0, equals));
  }
  FollowRoute(runner, {{Key::D, NAN, {}, 1.2f}});  // back onto the screen of the lock
  wheels = LockWheels(runner);
  ASSERT_EQ(wheels.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    // Must come before the indexing below: operator[] on a map would add a missing word with the
    // number 0, and its wheel would silently get no tap.
    ASSERT_EQ(numbers.count(words[i]), 1u) << words[i];
    for (int tap = 0; tap < numbers[words[i]]; ++tap) runner.Tap(ScreenCenter(*wheels[i]));
  }
  EXPECT_EQ(FollowRoute(runner, {{Key::D, NAN, kOverThePlinth}}), 14);
  ExpectNextLevelEntered(runner, 13);
}

}  // namespace
}  // namespace lumatoy::test
