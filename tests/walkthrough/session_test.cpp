// The game across launches and around play: the first launch's intro, the menu of later
// launches, what survives a restart, and the pause and hint panels stopping play.

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "foundation/prefs_keys.h"
#include "foundation/prefs_util.h"
#include "level/game_mgr.h"
#include "walkthrough/support/play.h"

namespace lumatoy::test {
namespace {

constexpr const char* kMenuButtons = "Canvas/Panels/MainPanel/Btn";
constexpr const char* kGamePanel = "Canvas/Panels/GamePanel/";

/// The main menu's trick-play button, then the level select.
void OpenLevelSelect(GameRunner& runner) {
  ASSERT_TRUE(runner.WaitUntil([&] { return runner.IsShown(std::string(kMenuButtons) + "/btn_Main"); }, 1));
  runner.Click(std::string(kMenuButtons) + "/btn_Main");
  ASSERT_TRUE(runner.WaitUntil([&] { return runner.PanelShown("LevelPanel"); }, 1));
}

TEST(Session, FirstLaunchPlaysTheIntroAndEntersLevelOneByItself) {
  GameRunner runner;
  runner.Launch();
  EXPECT_TRUE(runner.PanelShown("MainPanel"));
  EXPECT_FALSE(runner.IsShown(kMenuButtons));  // the opening scene instead of the buttons
  // The ground of the opening scene shows where the intro hero lands.
  engine::GameObject* ground = runner.Find("hotprefab/CG/Ground");
  ASSERT_NE(ground, nullptr);
  auto* groundImage = ground->GetComponent<engine::Image>();
  ASSERT_NE(groundImage, nullptr);
  EXPECT_FALSE(groundImage->enabled());
  EXPECT_TRUE(runner.WaitUntil([&] { return groundImage->enabled(); }, 3)) << "the intro hero never landed";
  ASSERT_TRUE(runner.WaitUntil([&] { return runner.hero() != nullptr; }, 10)) << "the intro hero never reached the pass";
  EXPECT_EQ(runner.game().m_CurLevel, 1);
  EXPECT_FALSE(runner.PanelShown("MainPanel"));
  EXPECT_TRUE(runner.PanelShown("GamePanel"));
  // The level is really playable: walking right wins it.
  runner.Wait(0.5f);
  EXPECT_EQ(RunRight(runner, {}, 10), 2);
}

TEST(Session, LaterLaunchesShowTheMenuButtons) {
  GameRunner runner;
  runner.Launch();
  runner.Launch();
  EXPECT_TRUE(runner.PanelShown("MainPanel"));
  EXPECT_TRUE(runner.IsShown(std::string(kMenuButtons) + "/btn_Main"));
  runner.Wait(3);
  EXPECT_EQ(runner.hero(), nullptr);  // no intro runs
  EXPECT_TRUE(runner.PanelShown("MainPanel"));
}

TEST(Session, ProgressBulbsAndHintsSurviveARestart) {
  GameRunner runner;
  StartAtLevelSelect(runner, 1);
  ClickLevelRow(runner, 1);
  // A hint bought with a bulb.
  runner.Click(std::string(kGamePanel) + "btn_Hint");
  ASSERT_TRUE(runner.PanelShown("HintPanel"));
  runner.Click("Canvas/Panels/HintPanel/Card/Buttons/btn_Hint");
  EXPECT_EQ(runner.game().m_HintNum, 1);
  runner.Click("Canvas/Panels/HintPanel/Card/btn_Close");
  ASSERT_FALSE(runner.PanelShown("HintPanel"));
  ASSERT_EQ(RunRight(runner, {}, 10), 2);

  runner.Launch();
  EXPECT_EQ(PrefsUtil::GetInt(PrefsKeys::Light, 0), 2);
  OpenLevelSelect(runner);
  EXPECT_EQ(runner.game().m_MaxLevel, 2);
  ClickLevelRow(runner, 1);  // level 1 remembers its hint
  EXPECT_EQ(runner.game().m_CurLevel, 1);
  EXPECT_EQ(runner.game().m_HintNum, 1);
  // Back through the pause panel's home button to a row reached before the restart.
  runner.Click(std::string(kGamePanel) + "btn_Stop");
  runner.Click("Canvas/Panels/StopPanel/Card/btn_Home");
  OpenLevelSelect(runner);
  ClickLevelRow(runner, 2);
  EXPECT_EQ(runner.game().m_CurLevel, 2);
  EXPECT_TRUE(runner.PanelShown("GamePanel"));
}

TEST(Session, OnScreenControlsPlayLevelTwo) {
  GameRunner runner;
  StartAtLevelSelect(runner, 2);
  ClickLevelRow(runner, 2);
  const std::string right = std::string(kGamePanel) + "btn_Right";
  const std::string jump = std::string(kGamePanel) + "btn_Jump";
  ASSERT_TRUE(runner.Press(right, 0));  // one finger holds "right"
  for (float blockX : {480.0f, 960.0f})
    if (runner.WaitUntil([&] { return runner.heroPos().x >= blockX; }, 4)) {
      runner.Press(jump, 1);  // a second finger taps "jump"
      runner.Lift(1);
    }
  runner.WaitUntil([&] { return runner.game().m_CurLevel == 3; }, 6);
  runner.Lift(0);
  EXPECT_EQ(runner.game().m_CurLevel, 3);
  EXPECT_EQ(runner.game().m_MoveDirection, 0);  // lifting the finger let go of "right"
}

TEST(Session, LockedRowStartsNothing) {
  GameRunner runner;
  StartAtLevelSelect(runner, 1);
  ClickLevelRow(runner, 3);
  EXPECT_TRUE(runner.PanelShown("LevelPanel"));
  EXPECT_FALSE(runner.PanelShown("GamePanel"));
}

/// Seconds of holding right move the hero this far.
float WalkedIn(GameRunner& runner, float seconds) {
  float x = runner.heroPos().x;
  runner.HoldKey(engine::Key::D, seconds);
  return runner.heroPos().x - x;
}

TEST(Session, PauseAndHintPanelsStopPlayAndGiveItBack) {
  struct Case {
    const char* button;
    const char* panel;
    const char* close;
    bool holdsHero;  ///< the pause also takes the controls from the hero
  };
  const Case cases[] = {
      {"btn_Stop", "StopPanel", "Canvas/Panels/StopPanel/Card/btn_Resume", true},
      {"btn_Hint", "HintPanel", "Canvas/Panels/HintPanel/Card/btn_Close", false},
  };
  GameRunner runner;
  StartAtLevelSelect(runner, 2);
  ClickLevelRow(runner, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel);
    runner.Click(std::string(kGamePanel) + c.button);
    ASSERT_TRUE(runner.PanelShown(c.panel));
    EXPECT_EQ(runner.engine().time().timeScale(), 0);
    EXPECT_EQ(runner.game().m_CanMove, !c.holdsHero);
    EXPECT_NEAR(WalkedIn(runner, 0.5f), 0, 0.5f);
    runner.Click(c.close);
    EXPECT_FALSE(runner.PanelShown(c.panel));
    EXPECT_EQ(runner.engine().time().timeScale(), 1);
    EXPECT_TRUE(runner.game().m_CanMove);
    EXPECT_GT(WalkedIn(runner, 0.3f), 60);
  }
}

TEST(Session, PauseHomeButtonLeavesTheLevelForTheMenu) {
  GameRunner runner;
  StartAtLevelSelect(runner, 1);
  ClickLevelRow(runner, 1);
  runner.Click(std::string(kGamePanel) + "btn_Stop");
  runner.Click("Canvas/Panels/StopPanel/Card/btn_Home");
  runner.Frames(2);
  EXPECT_TRUE(runner.PanelShown("MainPanel"));
  EXPECT_FALSE(runner.PanelShown("GamePanel"));
  EXPECT_EQ(runner.game().gameObject().childCount(), 0u);  // the level content is gone
  EXPECT_EQ(runner.engine().time().timeScale(), 1);
}

}  // namespace
}  // namespace lumatoy::test
