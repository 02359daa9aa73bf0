// The level-wide device tricks, played through the scripted phone, real fingers routed by the
// engine, the hero's real body and the real game flow.

#include "level/level_special.h"

#include <cmath>

#include "engine/physics/rigidbody2d.h"
#include "level/config.h"
#include "level/on_long_press_btn.h"
#include "level/support/device_fixture.h"

namespace lumatoy::test {
namespace {

using engine::DeviceOrientation;
using nlohmann::json;

// Each case builds its level with EnterWith, drives the scripted device or the fingers, runs time
// forward and reads the outcome from the linked objects, the door or the hero.
class LevelSpecialTest : public DeviceFixture {
 protected:
  /// LevelSpecial on a full-screen "Special" box whose children `linked` are its list, in order;
  /// `others` follow it in the level (drawn over it).
  void EnterWith(int level, const std::vector<json>& linked, const std::vector<json>& others = {}) {
    // Both arrays are filled in one pass, so entry i of the list and child i are the same box.
    // Names must differ within `linked`, because each reference is the path "Special/" plus the
    // name.
    json refs = json::array(), children = json::array();
    for (const json& box : linked) {
      refs.push_back(Ref("Special/" + box["name"].get<std::string>()));
      children.push_back(box);
    }
    json extra =
        json::array({Box("Special", {0, 0}, {1920, 1080}, true,
                         json::array({Component("LevelSpecial", {{"list", refs}})}), children)});
    for (const json& other : others) extra.push_back(other);
    Enter(level, extra);
  }
  engine::GameObject* Linked(const std::string& name) { return Object("Special/" + name); }
  bool Shown(const std::string& name) { return Linked(name)->activeSelf(); }
  LevelSpecial& special() { return *Object("Special")->GetComponent<LevelSpecial>(); }
  float HeroScale() { return game().m_Player->transform().localScale().x; }
};

TEST_F(LevelSpecialTest, LevelEightOpensFiveSecondsAfterTheLastFingerLeavesAndOnlyOnce) {
  EnterWith(8, {});
  Seconds(4.9f);
  // At the first door check 11.7 seconds have passed since entry (4.9 + 2 + 4.8) but 4.8 since the
  // lift, so a count that ignored the touch would already have opened the door. The next 0.3
  // seconds bring it to 5.1.
  Press(0, {300, 900});  // a touch just before the wait is over starts it again
  Seconds(2);
  Lift(0, {300, 900});
  Seconds(4.8f);
  EXPECT_FALSE(DoorOpen());
  Seconds(0.3f);
  EXPECT_TRUE(DoorOpen());
  game().CloseDoor();
  Seconds(6);
  EXPECT_FALSE(DoorOpen());
}

// Level 31 with three linked boxes, all hidden at the start. The button is passed in `others`, so
// it takes no place in the trick's list.
class StillnessTest : public LevelSpecialTest {
 protected:
  void SetUp() override {
    EnterWith(
        31,
        {Box("Chaser", {-500, 100}, {60, 60}, false), Box("Perch", {-700, -200}, {120, 40}, false),
         Box("Third", {0, 300}, {60, 60}, false)},
        {Box("btn_Right", {800, -450}, {100, 100}, true,
             json::array({Component("OnLongPressBtn")}))});
    hero = AddHero(1200);
  }
  engine::GameObject* hero = nullptr;
};

TEST_F(StillnessTest, StandingStillBringsTheChaserThenOpensAtEightSeconds) {
  // `until` counts seconds from entry, each a tenth before a whole second. The chaser is absent at
  // 0.9 and there at 1.9, so a box that comes a second early or late fails a row.
  const struct {
    float until;
    bool chaser, perch, third;
  } steps[] = {{0.9f, false, false, false},
               {1.9f, true, false, false},
               {2.9f, true, true, false},
               {3.9f, true, true, true}};
  float at = 0;
  for (const auto& s : steps) {
    Seconds(s.until - at);
    at = s.until;
    EXPECT_EQ(Shown("Chaser"), s.chaser) << s.until;
    EXPECT_EQ(Shown("Perch"), s.perch) << s.until;
    EXPECT_EQ(Shown("Third"), s.third) << s.until;
  }
  Seconds(0.5f);
  engine::Vec2 perched = Where(Linked("Chaser"));
  EXPECT_NEAR(perched.x, Where(Linked("Perch")).x, 0.01f);
  EXPECT_NEAR(perched.y, Where(Linked("Perch")).y + 120, 0.01f);
  Seconds(1.5f);  // 55 frames of the chase at 500 a second, level with its perch
  engine::Vec2 chasing = Where(Linked("Chaser"));
  EXPECT_NEAR(chasing.y, perched.y, 0.01f);
  // 5.9 seconds have passed by now. 55 frames are about 0.92 seconds, so the chase began at about
  // 5 and has covered roughly 458. One frame is 8.3 units, so the tolerance of 10 allows for one
  // frame more or less.
  EXPECT_NEAR(chasing.x - perched.x, 500 * 55 / 60.0f, 10);
  EXPECT_FALSE(DoorOpen());
  Seconds(3.7f);
  EXPECT_TRUE(DoorOpen());
  EXPECT_FALSE(Shown("Chaser"));
}

TEST_F(StillnessTest, PressingAControlAtSevenPointNineHidesTheChaserForGood) {
  Seconds(7.9f);
  ASSERT_TRUE(Shown("Chaser"));
  engine::Vec2 control = Where(Object("btn_Right"));
  Press(0, control);
  Lift(0, control);
  EXPECT_FALSE(Shown("Chaser"));
  // Five more seconds reach well past the eighth, and are longer than the two within which a fresh
  // count would show the chaser again.
  Seconds(5);
  EXPECT_FALSE(DoorOpen());
  EXPECT_FALSE(Shown("Chaser"));
}

TEST_F(LevelSpecialTest, LevelThirtySevenShowsItsObjectOnceTheHeroIsPastTheLine) {
  EnterWith(37, {Box("Bridge", {0, 0}, {120, 120}, false)});
  engine::GameObject* hero = AddHero(1300);
  Frames(2);
  EXPECT_FALSE(Shown("Bridge"));
  hero->transform().SetPosition({1500, hero->transform().position().y, 0});
  Frames(2);
  EXPECT_TRUE(Shown("Bridge"));
}

TEST_F(LevelSpecialTest, LevelFiftySevenMovesItsObjectsByWholeQuartersOfTheVolume) {
  EnterWith(57, {Box("Sinker", {-300, 200}), Box("Riser", {300, 200})});
  engine::Vec2 sinkerStart = special().pos.xy(), riserStart = special().pos2.xy();
  // `steps` is the volume divided by a quarter of the maximum, both rounded down, with 4 as the
  // upper limit. For a maximum of 15 the quarter is 3, so 11 gives 3 and 15 gives 5, cut to 4. A
  // maximum of 3 has a quarter of 0, and the rows expect 4 steps there, even at volume 0.
  const struct {
    int max, volume, steps;
  } cases[] = {{15, 0, 0},  {15, 2, 0},  {15, 3, 1}, {15, 5, 1}, {15, 6, 2}, {15, 11, 3},
               {15, 12, 4}, {15, 15, 4}, {3, 0, 4},  {3, 2, 4},  {8, 7, 3}};
  for (const auto& c : cases) {
    device().SetMaxMediaVolume(c.max);
    device().SetMediaVolume(c.volume);
    Frames(1);
    EXPECT_FLOAT_EQ(Where(Linked("Sinker")).y, sinkerStart.y - 120 * c.steps)
        << c.max << " " << c.volume;
    // The objects move against each other: at 0 steps the riser is 480 below its start and the
    // sinker at its own, at 4 steps the reverse.
    EXPECT_FLOAT_EQ(Where(Linked("Riser")).y, riserStart.y - 120 * (4 - c.steps))
        << c.max << " " << c.volume;
    EXPECT_FLOAT_EQ(Where(Linked("Sinker")).x, sinkerStart.x);
  }
  // A phone that gives no volume leaves the objects where they are.
  device().SetMediaVolumeReadable(false);
  // A volume of 0 that was acted on would put the sinker back at its start. It stays 360 below,
  // the 3 steps of the last row.
  device().SetMediaVolume(0);
  Frames(1);
  EXPECT_FLOAT_EQ(Where(Linked("Sinker")).y,
                  sinkerStart.y - 120 * 3);  // as the last reading left it
}

TEST_F(LevelSpecialTest, LevelsFiftyNineAndSixtyNineSinkRiseAndOnlySixtyNineOpens) {
  const struct {
    int level;
    float below;
    bool opens;
  } cases[] = {{59, 120, false}, {69, 240, true}};
  for (const auto& c : cases) {
    EnterWith(c.level, {Box("Lift", {0, 300})});
    engine::GameObject* lift = Linked("Lift");
    // The expected heights start from Config::StarPos, not from the box's own y of 300. It is
    // converted into the parent's space because the checks compare local positions.
    float startY = lift->transform().parent()->InverseTransformPoint(Config::StarPos.xy()).y;
    Seconds(2.6f);
    EXPECT_NEAR(lift->transform().localPosition().y, startY - c.below, 0.01f) << c.level;
    Seconds(2.8f);  // three seconds at the bottom before the rise
    EXPECT_NEAR(lift->transform().localPosition().y, startY - c.below, 0.01f) << c.level;
    EXPECT_FALSE(DoorOpen());
    Seconds(2.8f);
    EXPECT_NEAR(lift->transform().localPosition().y, LevelSpecial::kRiseY, 0.01f) << c.level;
    EXPECT_EQ(DoorOpen(), c.opens) << c.level;
  }
}

TEST_F(LevelSpecialTest, LevelSixtyTwoFlipsGravityWithThePhonesSide) {
  // Both landscape sides are tried as the one the level is entered with. The flip is relative to
  // that side, so the same table has to hold for each.
  for (DeviceOrientation home :
       {DeviceOrientation::LandscapeLeft, DeviceOrientation::LandscapeRight}) {
    DeviceOrientation other = home == DeviceOrientation::LandscapeLeft
                                  ? DeviceOrientation::LandscapeRight
                                  : DeviceOrientation::LandscapeLeft;
    device().SetOrientation(home);
    EnterWith(62, {});
    engine::GameObject* hero = AddHero();
    auto gravity = [&] { return hero->GetComponent<engine::Rigidbody2D>()->gravityScale(); };
    // The rows run in order on one hero and the state carries over: FaceUp leaves gravity at 3
    // before the turn and at -3 after it, and going back to the home side rights the hero.
    const struct {
      DeviceOrientation turn;
      float gravity, angle;
    } steps[] = {{DeviceOrientation::FaceUp, 3, 0},  // lying flat before any turn changes nothing
                 {other, -3, 180},
                 {DeviceOrientation::FaceUp, -3, 180},  // flat afterwards keeps it flipped
                 {DeviceOrientation::Portrait, -3, 180},
                 {home, 3, 0}};
    for (const auto& s : steps) {
      device().SetOrientation(s.turn);
      Seconds(0.2f);
      EXPECT_EQ(gravity(), s.gravity) << static_cast<int>(home) << " " << static_cast<int>(s.turn);
      EXPECT_NEAR(std::fabs(hero->transform().localEulerAngles().z), s.angle, 0.01f);
    }
  }
}

TEST_F(LevelSpecialTest, LeavingLevelSixtyTwoTurnedOverLeavesTheNextLevelsHeroUpright) {
  WriteLevel(63);
  EnterWith(62, {});
  engine::GameObject* hero = AddHero();
  device().SetOrientation(DeviceOrientation::LandscapeRight);
  Seconds(0.2f);
  // Without this the upright checks could pass on a hero that was never turned. The phone stays on
  // its turned side through the level change, so leaving level 62 has to right the hero.
  ASSERT_EQ(hero->GetComponent<engine::Rigidbody2D>()->gravityScale(), -3);
  game().GotoNextLevel();
  Seconds(0.2f);
  EXPECT_EQ(game().m_CurLevel, 63);
  EXPECT_EQ(hero->GetComponent<engine::Rigidbody2D>()->gravityScale(), 3);
  EXPECT_NEAR(hero->transform().localEulerAngles().z, 0, 0.01f);
}

TEST_F(LevelSpecialTest, LevelSixtySevenPinchGrowsTheHeroTowardItsBoundAndBack) {
  EnterWith(67, {});
  AddHero(200);
  Frames(1);
  // The fingers start 200 apart and move 10 each per frame, ending 1400 apart at x 300 and 1700.
  // The bound of 4.7 is checked on every frame, so even a brief overshoot fails.
  engine::Vec2 a{900, 700}, b{1100, 700};
  Press(0, a);
  Press(1, b);
  for (int i = 0; i < 60; ++i) {
    a.x -= 10;
    b.x += 10;
    input().TouchMove(0, a);
    input().TouchMove(1, b);
    Frames(1);
    ASSERT_LE(HeroScale(), 1 + 3.7f + 1e-4f);
  }
  EXPECT_GT(HeroScale(), 1 + 3.6f);
  EXPECT_EQ(game().m_Player->transform().localScale().z, 1);
  // One finger lifted and put down far away: the pinch starts from the new distance.
  float grown = HeroScale();
  Lift(1, b);
  EXPECT_FLOAT_EQ(HeroScale(), grown);
  // From the first finger at (300, 700) the new distance is about 1709, against 1400 when the
  // second was lifted. Counted as part of the old pinch, that would be a spread of about 309.
  b = {1900, 100};
  Press(1, b);
  Frames(2);
  EXPECT_FLOAT_EQ(HeroScale(), grown);
  for (int i = 0; i < 60; ++i) {
    a.x += 10;
    b.x -= 10;
    input().TouchMove(0, a);
    input().TouchMove(1, b);
    Frames(1);
    ASSERT_GE(HeroScale(), 1 - 1e-4f);
  }
  EXPECT_LT(HeroScale(), 1.05f);
}

TEST_F(LevelSpecialTest, LevelSeventyShowsItsObjectOnlyAtTheLowestBrightness) {
  EnterWith(70, {Box("Moon", {0, 0}, {120, 120}, false)});
  // The rows hide and show the object by turns, so it must follow each reading. 1 and 0 both count
  // as lowest, 2 does not. The last row leaves it shown for the step after the loop.
  const struct {
    int brightness;
    bool shown;
  } cases[] = {{255, false}, {1, true}, {2, false}, {0, true}};
  for (const auto& c : cases) {
    device().SetScreenBrightness(c.brightness);
    Frames(1);
    EXPECT_EQ(Shown("Moon"), c.shown) << c.brightness;
  }
  device().SetScreenBrightnessReadable(false);  // no settings provider: left as it is
  device().SetScreenBrightness(255);
  Frames(1);
  EXPECT_TRUE(Shown("Moon"));
}

TEST_F(LevelSpecialTest, LevelSeventyEightHidesItsObjectWhileThePhoneLiesFaceUp) {
  EnterWith(78, {Box("Roof", {0, 0})});
  for (DeviceOrientation turn : {DeviceOrientation::FaceUp, DeviceOrientation::FaceDown,
                                 DeviceOrientation::FaceUp, DeviceOrientation::LandscapeRight}) {
    device().SetOrientation(turn);
    Frames(1);
    EXPECT_EQ(Shown("Roof"), turn != DeviceOrientation::FaceUp) << static_cast<int>(turn);
  }
}

TEST_F(LevelSpecialTest, LevelsEnteredWithTheDoorFlagHideTheirObjectsAndClearIt) {
  // 24: after a reset; 40: asking for level 1 with 40 as the highest level reached.
  EnterWith(24, {Box("Wall", {0, 0}), Box("Lock", {200, 0})});
  EXPECT_TRUE(Shown("Wall"));
  game().ResetLevel();
  Frames(2);
  EXPECT_FALSE(Shown("Wall"));
  EXPECT_FALSE(Shown("Lock"));
  EXPECT_FALSE(game().m_OpenDoor);

  EnterWith(40, {Box("Wall", {0, 0})});
  EXPECT_TRUE(Shown("Wall"));
  game().m_MaxLevel = 40;
  game().GotoLevel(1);
  Frames(2);
  EXPECT_EQ(game().m_CurLevel, 40);
  EXPECT_FALSE(Shown("Wall"));
  EXPECT_FALSE(game().m_OpenDoor);
}

class SwipeStripTest : public LevelSpecialTest {
 protected:
  void SetUp() override {
    EnterWith(74, {Box("Strip", {0, 0}, {1800, 900}), Box("Board1", {-400, -300}, {240, 40}),
                   Box("Board2", {400, -300}, {240, 40})});
    startX = Linked("Strip")->transform().localPosition().x;
  }
  /// A finger swipe along x whose drag covers `distance` (negative: to the left).
  void SwipeBy(float distance) {
    engine::Vec2 press{960, 540};
    // `distance` is counted from here, not from the press, since the first 20 units start the
    // drag. A swipe of -839 presses at 960, begins at 940 and ends at 101.
    engine::Vec2 begin = press + engine::Vec2{distance < 0 ? -20.0f : 20.0f, 0};
    Press(0, press);
    input().TouchMove(0, begin);  // the drag begins here
    Frames(1);
    engine::Vec2 end = begin + engine::Vec2{distance, 0};
    input().TouchMove(0, end);
    Frames(1);
    Lift(0, end);
    Seconds(0.3f);
  }
  float StripX() { return Linked("Strip")->transform().localPosition().x; }
  float startX = 0;
};

TEST_F(SwipeStripTest, ASwipeOfEightHundredFortyTurnsOnePageWithinThree) {
  // Each row starts from the page the last one left. -839 is too short and -839.5 is enough, as
  // when the distance is rounded before it is compared with 840. A turn past either end does
  // nothing: the last -840 stays on page 2 and the final 840 on page 0.
  const struct {
    float swipe;
    int page;
  } swipes[] = {{-839, 0}, {-840, 1}, {-839.5f, 1}, {-840, 2}, {-840, 2},
                {839, 2},  {840, 1},  {2000, 0},    {840, 0}};
  for (const auto& s : swipes) {
    SwipeBy(s.swipe);
    EXPECT_EQ(game().m_Idx, s.page) << s.swipe;
    EXPECT_NEAR(StripX(), startX - s.page * LevelSpecial::kPageWidth, 0.01f) << s.swipe;
  }
}

TEST_F(SwipeStripTest, BoardsStartMovingAtOnceAndRepeatTheirCycles) {
  engine::Vec3 first = Linked("Board1")->transform().localPosition();
  engine::Vec3 second = Linked("Board2")->transform().localPosition();
  // The first board goes 360 right and back in 6 seconds. The second goes 480 left, 240 down, up
  // again and back in 12. The mark at 15 is 3 seconds into a later cycle of both, so it repeats
  // the first row.
  const struct {
    float at, firstDx, secondDx, secondDy;
  } marks[] = {
      {3, 360, -480, 0}, {6, 0, -480, -240}, {9, 360, -480, 0}, {12, 0, 0, 0}, {15, 360, -480, 0}};
  float now = 1.0f / 60;  // the first frame ran on entry
  for (const auto& m : marks) {
    Seconds(m.at - now);
    now = m.at;
    engine::Vec3 p1 = Linked("Board1")->transform().localPosition();
    engine::Vec3 p2 = Linked("Board2")->transform().localPosition();
    // Each cycle starts on the frame its timer passes the cycle's length: a frame or two
    // later every cycle, 3 units a frame on the move.
    EXPECT_NEAR(p1.x - first.x, m.firstDx, 10) << m.at;
    EXPECT_NEAR(p2.x - second.x, m.secondDx, 10) << m.at;
    EXPECT_NEAR(p2.y - second.y, m.secondDy, 10) << m.at;
  }
}

}  // namespace
}  // namespace lumatoy::test
