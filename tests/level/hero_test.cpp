// The hero from its real template on hand-made floors: keyboard and on-screen steering, jumps
// and their allowance, contacts and the fall out of the play area.

#include "engine/physics/rigidbody2d.h"
#include "foundation/delegate.h"
#include "foundation/dispather.h"
#include "foundation/prefs_util.h"
#include "level/config.h"
#include "level/on_long_press_btn.h"
#include "level/player_collider.h"
#include "level/player_control.h"
#include "level/support/game_fixture.h"

namespace lumatoy::test {
namespace {

using engine::Key;

class HeroTest : public GameFixture {
 protected:
  /// Level `level` entered, a floor along the bottom of the screen, the hero standing on it.
  void Enter(int level, float heroX = 400) {
    WriteLevel(level);
    WriteLevel(level + 1);
    Config::StarPos = {heroX, 175, 0};
    Build();
    PrefsUtil::SetInt(Config::MainMaxLevel, level);
    game().SetGameType(0);
    game().GotoLevel(level);
    AddBlock({960, 60}, {1920, 120});
    hero = CreateHero({heroX, 120});
    Seconds(0.5f);
    game().m_CanMove = true;  // the fade-in that frees the hero is the panel manager's
  }
  float X() { return hero->transform().position().x; }
  float FeetY() { return hero->transform().position().y - 55; }
  PlayerControl& control() { return *hero->GetComponent<PlayerControl>(); }
  /// A control under the play container named like the on-screen ones.
  OnLongPressBtn& Control(const std::string& name) {
    return *container()->CreateChild(name)->AddComponent<OnLongPressBtn>();
  }
  void Press(OnLongPressBtn& button) {
    engine::PointerEventData e;
    button.OnPointerDown(e);
  }
  void Release(OnLongPressBtn& button) {
    engine::PointerEventData e;
    button.OnPointerUp(e);
  }
  /// Highest feet height over the next `seconds`.
  float Apex(float seconds) {
    float top = FeetY();
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      Frames(1);
      top = std::max(top, FeetY());
    }
    return top;
  }
  engine::GameObject* hero = nullptr;
};


TEST_F(HeroTest, WalksAboutThreeCellsASecondAndStopsWhenTheKeyIsReleased) {
  Enter(2);
  float start = X();
  input().PressKey(Key::D);
  Seconds(1);
  float walked = X() - start;
  EXPECT_GT(walked, 300);
  EXPECT_LT(walked, 420);
  input().ReleaseKey(Key::D);
  Seconds(0.2f);
  float stopped = X();
  Seconds(0.5f);
  EXPECT_NEAR(X(), stopped, 1);
  input().PressKey(Key::Left);
  Seconds(0.5f);
  EXPECT_LT(X(), stopped - 100);
}

TEST_F(HeroTest, KeyboardDirectionRules) {
  Enter(2);
  // Holding A, then pressing D: the left key is tested first.
  input().PressKey(Key::A);
  Frames(2);
  input().PressKey(Key::D);
  Frames(2);
  EXPECT_EQ(control().m_H, -1);
  // Releasing D while going left does not stop the hero.
  input().ReleaseKey(Key::D);
  Frames(2);
  EXPECT_EQ(control().m_H, -1);
  float x = X();
  Seconds(0.3f);
  EXPECT_LT(X(), x - 50);
  input().ReleaseKey(Key::A);
  Frames(2);
  EXPECT_EQ(control().m_H, 0);
}

TEST_F(HeroTest, OnScreenRightWithKeyboardLeftMovesLeft) {
  Enter(2);
  OnLongPressBtn& right = Control("RightBtn");
  input().PressKey(Key::A);
  Press(right);
  Frames(2);
  EXPECT_TRUE(control().m_IsLeft);
  EXPECT_TRUE(control().m_IsRight);
  float x = X();
  Seconds(0.3f);
  EXPECT_LT(X(), x - 50);
  Release(right);
  EXPECT_EQ(game().m_MoveDirection, 0);
}

TEST_F(HeroTest, OneJumpClearsACellAndNoSecondJumpInTheAir) {
  Enter(2);
  input().PressKey(Key::W);
  Frames(1);
  input().ReleaseKey(Key::W);
  EXPECT_EQ(game().m_CanJump, 0);
  Frames(10);
  EXPECT_TRUE(game().m_IsJump);
  input().PressKey(Key::Up);  // in the air: refused
  Frames(1);
  input().ReleaseKey(Key::Up);
  EXPECT_FALSE(control().m_IsJump);
  float top = Apex(1.5f);
  EXPECT_GT(top, 120 + 120);  // clears one cell
  EXPECT_LT(top, 120 + 240);  // but not two
  EXPECT_FALSE(game().m_IsJump);  // landed
  EXPECT_EQ(game().m_CanJump, 1);
}

TEST_F(HeroTest, LevelFiveJumpsTwiceBeforeLanding) {
  Enter(5);
  EXPECT_EQ(game().m_CanJump, 2);
  input().PressKey(Key::W);
  Frames(1);
  input().ReleaseKey(Key::W);
  Seconds(0.3f);
  EXPECT_EQ(game().m_CanJump, 1);  // the ground just left gives nothing back
  float firstHeight = FeetY();
  input().PressKey(Key::W);
  Frames(1);
  input().ReleaseKey(Key::W);
  EXPECT_EQ(game().m_CanJump, 0);
  float top = Apex(0.4f);
  EXPECT_GT(top, firstHeight + 100);  // the second jump starts in the air
  input().PressKey(Key::W);  // a third is refused
  Frames(1);
  input().ReleaseKey(Key::W);
  EXPECT_FALSE(control().m_IsJump);
  Seconds(2);
  EXPECT_EQ(game().m_CanJump, 2);  // given back on landing
}

TEST_F(HeroTest, NoJumpAfterWalkingOffALedge) {
  WriteLevel(2);
  Build();
  PrefsUtil::SetInt(Config::MainMaxLevel, 2);
  game().SetGameType(0);
  game().GotoLevel(2);
  AddBlock({300, 360}, {600, 120});  // a ledge high above the floor
  AddBlock({960, 60}, {1920, 120});
  hero = CreateHero({500, 420});
  Seconds(0.3f);
  game().m_CanMove = true;
  input().PressKey(Key::D);
  Seconds(0.6f);  // off the ledge's end and falling
  input().ReleaseKey(Key::D);
  EXPECT_TRUE(game().m_IsJump);
  input().PressKey(Key::W);
  Frames(1);
  input().ReleaseKey(Key::W);
  EXPECT_EQ(game().m_CanJump, 1);  // not spent: no jump was granted
}

TEST_F(HeroTest, OnScreenJumpDoesNothingOnLevelSeventySixButKeysStillJump) {
  Enter(76);
  OnLongPressBtn& jump = Control("JumpBtn");
  Press(jump);
  Frames(2);
  EXPECT_EQ(game().m_CanJump, 1);
  EXPECT_FALSE(game().m_Jump);
  input().PressKey(Key::W);
  Frames(1);
  EXPECT_EQ(game().m_CanJump, 0);
}

TEST_F(HeroTest, OnScreenJumpJumpsElsewhere) {
  Enter(2);
  Press(Control("JumpBtn"));
  Frames(1);
  EXPECT_EQ(game().m_CanJump, 0);
  EXPECT_GT(Apex(0.3f), 180);
}

struct ContactCase {
  const char* tag;
  int level;
  bool doorOpen, reset, next;
};

void PrintTo(const ContactCase& c, std::ostream* out) { *out << c.tag << " on level " << c.level; }

class HeroContactTest : public HeroTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(HeroContactTest, WalkingIntoATaggedSensor) {
  const ContactCase& c = GetParam();
  Enter(c.level);
  game().m_Reset = false;
  int eaten = 0;
  Dispather::Instance()->AddEventListener(Config::EatHint, Delegate<>(&eaten, [&eaten] { ++eaten; }));
  AddBlock({X() + 150, 180}, {60, 60}, c.tag, true);
  input().PressKey(Key::D);
  Seconds(0.3f);  // into the sensor, and not again after being sent back
  input().ReleaseKey(Key::D);
  Frames(1);
  engine::GameObject* door = game().FindGroup("Door");
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(!door->activeSelf(), c.doorOpen);
  EXPECT_EQ(game().m_Reset, c.reset);
  EXPECT_EQ(game().m_CurLevel, c.next ? c.level + 1 : c.level);
  EXPECT_EQ(game().FindGroup("Other")->activeSelf(), std::string(c.tag) != "Hint");
  EXPECT_EQ(eaten, std::string(c.tag) == "Hint" ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Tags, HeroContactTest,
                         ::testing::Values(ContactCase{"Key", 2, true, false, false},
                                           ContactCase{"Key", 30, false, false, false},
                                           ContactCase{"Key", 32, false, false, false},
                                           ContactCase{"Key", 36, false, false, false},
                                           ContactCase{"Nail", 2, false, true, false},
                                           ContactCase{"Wind", 2, false, true, false},
                                           ContactCase{"Pass", 2, false, false, true},
                                           ContactCase{"Hint", 2, false, false, false},
                                           ContactCase{"Ground", 2, false, false, false}));

TEST_F(HeroTest, PassPutsTheHeroAtTheStartPoint) {
  Enter(2, 1200);
  Config::StarPos = {300, 240, 0};
  AddBlock({1350, 180}, {60, 60}, "Pass", true);
  input().PressKey(Key::D);
  Seconds(0.55f);
  EXPECT_EQ(game().m_CurLevel, 3);
  EXPECT_LT(X(), 600);  // sent back towards the start point
  EXPECT_EQ(PrefsUtil::GetInt(Config::MainMaxLevel, 0), 3);
}

TEST_F(HeroTest, FallingOutOfThePlayAreaResetsTheLevel) {
  WriteLevel(2);
  Build();
  PrefsUtil::SetInt(Config::MainMaxLevel, 2);
  game().SetGameType(0);
  game().GotoLevel(2);
  hero = CreateHero({500, 600});
  game().m_Reset = false;
  Seconds(2);
  EXPECT_TRUE(game().m_Reset);
  EXPECT_EQ(game().m_CurLevel, 2);
}

TEST_F(HeroTest, FallingOnLevelThirtySixScrollsDownInsteadOfResetting) {
  WriteLevel(36);
  Build();
  PrefsUtil::SetInt(Config::MainMaxLevel, 36);
  game().SetGameType(0);
  game().GotoLevel(36);
  hero = CreateHero({500, 600});
  game().m_Reset = false;
  Seconds(1.5f);
  EXPECT_FALSE(game().m_Reset);
  EXPECT_TRUE(control().m_LevelDown);
  // Nine ground tiles of 120 up: the screen below comes into view.
  EXPECT_FLOAT_EQ(container()->transform().localPosition().y, 9 * 120);
  game().ResetLevel();  // the entry puts the screen back, so the hero is on the first one again
  EXPECT_FALSE(control().m_LevelDown);
}

TEST_F(HeroTest, StoppedHeroIgnoresKeys) {
  Enter(2);
  game().m_CanMove = false;
  float x = X();
  input().PressKey(Key::D);
  input().PressKey(Key::W);
  Seconds(0.5f);
  EXPECT_NEAR(X(), x, 1);
  EXPECT_EQ(game().m_CanJump, 1);
}

TEST_F(HeroTest, DoublePressOnLevelSeventyTwoSpeedsUpWithinTheShortGap) {
  Enter(72);
  OnLongPressBtn& right = Control("RightBtn");
  Press(right);
  Release(right);
  Seconds(0.3f);
  Press(right);
  Release(right);
  EXPECT_EQ(control().moveSpeed, PlayerControl::kFastSpeed);
  Press(right);
  Release(right);
  Seconds(1);
  Press(right);
  Release(right);
  EXPECT_EQ(control().moveSpeed, PlayerControl::kNormalSpeed);
}

TEST_F(HeroTest, ResetRestoresTheHerosShape) {
  Enter(77);
  hero->transform().SetSize({120, 70});
  hero->GetComponent<engine::Rigidbody2D>()->SetGravityScale(0);
  game().ResetLevel();
  EXPECT_EQ(hero->transform().size().y, 120);
  EXPECT_EQ(hero->GetComponent<engine::Rigidbody2D>()->gravityScale(), 3);
}

}  // namespace
}  // namespace lumatoy::test

namespace lumatoy::test {
namespace {

TEST_F(HeroTest, WalksOnAcrossTileSeams) {
  WriteLevel(2);
  Build();
  PrefsUtil::SetInt(Config::MainMaxLevel, 2);
  game().SetGameType(0);
  game().GotoLevel(2);
  for (int i = 0; i < 16; ++i) AddBlock({60.0f + 120 * i, 420}, {120, 120});  // one tile per cell
  // Every start place within one physics step of travel, so some step ends right at a seam.
  for (float x = 1040; x < 1047.2f; x += 0.3f) {
    SCOPED_TRACE(x);
    hero = CreateHero({x, 482});
    game().m_CanMove = true;
    Seconds(0.3f);
    input().PressKey(Key::D);
    Seconds(0.5f);
    input().ReleaseKey(Key::D);
    Frames(2);
    EXPECT_GT(X(), x + 150);
    engine().DestroyImmediate(hero);
  }
}

}  // namespace
}  // namespace lumatoy::test

namespace lumatoy::test {
namespace {

TEST_F(HeroTest, PassingTheLeftEdgeScrollsLevelNineAndComingBackUndoesIt) {
  Enter(9, 200);
  AddBlock({-1000, 60}, {2400, 120});  // floor beyond the left edge
  engine::GameObject* game = container();
  float start = game->transform().localPosition().x;
  ASSERT_TRUE([&] {
    input().PressKey(Key::A);
    for (int i = 0; i < 120 && !control().m_LevelLeft; ++i) Frames(1);
    input().ReleaseKey(Key::A);
    return control().m_LevelLeft;
  }()) << "the hero never passed the left edge";
  Seconds(0.5f);
  EXPECT_NEAR(game->transform().localPosition().x, start + 5 * 120, 0.5f);
  input().PressKey(Key::D);
  for (int i = 0; i < 120 && control().m_LevelLeft; ++i) Frames(1);
  input().ReleaseKey(Key::D);
  Seconds(0.5f);
  EXPECT_FALSE(control().m_LevelLeft);
  EXPECT_NEAR(game->transform().localPosition().x, start, 0.5f);
}

TEST_F(HeroTest, AResetPastTheLeftEdgeOfLevelNineLeavesTheLevelUnscrolled) {
  Enter(9, 200);
  AddBlock({-1000, 60}, {2400, 120});
  input().PressKey(Key::A);
  for (int i = 0; i < 120 && !control().m_LevelLeft; ++i) Frames(1);
  input().ReleaseKey(Key::A);
  ASSERT_TRUE(control().m_LevelLeft);
  Seconds(0.5f);
  game().ResetLevel();
  hero->transform().SetPosition({200, 175, 0});  // back at the start, as the play panel puts it
  Seconds(0.5f);
  EXPECT_FALSE(control().m_LevelLeft);
  EXPECT_NEAR(container()->transform().localPosition().x, 0, 0.5f);
}

}  // namespace
}  // namespace lumatoy::test

namespace lumatoy::test {
namespace {

TEST_F(HeroTest, APassTouchedByTheWholeBodyAtOnceCountsOnce) {
  Enter(2);
  WriteLevel(4);
  Config::StarPos = {200, 175, 0};
  AddBlock({1200, 300}, {400, 200}, "Pass", true);
  hero->transform().SetPosition({1200, 700, 0});
  Seconds(1.5f);
  EXPECT_EQ(game().m_CurLevel, 3);
  EXPECT_EQ(PrefsUtil::GetInt(Config::MainMaxLevel, 0), 3);
}

}  // namespace
}  // namespace lumatoy::test
