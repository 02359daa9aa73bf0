// Levels 1-5 finished by the moves they teach, and not by the obvious wrong ones. The hero is
// steered with the keyboard; positions are canvas units from the lower-left corner.

#include "level/authoring/play/support/play_fixture.h"

namespace lumatoy::test {
namespace {

using engine::Key;
using LevelsPlayTest = PlayFixture;

TEST_F(LevelsPlayTest, LevelOneIsWalkingRightIntoTheDoor) {
  Enter(1);
  Hold(Key::A);
  Wait(2);
  EXPECT_FALSE(Won());
  Release(Key::A);
  Hold(Key::D);
  EXPECT_TRUE(Until([&] { return Won(); }, 8));
}

TEST_F(LevelsPlayTest, LevelTwoNeedsAJumpOverEachBlock) {
  Enter(2);
  Hold(Key::D);
  Wait(5);
  EXPECT_FALSE(Won());  // stopped by the first block
  EXPECT_LT(X(), 600);
  for (int i = 0; i < 12 && !Won(); ++i) {
    Jump();
    Until([&] { return Won(); }, 0.8f);
  }
  EXPECT_TRUE(Won());
}

TEST_F(LevelsPlayTest, LevelThreeKeyIsReachedOnlyFromTheStep) {
  Enter(3);
  Hold(Key::D);
  ASSERT_TRUE(Until([&] { return X() >= 600; }, 3));
  Jump();  // onto the step (columns 7-8, 720 to 960)
  ASSERT_TRUE(Until([&] { return X() >= 880 && FeetY() > 235 && !game().m_IsJump; }, 3));
  Release(Key::D);
  Wait(0.3f);
  EXPECT_TRUE(DoorShown());
  Jump();  // straight up to the key
  Wait(1);
  EXPECT_FALSE(DoorShown());
  Hold(Key::D);
  EXPECT_TRUE(Until([&] { return Won(); }, 6));
}

TEST_F(LevelsPlayTest, LevelThreeDoorStaysShutWithoutTheKey) {
  Enter(3);
  Hold(Key::D);
  ASSERT_TRUE(Until([&] { return X() >= 600; }, 3));
  Jump();
  Wait(6);  // over the step and on to the closed door
  EXPECT_TRUE(DoorShown());
  EXPECT_FALSE(Won());
  EXPECT_GT(X(), 1200);
}

TEST_F(LevelsPlayTest, LevelFourClimbsTheStairsToTheDoor) {
  Enter(4);
  Hold(Key::D);
  Wait(4);
  EXPECT_FALSE(Won());  // the first stair stops a walk
  bool opened = false;  // the key on the top stair opens the door on the way
  bool won = Until(
      [&] {
        if (!game().m_IsJump && game().m_CanJump > 0) Jump();
        if (!Won()) opened |= !DoorShown();
        return Won();
      },
      12);
  EXPECT_TRUE(opened);
  EXPECT_TRUE(won);
}

class LevelFiveTest : public PlayFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(LevelFiveTest, WallNeedsTheSecondJump) {
  const bool twice = GetParam();
  Enter(5);
  Hold(Key::D);
  ASSERT_TRUE(Until([&] { return X() >= 560; }, 3));
  Jump();
  Wait(0.35f);
  if (twice) Jump();
  EXPECT_EQ(Until([&] { return Won(); }, 6), twice) << "x " << X() << " feet " << FeetY();
}

INSTANTIATE_TEST_SUITE_P(SingleAndDouble, LevelFiveTest, ::testing::Bool());

}  // namespace
}  // namespace lumatoy::test
