// The hero's per-level pointer tricks through the engine's real pointer routing, the jump
// sound, and the on-screen controls' timers and events.

#include "engine/input/input.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "foundation/dispather.h"
#include "foundation/prefs_util.h"
#include "level/config.h"
#include "level/on_long_press_btn.h"
#include "level/player_collider.h"
#include "level/support/game_fixture.h"
#include "ui/sound_mgr.h"

namespace lumatoy::test {
namespace {

// Drives the hero through input(), so keys and touches take the engine's own route to it. The hero
// is found again after each step through its centre, gravity scale and collider, which the tests
// read straight from its components.
class HeroTrickTest : public GameFixture {
 protected:
  void Enter(int level) {
    WriteLevel(level);
    Build();
    PrefsUtil::SetInt(Config::MainMaxLevel, level);
    game().SetGameType(0);
    game().GotoLevel(level);
    // The block is centred at 60 and is 120 high, so its top is at 120, the height given for the
    // hero's feet. The half second lets the hero settle before its position is read.
    AddBlock({960, 60}, {1920, 120});
    hero = CreateHero({600, 120});
    Seconds(0.5f);
    game().m_CanMove = true;
  }
  engine::Vec2 Center() { return hero->transform().position().xy(); }
  /// A finger pressed on the hero, moved by `by` in `steps` moves, then lifted.
  void DragHero(engine::Vec2 by, int steps = 10, bool lift = true) {
    // The centre is read once, before the press. A hero that follows the finger would otherwise
    // shift the origin with each move and the finger would overshoot.
    engine::Vec2 at = Center();
    input().TouchDown(0, at);
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
      // Moves are fractions of the whole path: {300, 400} in 10 steps advances the finger by (30,
      // 40) a frame, and the last step lands exactly on the end. Each move gets its own frame so
      // that it is handled separately.
      input().TouchMove(0, at + by * (static_cast<float>(i) / steps));
      Frames(1);
    }
    // Without the lift the finger stays down, so a test can look at the state in mid-drag. The
    // caller then has to lift finger 0 itself.
    if (!lift) return;
    input().TouchUp(0, at + by);
    Frames(1);
  }
  float Gravity() { return hero->GetComponent<engine::Rigidbody2D>()->gravityScale(); }
  engine::GameObject* hero = nullptr;
};

TEST_F(HeroTrickTest, LevelFortyNineDragsTheHeroWithGravityOff) {
  Enter(49);
  engine::Vec2 start = Center();
  DragHero({300, 400}, 10, false);
  EXPECT_EQ(Gravity(), 0);
  // The hero follows the finger from where the drag began (one move past the press).
  EXPECT_NEAR(Center().x, start.x + 270, 3);
  // Ten moves of (30, 40), less the one used up before the drag began, leave nine: 270 across and
  // 360 up.
  EXPECT_NEAR(Center().y, start.y + 360, 3);
  input().TouchUp(0, start + engine::Vec2{300, 400});
  Frames(1);
  EXPECT_EQ(Gravity(), 3);
  EXPECT_FALSE(hero->GetComponent<PlayerCollider>()->m_CanDrag);
}

TEST_F(HeroTrickTest, DraggingTheHeroElsewhereMovesNothing) {
  Enter(2);
  engine::Vec2 start = Center();
  DragHero({300, 400});
  EXPECT_NEAR(Center().x, start.x, 2);
  EXPECT_EQ(Gravity(), 3);
}

TEST_F(HeroTrickTest, LevelSeventySevenResizesTheHeroWithinLimits) {
  Enter(77);
  // A pull of 200 is more than the hero's whole height of 120, so only a lower limit can leave it
  // at kMinHeight. The width must stay at 120 throughout.
  DragHero({0, -200});
  EXPECT_EQ(hero->transform().size().y, PlayerCollider::kMinHeight);
  EXPECT_EQ(hero->transform().size().x, 120);
  EXPECT_GE(hero->GetComponent<engine::BoxCollider2D>()->size().y, 50);
  // The resized hero gets time to settle, because the next drag reads its centre afresh to place
  // the finger.
  Seconds(0.5f);
  DragHero({0, 200});
  EXPECT_EQ(hero->transform().size().y, PlayerCollider::kMaxHeight);
  EXPECT_LE(hero->GetComponent<engine::BoxCollider2D>()->size().y, 110);
}

TEST_F(HeroTrickTest, AResizedHeroStandsOnTheBottomOfItsBox) {
  Enter(77);
  // Measured from the collider, not the drawn size, since the collider is what rests on the floor.
  // A box of 110 centred at 175 gives 175 - 55 = 120.
  auto bottomOfBox = [&] { return Center().y - hero->GetComponent<engine::BoxCollider2D>()->size().y / 2; };
  ASSERT_NEAR(bottomOfBox(), 120, 2);  // the floor's top
  DragHero({0, -200});
  Seconds(0.5f);
  EXPECT_NEAR(bottomOfBox(), 120, 2);  // the shorter hero sank onto the floor
  game().ResetLevel();
  Seconds(0.5f);
  EXPECT_EQ(hero->GetComponent<engine::BoxCollider2D>()->size().y, 110);
  EXPECT_NEAR(bottomOfBox(), 120, 2);  // and back in shape it stands on the floor again
}

TEST_F(HeroTrickTest, LevelSixtyNineNailsAreHarmlessWhileTheHeroIsHeld) {
  Enter(69);
  // The nail's near edge is 90 ahead of the hero's centre and it spans heights 130 to 190, within
  // the standing hero's body. At 300 or more units a second, 0.4 s of walking carries even the
  // centre past that edge.
  AddBlock({Center().x + 120, 160}, {60, 60}, "Nail", true);
  input().TouchDown(0, Center());
  Frames(1);
  EXPECT_TRUE(hero->GetComponent<PlayerCollider>()->m_Hide);
  // Cleared just before the walk, so a true value afterwards could only come from what happens
  // during it.
  game().m_Reset = false;
  input().PressKey(engine::Key::D);
  Seconds(0.4f);
  EXPECT_FALSE(game().m_Reset);
  input().TouchUp(0, Center());
  Frames(1);
  EXPECT_FALSE(hero->GetComponent<PlayerCollider>()->m_Hide);
}

TEST_F(HeroTrickTest, JumpSoundOnlyForAGrantedJump) {
  Enter(2);
  SoundMgr* sound = SoundMgr::Instance();
  // Set by hand while the hero stands on the floor, which makes the refusal independent of jump
  // timing. The clip's entry in the sound dictionary shows whether the sound was asked for.
  game().m_IsJump = true;  // in the air: the request is refused
  input().PressKey(engine::Key::W);
  Frames(1);
  input().ReleaseKey(engine::Key::W);
  Frames(1);
  EXPECT_EQ(sound->m_SoundAudioClipDic.count(Config::Jump), 0u);
  game().m_IsJump = false;
  input().PressKey(engine::Key::W);
  Frames(1);
  EXPECT_EQ(sound->m_SoundAudioClipDic.count(Config::Jump), 1u);  // asked for once granted
}

// Needs no hero: the controls' pointer handlers are called directly, and the effects are read from
// the game's fields and from dispatched events.
class ControlTest : public GameFixture {
 protected:
  void Enter(int level) {
    WriteLevel(level);
    Build();
    PrefsUtil::SetInt(Config::MainMaxLevel, level);
    game().SetGameType(0);
    game().GotoLevel(level);
  }
  OnLongPressBtn& Control(const char* name) { return *container()->CreateChild(name)->AddComponent<OnLongPressBtn>(); }
  void Press(OnLongPressBtn& b) {
    engine::PointerEventData e;
    b.OnPointerDown(e);
  }
  void Release(OnLongPressBtn& b) {
    engine::PointerEventData e;
    b.OnPointerUp(e);
  }
};

TEST_F(ControlTest, ControlPressesRaisePlayerMoveOnLevelsFifteenAndThirtyOne) {
  // All three levels are written first, since the loop below enters each of them in turn.
  for (int level : {14, 15, 31}) WriteLevel(level);
  Enter(14);
  std::vector<int> moves;
  Dispather::Instance()->AddEventListener<int>(Config::PlayerMove, Delegate<int>(this, [&](int i) { moves.push_back(i); }));
  OnLongPressBtn& left = Control("btn_Left");
  OnLongPressBtn& right = Control("btn_Right");
  OnLongPressBtn& jump = Control("btn_Jump");
  for (int level : {14, 15, 31}) {
    game().GotoLevel(level);
    for (OnLongPressBtn* b : {&left, &right, &jump}) Press(*b);
  }
  // Left, right and jump send 0, 1 and 2. Nine presses give six entries because level 14 sends
  // nothing. The same three controls serve all levels, so the level must be looked up at the
  // press, not at creation.
  EXPECT_EQ(moves, (std::vector<int>{0, 1, 2, 0, 1, 2}));
}

TEST_F(ControlTest, LevelSixtySixTimesALongPressOnlyNearTheKey) {
  Enter(66);
  OnLongPressBtn& right = Control("btn_Right");
  Press(right);
  Seconds(1);
  EXPECT_TRUE(game().m_SingleMove);  // away from the key no timer runs
  Release(right);
  game().m_NearKey = true;
  Press(right);
  // 0.3 s is short of the 0.6 s limit; the further 0.5 s brings the hold to 0.8 s, past it.
  Seconds(0.3f);
  EXPECT_TRUE(game().m_SingleMove);
  Seconds(0.5f);
  EXPECT_FALSE(game().m_SingleMove);  // held past 0.6 s
  Release(right);
  EXPECT_FALSE(right.pointDown);
  EXPECT_EQ(game().m_MoveDirection, 0);
}

}  // namespace
}  // namespace lumatoy::test

namespace lumatoy::test {
namespace {

TEST_F(HeroTrickTest, LevelSeventyOneSwitchSinksUnderTheFootAndRisesWhenLeft) {
  Enter(71);
  // The switch moves in its base's space: local height 30 raised, 0 pressed.
  engine::GameObject* base = container()->CreateChild("SwitchBase");
  // With the base at 135, the 30-high switch spans 150 to 180 when raised and 120 to 150 when
  // pressed, so it then rests right on the floor.
  base->transform().SetPosition({Center().x + 300, 135, 0});
  engine::GameObject* button = AddBlock({0, 0}, {120, 30}, "SwitchBtn");
  button->SetParent(base);
  button->transform().SetLocalPosition({0, 30, 0});
  // Onto the switch and stand there.
  input().PressKey(engine::Key::D);
  // The raised top is 60 above the floor, so the hero has to hop onto it rather than walk.
  input().PressKey(engine::Key::W);
  Frames(1);
  input().ReleaseKey(engine::Key::W);
  // Steers until the centre is within 10 of the switch's middle, with a cap of 60 frames so that a
  // blocked hero fails the checks instead of hanging the test.
  for (int i = 0; i < 60 && Center().x < button->transform().position().x - 10; ++i) Frames(1);
  input().ReleaseKey(engine::Key::D);
  Seconds(1);
  EXPECT_FALSE(game().FindGroup("Door")->activeSelf());
  EXPECT_NEAR(button->transform().localPosition().y, 0, 0.5f);
  // Off again: the switch rises and the door closes.
  input().PressKey(engine::Key::D);
  Seconds(1);
  input().ReleaseKey(engine::Key::D);
  Seconds(1);
  EXPECT_TRUE(game().FindGroup("Door")->activeSelf());
  EXPECT_NEAR(button->transform().localPosition().y, 30, 0.5f);
}

TEST_F(HeroTrickTest, LevelSeventyTwoScrollsOneScreenAtATimeAtTheRightEdge) {
  Enter(72);
  // This floor starts at 1900 and the first one ends at 1920, so they overlap and leave no gap at
  // the edge.
  AddBlock({2900, 60}, {2000, 120});  // floor beyond the right edge
  float start = container()->transform().localPosition().x;
  input().PressKey(engine::Key::D);
  for (int i = 0; i < 600 && game().m_Idx == 0; ++i) Frames(1);
  input().ReleaseKey(engine::Key::D);
  EXPECT_EQ(game().m_Idx, 1);
  Seconds(0.5f);
  // One step of m_Idx moves the container 8 cells of 120, or 960, to the left. The wait before it
  // lets the scroll finish.
  EXPECT_NEAR(container()->transform().localPosition().x, start - 8 * 120, 0.5f);
  input().PressKey(engine::Key::A);
  for (int i = 0; i < 600 && game().m_Idx == 1; ++i) Frames(1);
  input().ReleaseKey(engine::Key::A);
  EXPECT_EQ(game().m_Idx, 0);
  Seconds(0.5f);
  EXPECT_NEAR(container()->transform().localPosition().x, start, 0.5f);
}

}  // namespace
}  // namespace lumatoy::test
