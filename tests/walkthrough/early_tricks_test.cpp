// Trick levels 6 to 30 played from the level select: the way through ends in the next level,
// the obvious wrong move does not.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "engine/input/input.h"
#include "engine/physics/box_collider2d.h"
#include "engine/ui/text.h"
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
  // Goes into the failure trace, so a failing wrong-move test says which move unexpectedly won.
  const char* wrongMove;
};

// gtest finds this overload through the namespace of `Course` and uses it to print the parameter,
// in place of a dump of the struct's bytes.
void PrintTo(const Course& course, std::ostream* out) { *out << "level " << course.level; }

// Looks on disk for the level's bundle, so the tests adapt to how many levels have been built.
// After level 30 is won, for example, it asks for main_level_31.bytes.
bool HasLevelContent(int level) {
  return std::filesystem::exists(std::string(LUMATOY_CONTENT_DIR) + "/DownLoad/AssetBundles/Prefabs/Level/main_level_" +
                                 std::to_string(level) + ".bytes");
}

/// After a level is won: the next one plays, or (while it has no content yet) the pop-up that
/// says so is the only error.
void ExpectNextLevelEntered(GameRunner& runner, int level) {
  runner.Frames(2);
  // The streamed `errors().front()` is evaluated only when the expectation fails, that is when the
  // list has an entry, so an empty list is not read. With no content for the next level, the level
  // select must be showing instead.
  if (HasLevelContent(level + 1))
    EXPECT_TRUE(runner.errors().empty()) << runner.errors().front();
  else
    EXPECT_TRUE(runner.PanelShown("LevelPanel"));
}

class CourseWalkthrough : public ::testing::TestWithParam<Course> {
 protected:
  // gtest creates a new fixture object for every test, so each course, and each of its two tests,
  // gets a runner of its own.
  GameRunner runner;
};

TEST_P(CourseWalkthrough, TheWayThroughEndsInTheNextLevel) {
  const Course& course = GetParam();
  EnterLevel(runner, course.level);
  // Stops here if the level was not entered. Otherwise a route run on some other level would be
  // reported as a fault of this course.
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
  // The stored progress must stay put as well: a win that raised the highest level would show
  // here.
  EXPECT_EQ(runner.game().m_MaxLevel, course.level);
}

// Every course runs through both TEST_P bodies. The test names come from the level number and
// gtest wants them unique, so a level can stand in this list once. In level 9 both routes end with
// the jumps at 520, 760 and 1170; what wins is the trip to the left beforehand.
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

// Ends in a slash, as does the next one, because callers append the bare name of a button.
constexpr const char* kGamePanel = "Canvas/Panels/GamePanel/";
constexpr const char* kStopCard = "Canvas/Panels/StopPanel/Card/";

class TrickWalkthrough : public ::testing::Test {
 protected:
  // If the object is missing, nothing is tapped and nothing is reported here; the expectation
  // after the call has to notice it.
  void TapLevelObject(const std::string& path) {
    if (engine::GameObject* object = LevelObject(runner, path)) runner.Tap(ScreenCenter(*object));
  }
  GameRunner runner;
};

TEST_F(TrickWalkthrough, Level8OpensOnceTheScreenIsLeftAloneForFiveSeconds) {
  EnterLevel(runner, 8);
  // Waits a little beyond the five seconds before any key goes down, since input during the wait
  // is what the level watches for.
  runner.Wait(5.2f);
  EXPECT_EQ(FollowRoute(runner, {{Key::D, NAN, {{680}}}}), 9);
  ExpectNextLevelEntered(runner, 8);
}

TEST_F(TrickWalkthrough, Level8TappingTheDoorKeepsItShut) {
  EnterLevel(runner, 8);
  // More than five seconds pass in all, yet the taps are one second apart, so no untouched stretch
  // gets that long. The short limit on the run that follows serves the same end.
  for (int i = 0; i < 6; ++i) {
    TapLevelObject("Door/Door");
    runner.Wait(1);
  }
  EXPECT_EQ(FollowRoute(runner, {{Key::D, NAN, {{680}}, 3}}), 8);
}

TEST_F(TrickWalkthrough, Level12OpensWithATapOnTheDoor) {
  EnterLevel(runner, 12);
  // This run also brings the hero up to the door, so after the tap the winning route is a plain
  // walk to the right.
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
  // The panel has to be showing before its buttons can be clicked. ASSERT ends the test if it does
  // not open in time, as the clicks that follow would mean nothing.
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
  // Leaves through the main menu instead of resuming, so level 19 is entered afresh with the music
  // already off. This covers the check made on entry, where the test above covers switching it off
  // during play.
  runner.Click(std::string(kStopCard) + "btn_Home");
  ASSERT_TRUE(runner.WaitUntil([&] { return runner.PanelShown("MainPanel"); }, 1));
  runner.Click("Canvas/Panels/MainPanel/Btn/btn_Main");
  ASSERT_TRUE(runner.WaitUntil([&] { return runner.PanelShown("LevelPanel"); }, 1));
  // Picks a fixed cell of the grid. The ASSERT on `m_CurLevel` below catches a change in the
  // layout that puts another level there.
  runner.Click("Canvas/Panels/LevelPanel/Grid/Item8/Btn");
  runner.Wait(0.5f);
  ASSERT_EQ(runner.game().m_CurLevel, 19);
  // The flag is down again although the door is open, as the winning route then shows: the level
  // has used it up on entry.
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
  // The centre is read again because the short drag may have moved the door; starting from the old
  // point could miss it.
  from = ScreenCenter(*door);
  Drag(runner, from, from + engine::Vec2{-420, 360});
  EXPECT_EQ(FollowRoute(runner, {{Key::D, NAN, {}}}), 21);
  ExpectNextLevelEntered(runner, 20);
}

const std::vector<Leg> kLevel24Route = {{Key::D, NAN, {{640}}}};

TEST_F(TrickWalkthrough, Level24ResetTakesTheCageAway) {
  EnterLevel(runner, 24);
  // The same jump at 640 is made before and after the reset, so the reset button is what separates
  // staying on 24 from reaching 25.
  EXPECT_EQ(FollowRoute(runner, {{Key::D, NAN, {{640}}, 5}}), 24) << "walking to the cage";
  runner.Click(std::string(kGamePanel) + "btn_Reset");
  runner.Wait(0.6f);
  EXPECT_EQ(runner.game().m_CurLevel, 24);
  EXPECT_EQ(FollowRoute(runner, kLevel24Route), 25);
  ExpectNextLevelEntered(runner, 24);
}

const std::vector<Leg> kLevel6Route = {{Key::D, NAN, {{790}, {1120}}}};

TEST_F(TrickWalkthrough, Level6WordsDraggedUnderTheLedgeBecomeAStep) {
  EnterLevel(runner, 6);
  engine::GameObject* words = LevelObject(runner, "Text/HighTip");
  ASSERT_NE(words, nullptr);
  Drag(runner, ScreenCenter(*words), ScreenCenter(*words) + engine::Vec2{120, -60});
  EXPECT_EQ(FollowRoute(runner, kLevel6Route), 6) << "a drag that stops short leaves the ledge out of reach";
  EnterLevel(runner, 6);
  words = LevelObject(runner, "Text/HighTip");
  ASSERT_NE(words, nullptr);
  // An absolute drop point, unlike the short drag above, which is measured from the words. At x
  // 1030 they lie ahead of the route's second jump at 1120.
  Drag(runner, ScreenCenter(*words), {1030, 200});
  EXPECT_EQ(FollowRoute(runner, kLevel6Route), 7);
  ExpectNextLevelEntered(runner, 6);
}

/// Runs right and jumps just before the word the sentence's trigger box covers.
std::vector<Leg> JumpIntoTheWord(GameRunner& runner) {
  engine::GameObject* sentence = LevelObject(runner, "Text/KeyWord");
  auto* box = sentence ? sentence->GetComponent<engine::BoxCollider2D>() : nullptr;
  EXPECT_NE(box, nullptr);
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

// A missing object or text component gives an empty string, which then fails the comparison with
// the expected count instead of crashing the test.
std::string CountText(GameRunner& runner) {
  engine::GameObject* count = LevelObject(runner, "Text/Count");
  auto* text = count ? count->GetComponent<engine::Text>() : nullptr;
  return text ? text->text() : "";
}

/// Holds the on-screen right control (finger 0), pressing jump (finger 1) once the hero passes
/// `jumpX`, until the level changes or `seconds` pass.
int RunRightOnScreen(GameRunner& runner, float jumpX, float seconds) {
  const std::string controls = std::string(kGamePanel);
  // Kept because `m_CurLevel` changes at the moment of the win. The loop stops on that change, so
  // the returned number is `start` when time ran out and the new level otherwise.
  const int start = runner.game().m_CurLevel;
  runner.Press(controls + "btn_Right", 0);
  bool jumped = false;
  // The game is stepped at 60 frames a second, so 5 seconds allow up to 300 passes.
  for (int frame = 0; frame < seconds * 60 && runner.game().m_CurLevel == start; ++frame) {
    if (!jumped && runner.heroPos().x >= jumpX) {
      // Jump needs a finger of its own, because finger 0 is still holding the right control.
      runner.Press(controls + "btn_Jump", 1);
      runner.Lift(1);
      jumped = true;
    }
    runner.Frames(1);
  }
  // Lifted on both ways out of the loop, won or timed out, so that the held control does not carry
  // over into what the test does next.
  runner.Lift(0);
  return runner.game().m_CurLevel;
}

TEST_F(TrickWalkthrough, Level15OnScreenControlsCountUpTheNumbers) {
  EnterLevel(runner, 15);
  ASSERT_EQ(CountText(runner), "2=0=1");
  runner.HoldKey(Key::D, 0.3f);
  runner.PressKey(Key::W);
  EXPECT_EQ(CountText(runner), "2=0=1") << "the keyboard counts nothing";
  EXPECT_EQ(RunRightOnScreen(runner, 1220, 5), 15) << "running and jumping at once";
  EXPECT_EQ(CountText(runner), "2=1=2");

  EnterLevel(runner, 15);
  runner.Click(std::string(kGamePanel) + "btn_Right");
  EXPECT_EQ(CountText(runner), "2=1=1");
  EXPECT_EQ(RunRightOnScreen(runner, 1220, 8), 16);
  ExpectNextLevelEntered(runner, 15);
}

/// Drags sideways just below the sentence's centre, a little each frame, until the sentence
/// has turned to `degrees` (a player watches it turn), then lets go.
void TurnSentenceTo(GameRunner& runner, float degrees) {
  engine::GameObject* sentence = LevelObject(runner, "Text/TurnTip");
  ASSERT_NE(sentence, nullptr);
  engine::Input& input = runner.input();
  // Starts 200 units to the left of the centre, which leaves room to drag right, and 10 below it,
  // since the side of the centre decides which way the sentence turns.
  engine::Vec2 point = ScreenCenter(*sentence) + engine::Vec2{-200, -10};
  input.TouchDown(0, point);
  runner.Frames(1);
  for (int step = 0; step < 400; ++step) {
    float z = std::fmod(sentence->transform().localEulerAngles().z + 360.0f, 360.0f);
    // If the angle is not met within 400 steps, the finger is simply lifted and no failure is
    // recorded; the route run by the caller shows the result.
    if (step > 10 && std::fabs(z - degrees) < 4) break;
    point.x += 1;
    input.TouchMove(0, point);
    runner.Frames(1);
  }
  input.TouchUp(0, point);
  runner.Frames(2);
}

TEST_F(TrickWalkthrough, Level18SentenceLeftUpsideDownOpensTheDoor) {
  const std::vector<Leg> route = {{Key::D, NAN, {{620}, {800}}, 6}};
  EnterLevel(runner, 18);
  TurnSentenceTo(runner, 90);
  EXPECT_EQ(FollowRoute(runner, route), 18) << "a quarter turn";
  EnterLevel(runner, 18);
  TurnSentenceTo(runner, 180);
  EXPECT_EQ(FollowRoute(runner, route), 19);
  ExpectNextLevelEntered(runner, 18);
}

void HoldLevelObject(GameRunner& runner, const std::string& path, float seconds) {
  engine::GameObject* object = LevelObject(runner, path);
  if (!object) return;
  // Taken once and used for both press and release, so the touch stays a hold and does not turn
  // into a drag even if the object moves meanwhile.
  engine::Vec2 point = ScreenCenter(*object);
  runner.input().TouchDown(0, point);
  runner.Wait(seconds);
  runner.input().TouchUp(0, point);
  runner.Frames(1);
}

engine::GameObject* ShownSecretButton(GameRunner& runner) {
  engine::GameObject* group = LevelObject(runner, "Text");
  if (!group) return nullptr;
  for (size_t i = 0; i < group->childCount(); ++i) {
    engine::GameObject* child = group->GetChild(i);
    // Asks for activity in the whole hierarchy, because a hidden button is still a child of the
    // group and would be found by name alone.
    if (child->activeInHierarchy() && child->name().find("SecretButton") != std::string::npos) return child;
  }
  return nullptr;
}

TEST_F(TrickWalkthrough, Level23HoldingTheSentenceBringsOutTheButton) {
  const std::vector<Leg> route = {{Key::D, NAN, {{1000}, {1120}}, 6}};
  EnterLevel(runner, 23);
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

/// The child of group `group` of the level whose centre lies within a few units of `point`.
engine::GameObject* LevelObjectAt(GameRunner& runner, const std::string& group, engine::Vec2 point) {
  engine::GameObject* parent = LevelObject(runner, group);
  for (size_t i = 0; parent && i < parent->childCount(); ++i) {
    engine::GameObject* child = parent->GetChild(i);
    engine::Vec2 centre = ScreenCenter(*child);
    // Each axis is compared on its own and must differ by less than 5: for 1500 a centre at 1496
    // matches and one at 1505 does not. The first match in child order wins.
    if (std::fabs(centre.x - point.x) < 5 && std::fabs(centre.y - point.y) < 5) return child;
  }
  // Reached for a missing group too, since the loop then does not run. ADD_FAILURE marks the test
  // failed but lets it go on, so callers still have to check for null.
  ADD_FAILURE() << "nothing of " << group << " at " << point.x << "," << point.y;
  return nullptr;
}

TEST_F(TrickWalkthrough, Level14LooseGroundSlidesOverTheGap) {
  const std::vector<Leg> route = {{Key::D, NAN, {{570}, {790}}, 8}};
  EnterLevel(runner, 14);
  Drag(runner, {1500, 180}, {1300, 180});
  EXPECT_EQ(FollowRoute(runner, route), 14) << "a drag that stops short of the gap";
  EnterLevel(runner, 14);
  // The drags use fixed screen points. This makes sure that a piece of ground really lies at the
  // starting point, so a moved layout is reported as such and not as a failed trick.
  ASSERT_NE(LevelObjectAt(runner, "Ground", {1500, 180}), nullptr);
  Drag(runner, {1500, 180}, {770, 180});
  EXPECT_EQ(FollowRoute(runner, route), 15);
  ExpectNextLevelEntered(runner, 14);
}

TEST_F(TrickWalkthrough, Level16WallFootGivesWayWhenRunInto) {
  EnterLevel(runner, 16);
  EXPECT_EQ(FollowRoute(runner, {{Key::D, NAN, {{530}, {680}, {800}, {930}}, 6}}), 16) << "over the wall onto the spikes";
  // Repeats the first three jumps and leaves out the one at 930, so the hero runs into the foot of
  // the wall instead of clearing it. The level is not entered again: the route counts on the hero
  // being back at the start after the spikes.
  EXPECT_EQ(FollowRoute(runner, {{Key::D, NAN, {{530}, {680}, {800}}}}), 17);
  ExpectNextLevelEntered(runner, 16);
}

TEST_F(TrickWalkthrough, Level21TappedBricksVanish) {
  EnterLevel(runner, 21);
  EXPECT_EQ(FollowRoute(runner, {{Key::D, NAN, {}, 5}}), 21) << "pushing the wall";
  // Two taps at the height of the floor, 120 units apart, for two neighbouring bricks. The hero
  // stands at the wall from the failed push, so a plain walk finishes the level.
  runner.Tap({1020, 180});
  runner.Tap({1140, 180});
  EXPECT_EQ(FollowRoute(runner, {{Key::D, NAN, {}}}), 22);
  ExpectNextLevelEntered(runner, 21);
}

TEST_F(TrickWalkthrough, Level22TappingTheKeyOpensTheDoor) {
  EnterLevel(runner, 22);
  EXPECT_EQ(FollowRoute(runner, {{Key::D, NAN, {}, 3}}), 22) << "walking into the shut door";
  TapLevelObject("Key/Key");
  EXPECT_EQ(FollowRoute(runner, {{Key::D, NAN, {}}}), 23);
  ExpectNextLevelEntered(runner, 22);
}

const std::vector<Leg> kLevel26Route = {{Key::D, NAN, {{770}, {900}, {1030}}, 8}};

TEST_F(TrickWalkthrough, Level26PlankDraggedIntoTheGapIsTheMissingStep) {
  EnterLevel(runner, 26);
  engine::GameObject* plank = LevelObject(runner, "Other/Board");
  ASSERT_NE(plank, nullptr);
  // Keeps the plank's own height, so the two attempts differ in x alone: 780 stops short, 1020
  // fills the gap.
  Drag(runner, ScreenCenter(*plank), {780, ScreenCenter(*plank).y});
  EXPECT_EQ(FollowRoute(runner, kLevel26Route), 26) << "a drag that stops short of the gap";
  EnterLevel(runner, 26);
  plank = LevelObject(runner, "Other/Board");
  ASSERT_NE(plank, nullptr);
  Drag(runner, ScreenCenter(*plank), {1020, ScreenCenter(*plank).y});
  EXPECT_EQ(FollowRoute(runner, kLevel26Route), 27);
  ExpectNextLevelEntered(runner, 26);
}

TEST_F(TrickWalkthrough, Level29TappedSpikeLetsTheHeroThroughTheTunnel) {
  EnterLevel(runner, 29);
  // Guards the start of the route: the later walk has no jumps, which suits a hero who comes down
  // from above.
  EXPECT_GT(runner.heroPos().y, 600) << "the hero starts on the balcony";
  EXPECT_EQ(FollowRoute(runner, {{Key::D, NAN, {}, 5}}), 29) << "walking into the spike";
  TapLevelObject("Ground/Nail");
  EXPECT_EQ(FollowRoute(runner, {{Key::D, NAN, {}}}), 30);
  ExpectNextLevelEntered(runner, 29);
}

TEST_F(TrickWalkthrough, Level30KeyHeldByAFingerCanBeTaken) {
  EnterLevel(runner, 30);
  EXPECT_EQ(FollowRoute(runner, {{Key::D, NAN, {}, 5}}), 30) << "touching the key without holding it";
  EnterLevel(runner, 30);
  engine::GameObject* key = LevelObject(runner, "Key/Key");
  ASSERT_NE(key, nullptr);
  // Finger 1 goes down before the hero sets out and is lifted after the leg to 1200, so the key is
  // held during the whole approach. The level was entered again because the first run had already
  // touched the key.
  runner.input().TouchDown(1, ScreenCenter(*key));
  runner.Frames(1);
  EXPECT_EQ(FollowRoute(runner, {{Key::D, 1200, {}}}), 30);
  runner.input().TouchUp(1, ScreenCenter(*key));
  EXPECT_EQ(FollowRoute(runner, {{Key::D, NAN, {}}}), 31);
  ExpectNextLevelEntered(runner, 30);
}

std::string LevelText(GameRunner& runner, const std::string& path) {
  engine::GameObject* object = LevelObject(runner, path);
  auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
  return text ? text->text() : "";
}

std::vector<std::string> SplitAtTwoSpaces(const std::string& text) {
  std::vector<std::string> pieces;
  // The loop has no condition of its own and ends through the return once no further pair of
  // spaces is found. Single spaces stay inside a piece, and a text ending in two spaces yields an
  // empty last piece.
  for (size_t start = 0;;) {
    size_t end = text.find("  ", start);
    pieces.push_back(text.substr(start, end - start));
    if (end == std::string::npos) return pieces;
    start = end + 2;
  }
}

/// The wheels of the level's number lock, left to right.
std::vector<engine::GameObject*> LockWheels(GameRunner& runner) {
  std::vector<engine::GameObject*> wheels;
  engine::GameObject* lock = LevelObject(runner, "Other/Lock");
  // A missing lock gives an empty list instead of a crash, and the callers' check for three wheels
  // reports it. The order is that of the children, which must match the order of the words.
  for (size_t i = 0; lock && i < lock->childCount(); ++i)
    if (lock->GetChild(i)->activeInHierarchy()) wheels.push_back(lock->GetChild(i));
  return wheels;
}

TEST_F(TrickWalkthrough, Level13WordsOnScreenAndTheListPastTheLeftEdgeGiveTheCode) {
  EnterLevel(runner, 13);
  std::vector<std::string> words = SplitAtTwoSpaces(LevelText(runner, "Text/Words"));
  ASSERT_EQ(words.size(), 3u) << LevelText(runner, "Text/Words");
  std::vector<engine::GameObject*> wheels = LockWheels(runner);
  ASSERT_EQ(wheels.size(), 3u);
  for (engine::GameObject* wheel : wheels) runner.Tap(ScreenCenter(*wheel));
  EXPECT_EQ(FollowRoute(runner, {{Key::D, NAN, {}, 5}}), 13) << "the lock set at random";

  EnterLevel(runner, 13);
  // Read again after the second entry, since the level may show other words than the first time;
  // the old ones could lead to the wrong code.
  words = SplitAtTwoSpaces(LevelText(runner, "Text/Words"));
  ASSERT_EQ(words.size(), 3u);
  FollowRoute(runner, {{Key::A, NAN, {}, 1.0f}});  // out of the left edge: the list comes into view
  engine::GameObject* list = LevelObject(runner, "Text/Numbers");
  ASSERT_NE(list, nullptr);
  float listX = ScreenCenter(*list).x;
  // Confirms that the walk out of the left edge really brought the list into view: its centre must
  // lie within the 1920 units of the screen's width, as a player has to be able to read it.
  EXPECT_GT(listX, 0);
  EXPECT_LT(listX, 1920);
  std::map<std::string, int> numbers;
  for (const std::string& piece : SplitAtTwoSpaces(LevelText(runner, "Text/Numbers"))) {
    size_t equals = piece.find('=');
    ASSERT_NE(equals, std::string::npos) << piece;
    numbers[piece.substr(equals + 1)] = std::stoi(piece.substr(0, equals));
  }
  FollowRoute(runner, {{Key::D, NAN, {}, 1.2f}});  // back onto the screen of the lock
  wheels = LockWheels(runner);
  ASSERT_EQ(wheels.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    ASSERT_EQ(numbers.count(words[i]), 1u) << words[i];
    // The word's place picks the wheel and its number the count of taps: if the second word stands
    // for 4, the second wheel is tapped four times. This relies on the wheels standing at 0 after
    // the level is entered.
    for (int tap = 0; tap < numbers[words[i]]; ++tap) runner.Tap(ScreenCenter(*wheels[i]));
  }
  EXPECT_EQ(FollowRoute(runner, {{Key::D, NAN, {}}}), 14);
  ExpectNextLevelEntered(runner, 13);
}

}  // namespace
}  // namespace lumatoy::test
