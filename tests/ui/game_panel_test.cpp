// The trick-play overlay: level music, start points, the buttons that levels use as objects,
// the reset and pause buttons while dragged, the hint tip that blinks when the player is idle.

#include "engine/input/input.h"
#include "engine/physics/box_collider2d.h"
#include "foundation/dispather.h"
#include "level/config.h"
#include "ui/game_panel.h"
#include "ui/idle_hint_tip.h"
#include "ui/sound_mgr.h"
#include "ui/text_language.h"
#include "ui/support/panel_fixture.h"

namespace lumatoy::test {
namespace {

// The levels sit at the edges of the blocks of ten, where an off-by-one would show: 10 still plays
// the first track and 11 the second. Level 80 ends the eighth block, an even one, hence "level2".
TEST(GamePanelMusic, TwoTracksTakeTurnsEveryTenLevels) {
  const std::pair<int, const char*> cases[] = {{1, "level1"},  {10, "level1"}, {11, "level2"}, {20, "level2"},
                                               {21, "level1"}, {30, "level1"}, {31, "level2"}, {80, "level2"}};
  for (auto [level, track] : cases) EXPECT_STREQ(GamePanel::LevelMusic(level), track) << level;
}

// Step keeps no state of its own. The caller owns the idle time, the phase time and the shown
// flag, and passes them in again each frame.
TEST(IdleHintTip, FirstShowsAfterSixIdleSecondsThenTwoOnThreeOff) {
  float touch = 0, tip = 0;
  bool shown = false;
  std::vector<float> switches;  // times the tip changed
  const float dt = 0.0625f;  // exact in binary, so the phases add up exactly
  for (int i = 1; i <= 320; ++i) {  // 20 s
    bool now = IdleHintTip::Step(touch, tip, shown, false, true, dt);
    if (now != shown) switches.push_back(i * dt);
    shown = now;
  }
  ASSERT_GE(switches.size(), 4u);
  // The tip appears at 6 s, goes at 8 s, returns at 11 s and goes at 13 s. The cycle goes on
  // through the 20 s, so more than four switches are allowed.
  EXPECT_NEAR(switches[0], 6, 1e-4);
  EXPECT_NEAR(switches[1], 8, 1e-4);
  EXPECT_NEAR(switches[2], 11, 1e-4);
  EXPECT_NEAR(switches[3], 13, 1e-4);
}

TEST(IdleHintTip, ATouchHidesTheTipAndPausesTheCountWithoutResettingThePhase) {
  float touch = 5, tip = 1.5f;
  // The touch sets the idle time from 5 back to 0, while the phase time stays at 1.5 even though
  // 0.1 s has passed.
  EXPECT_FALSE(IdleHintTip::Step(touch, tip, true, true, true, 0.1f));
  EXPECT_EQ(touch, 0);
  EXPECT_EQ(tip, 1.5f);
  // Not allowed to blink (the hint was eaten): stays hidden however long the player waits.
  touch = 100;
  EXPECT_FALSE(IdleHintTip::Step(touch, tip, false, false, false, 10));
}

class GamePanelTest : public PanelFixture {
 protected:
  GamePanel* Play(int level) {
    EnterLevel(level);
    // The cast gives null when the panel is missing or of another type.
    return dynamic_cast<GamePanel*>(ui->FindPanel(GamePanel::UIName));
  }
  static bool ColliderOn(const engine::Ref<engine::Button>& b) {
    return b->gameObject().GetComponent<engine::BoxCollider2D>()->enabled();
  }
};

TEST_F(GamePanelTest, TheHeroStartsAtTheMarkerOfItsLevel) {
  GamePanel* panel = Play(1);
  ASSERT_TRUE(panel && panel->p);
  EXPECT_EQ(Config::StarPos, panel->firstpath->transform().position());
  EXPECT_EQ(panel->p->transform().position(), Config::StarPos);
  EXPECT_EQ(panel->txt_Level->Text()->text(), "Level 1");
  EXPECT_EQ(SoundMgr::Instance()->m_CurBgmName, "level1");

  // The cases hold pointers, so each start point is read after EnterLevel and not copied before
  // the level has been entered.
  const std::pair<int, engine::Vec3*> cases[] = {{28, &Config::StarPos2}, {29, &Config::StarPos2}, {74, &Config::StarPos3}};
  for (auto [level, start] : cases) {
    EnterLevel(level);
    EXPECT_EQ(panel->p->transform().position(), *start) << level;
  }
  // Guards the cases above: if both start points were equal, they could not tell which one was
  // used.
  EXPECT_NE(Config::StarPos2, Config::StarPos);
}

TEST_F(GamePanelTest, ButtonCollidersAreOnOnlyOnTheLevelsThatUseThem) {
  GamePanel* panel = Play(1);
  struct Case { int level; bool hint, reset, stop; };
  // The order matters too. Each level follows one with other colliders on, so a collider left on
  // from the level before fails the check: the hint's must be off again at 68.
  for (Case c : {Case{1, false, false, false}, Case{56, true, false, false}, Case{68, false, true, false},
                 Case{75, false, false, true}}) {
    EnterLevel(c.level);
    EXPECT_EQ(ColliderOn(panel->btn_Hint), c.hint) << c.level;
    EXPECT_EQ(ColliderOn(panel->btn_Reset), c.reset) << c.level;
    EXPECT_EQ(ColliderOn(panel->btn_Stop), c.stop) << c.level;
  }
}

TEST_F(GamePanelTest, DraggedResetAndPauseButtonsDoNotActButTapsDo) {
  GamePanel* panel = Play(75);
  // A false m_BtnClick stands for a press that ended as a drag. The click still reaches the
  // button, and its handler must ignore it.
  game->m_BtnClick = false;
  Click(panel->btn_Stop);
  EXPECT_EQ(ui->FindPanel("StopPanel"), nullptr);
  game->m_BtnClick = true;
  Click(panel->btn_Stop);
  ASSERT_NE(ui->FindPanel("StopPanel"), nullptr);
  EXPECT_FALSE(ui->FindPanel("StopPanel")->isHide);
  ui->HideUI("StopPanel");

  EnterLevel(68);
  // Moving the button first makes the last check meaningful, as it would otherwise already be at
  // its home position.
  panel->btn_Reset->transform().SetLocalPosition({500, 500, 0});  // dragged into the level
  game->m_BtnClick = false;
  Click(panel->btn_Reset);
  EXPECT_FALSE(game->m_IsReset);
  game->m_BtnClick = true;
  Click(panel->btn_Reset);
  EXPECT_EQ(panel->btn_Reset->transform().localPosition(), panel->pos) << "a reset puts the button back";
}

TEST_F(GamePanelTest, EatingTheHintHidesItUntilTheLevelIsEnteredAgain) {
  GamePanel* panel = Play(56);
  Dispather::Instance()->TriggerEvent(Config::EatHint);
  EXPECT_FALSE(panel->btn_Hint->gameObject().activeSelf());
  // The wait is longer than the 6 s after which the tip would normally appear.
  Frames(150, 0.05f);  // 7.5 idle seconds: the tip stays away
  EXPECT_FALSE(panel->hintTips->activeSelf());
  EnterLevel(56);
  EXPECT_TRUE(panel->btn_Hint->gameObject().activeSelf());
}

TEST_F(GamePanelTest, TheScreenAfterTheLastLevelHasNoCaptionNorHint) {
  GamePanel* panel = Play(Config::EndLevel);
  engine::GameObject& caption = panel->txt_Level->transform().parent()->gameObject();
  EXPECT_FALSE(caption.activeSelf());
  EXPECT_FALSE(panel->btn_Hint->gameObject().activeSelf());
  Frames(150, 0.05f);  // idle: no tip points at the hidden button
  EXPECT_FALSE(panel->hintTips->activeSelf());
  // Going back to an ordinary level must undo the hiding, since the same panel object is reused.
  EnterLevel(5);
  EXPECT_TRUE(caption.activeSelf());
  EXPECT_TRUE(panel->btn_Hint->gameObject().activeSelf());
}

TEST_F(GamePanelTest, TheTipShowsAfterIdleTimeAndATouchHidesIt) {
  GamePanel* panel = Play(2);
  // This falls between 6 s, when the tip appears, and 8 s, when it would go by itself, so the
  // touch below is what hides it.
  Frames(125, 0.05f);  // 6.25 s
  EXPECT_TRUE(panel->hintTips->activeSelf());
  engine().GetSystem<engine::Input>()->TouchDown(0, {960, 540});
  // The touch is only queued into the input; the panel reacts to it during the next frame.
  Frames(1);
  EXPECT_FALSE(panel->hintTips->activeSelf());
}

TEST_F(GamePanelTest, ClosingThePanelRemovesTheHero) {
  GamePanel* panel = Play(1);
  // A Ref turns empty when its object is destroyed, so it can be tested afterwards, where a raw
  // pointer would dangle.
  engine::Ref<engine::GameObject> hero = panel->p;
  ui->HideUI(GamePanel::UIName);
  // Gives the engine a frame to complete the hero's destruction before the reference is tested.
  Frames(1);
  EXPECT_FALSE(hero);
  // Listeners went with the hide: a later level entry neither shows the panel nor makes a hero.
  EnterLevel(2);
  ui->HideUI(GamePanel::UIName);
  Dispather::Instance()->TriggerEvent(Config::GotoLevel);
  EXPECT_TRUE(panel->isHide);
}

}  // namespace
}  // namespace lumatoy::test
