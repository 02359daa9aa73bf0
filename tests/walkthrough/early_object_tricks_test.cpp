// Trick levels 12, 14, 16, 20, 21, 22, 26, 29 and 30, whose riddle is a piece of the level: a
// door, ground, a wall, a key, a plank or a spike that is tapped, dragged, bumped or held.

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "level/game_mgr.h"
#include "walkthrough/support/trick_play.h"

namespace lumatoy::test {
namespace {

using engine::Key;

TEST_F(TrickWalkthrough, Level12OpensWithATapOnTheDoor) {
  const std::vector<Leg> overTheStair = {{Key::D, NAN, {{480}, {600}, {720}}, 6}};
  EnterLevel(runner, 12);
  EXPECT_EQ(FollowRoute(runner, overTheStair), 12) << "walking into the shut door";
  // FollowRoute also gives 12 if the hero never gets over the stair. The position proves that he
  // reached the door and was stopped there.
  EXPECT_GT(runner.heroPos().x, 1500) << "the hero stands at the door";
  TapLevelObject("Door/Door");
  engine::GameObject* doorway = LevelObject(runner, "Ground/Doorway");
  ASSERT_NE(doorway, nullptr);
  EXPECT_TRUE(doorway->activeInHierarchy()) << "the open doorway shows where the door stood";
  // No jumps are needed now, because the hero goes on from where the first run left him.
  EXPECT_EQ(FollowRoute(runner, {{Key::D, NAN, {}}}), 13);
  ExpectNextLevelEntered(runner, 12);
}

TEST_F(TrickWalkthrough, Level20DoorDraggedOutOfTheGatewayLetsTheHeroThrough) {
  EnterLevel(runner, 20);
  engine::GameObject* door = LevelObject(runner, "Door/Door");
  ASSERT_NE(door, nullptr);
  engine::Vec2 from = ScreenCenter(*door);
  Drag(runner, from, from + engine::Vec2{40, 40});
  EXPECT_EQ(FollowRoute(runner, {{Key::D, NAN, {}, 5}}), 20)
      << "a drag that stops short leaves the gateway shut";
  // The centre is read again because the short drag may have moved the door, and the second drag
  // has to start on it.
  from = ScreenCenter(*door);
  Drag(runner, from, from + engine::Vec2{-420, 360});
  EXPECT_EQ(FollowRoute(runner, {{Key::D, NAN, {}}}), 21);
  ExpectNextLevelEntered(runner, 20);
}

TEST_F(TrickWalkthrough, Level14LooseGroundSlidesOverTheGap) {
  const std::vector<Leg> route = {{Key::D, NAN, {{570}, {790}}, 8}};
  EnterLevel(runner, 14);
  // This drag covers 200 units to the left; the winning one covers 730. Both runs use the same
  // route, so only the resting place of the ground differs.
  Drag(runner, {1500, 180}, {1300, 180});
  EXPECT_EQ(FollowRoute(runner, route), 14) << "a drag that stops short of the gap";
  EnterLevel(runner, 14);
  // Checks that a piece of ground lies under the starting point, so a changed layout fails here
  // and not as a puzzling lost run.
  ASSERT_NE(LevelObjectAt(runner, "Ground", {1500, 180}), nullptr);
  Drag(runner, {1500, 180}, {770, 180});
  EXPECT_EQ(FollowRoute(runner, route), 15);
  ExpectNextLevelEntered(runner, 14);
}

TEST_F(TrickWalkthrough, Level16WallFootGivesWayWhenRunInto) {
  EnterLevel(runner, 16);
  // The fourth jump, at 930, carries the hero over the wall. The winning route leaves it out, so
  // he runs into the foot of the wall instead.
  EXPECT_EQ(FollowRoute(runner, {{Key::D, NAN, {{530}, {680}, {800}, {930}}, 6}}), 16)
      << "over the wall onto the spikes";
  EXPECT_EQ(FollowRoute(runner, {{Key::D, NAN, {{530}, {680}, {800}}}}), 17);
  ExpectNextLevelEntered(runner, 16);
}

TEST_F(TrickWalkthrough, Level21TappedBricksVanish) {
  EnterLevel(runner, 21);
  EXPECT_EQ(FollowRoute(runner, {{Key::D, NAN, {}, 5}}), 21) << "pushing the wall";
  // The failed push comes first, to show that running into the bricks does not move them. Both
  // bricks are then tapped, and the hero walks through without a jump.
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

// Used after both drags, so the two attempts differ only in where the plank is dropped: x 780 or x
// 1020.
const std::vector<Leg> kLevel26Route = {{Key::D, NAN, {{770}, {900}, {1030}}, 8}};

TEST_F(TrickWalkthrough, Level26PlankDraggedIntoTheGapIsTheMissingStep) {
  EnterLevel(runner, 26);
  engine::GameObject* plank = LevelObject(runner, "Other/Board");
  ASSERT_NE(plank, nullptr);
  // The plank's own height is kept, which makes the drag purely horizontal.
  Drag(runner, ScreenCenter(*plank), {780, ScreenCenter(*plank).y});
  EXPECT_EQ(FollowRoute(runner, kLevel26Route), 26) << "a drag that stops short of the gap";
  EnterLevel(runner, 26);
  // Looked up again after the level is entered anew, since the earlier pointer belongs to the
  // first entry.
  plank = LevelObject(runner, "Other/Board");
  ASSERT_NE(plank, nullptr);
  Drag(runner, ScreenCenter(*plank), {1020, ScreenCenter(*plank).y});
  EXPECT_EQ(FollowRoute(runner, kLevel26Route), 27);
  ExpectNextLevelEntered(runner, 26);
}

TEST_F(TrickWalkthrough, Level29TappedSpikeLetsTheHeroThroughTheTunnel) {
  EnterLevel(runner, 29);
  EXPECT_GT(runner.heroPos().y, 600) << "the hero starts on the balcony";
  // The same walk is made before and after the tap, so the spike is shown to be what stops the
  // hero.
  EXPECT_EQ(FollowRoute(runner, {{Key::D, NAN, {}, 5}}), 29) << "walking into the spike";
  TapLevelObject("Ground/Nail");
  EXPECT_EQ(FollowRoute(runner, {{Key::D, NAN, {}}}), 30);
  ExpectNextLevelEntered(runner, 29);
}

TEST_F(TrickWalkthrough, Level30KeyHeldByAFingerCanBeTaken) {
  // The route is split at 1090 so that the finger can be lifted between the two halves. The first
  // attempt runs both halves without a touch.
  const std::vector<Jump> intoTheDip = {{370}, {490}}, outOfTheDip = {{1090}, {1210}};
  EnterLevel(runner, 30);
  EXPECT_EQ(FollowRoute(runner, {{Key::D, 1090, intoTheDip}, {Key::D, NAN, outOfTheDip, 5}}), 30)
      << "touching the key without holding it";
  // Reaching the door proves that the whole route was run, so the only thing lacking was the key.
  EXPECT_GT(runner.heroPos().x, 1500) << "the hero stands at the door";
  EnterLevel(runner, 30);
  engine::GameObject* key = LevelObject(runner, "Key/Key");
  ASSERT_NE(key, nullptr);
  // The touch goes down before the hero moves, and one frame lets it register. It stays down for
  // the whole first leg.
  runner.input().TouchDown(1, ScreenCenter(*key));
  runner.Frames(1);
  // Staying on level 30 is expected here, because this leg ends at 1090, short of the door. The
  // finger is lifted only afterwards, and the door must still let the hero through.
  EXPECT_EQ(FollowRoute(runner, {{Key::D, 1090, intoTheDip}}), 30);
  runner.input().TouchUp(1, ScreenCenter(*key));
  EXPECT_EQ(FollowRoute(runner, {{Key::D, NAN, outOfTheDip}}), 31);
  ExpectNextLevelEntered(runner, 30);
}

}  // namespace
}  // namespace lumatoy::test
