// Esc, the desktop's back key (and Android's back button): pause in a level, close a panel,
// ask before quitting on the main menu, and cancel that question.

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/input/key.h"
#include "engine/platform/sdl/services/test_ad_overlay.h"
#include "engine/ui/button.h"
#include "level/game_mgr.h"
#include "sdk/sdk_loading.h"
#include "walkthrough/support/play.h"

namespace lumatoy::test {
namespace {

TEST(BackKey, LeadsBackOnePanelAtATime) {
  GameRunner runner;
  StartAtLevelSelect(runner, 3);
  runner.PressKey(engine::Key::Escape);
  EXPECT_TRUE(runner.PanelShown("MainPanel"));
  EXPECT_FALSE(runner.PanelShown("LevelPanel"));

  // On the main menu the key opens the question, and on the question it only closes it. The check
  // of quitRequested matters because the panels alone would not show that a quit had been asked
  // for.
  runner.PressKey(engine::Key::Escape);
  EXPECT_TRUE(runner.PanelShown("ExitPanel")) << "the main menu asks before quitting";
  runner.PressKey(engine::Key::Escape);
  EXPECT_FALSE(runner.PanelShown("ExitPanel"));
  EXPECT_TRUE(runner.PanelShown("MainPanel"));
  EXPECT_FALSE(runner.engine().quitRequested());
}

TEST(BackKey, PausesALevelAndResumesIt) {
  GameRunner runner;
  StartAtLevelSelect(runner, 3);
  ClickLevelRow(runner, 2);
  ASSERT_TRUE(runner.PanelShown("GamePanel"));
  runner.PressKey(engine::Key::Escape);
  EXPECT_TRUE(runner.PanelShown("StopPanel"));
  EXPECT_EQ(runner.engine().time().timeScale(), 0);
  // The panel and the time scale are checked separately: a resume that closed the panel but left
  // the scale at 0 would leave the level frozen. The level number shows that the key did not lead
  // out of the level.
  runner.PressKey(engine::Key::Escape);
  EXPECT_FALSE(runner.PanelShown("StopPanel"));
  EXPECT_EQ(runner.engine().time().timeScale(), 1);
  EXPECT_EQ(runner.game().m_CurLevel, 2);
}

TEST(BackKey, GoesToTheAdvertisementNotToTheLevelBehindIt) {
  GameRunner runner;
  StartAtLevelSelect(runner, 3);
  ClickLevelRow(runner, 2);
  ASSERT_TRUE(runner.PanelShown("GamePanel"));
  // The overlay is opened directly with empty callbacks, so the test depends on no advertisement
  // request from the game.
  auto* ad = engine::TestAdOverlay::Open(runner.engine(), engine::TestAdOverlay::Kind::Interstitial,
                                         "unit", 0, {}, {});
  runner.PressKey(engine::Key::Escape);
  EXPECT_FALSE(runner.PanelShown("StopPanel")) << "no pause opens under the advertisement";
  // The close button's handler is invoked directly, then one frame runs before the next key press
  // so that the overlay can go. The same key that did nothing before now pauses the level.
  ad->gameObject().FindDeep("btn_Close")->GetComponent<engine::Button>()->onClick.Invoke();
  runner.Frames(1);
  runner.PressKey(engine::Key::Escape);
  EXPECT_TRUE(runner.PanelShown("StopPanel")) << "the keyboard is the game's again";
}

TEST(BackKey, WaitsWhileARewardedAdvertisementIsLoading) {
  GameRunner runner;
  StartAtLevelSelect(runner, 3);
  ClickLevelRow(runner, 2);
  // A bare object with SdkLoading is enough to stand for the loading state. Nothing else changes
  // between the two key presses, so its removal is what lets the second one through.
  engine::GameObject* loading = runner.engine().CreateObject("Loading");
  loading->AddComponent<SdkLoading>();
  runner.PressKey(engine::Key::Escape);
  EXPECT_FALSE(runner.PanelShown("StopPanel"));
  runner.engine().Destroy(loading);
  runner.Frames(1);
  runner.PressKey(engine::Key::Escape);
  EXPECT_TRUE(runner.PanelShown("StopPanel"));
}

}  // namespace
}  // namespace lumatoy::test
