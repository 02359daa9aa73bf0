// The draw-line mode around its levels, played by real input: where its menu button appears,
// one line per attempt, a line that misses, a stroke too short to be a line, and the hint.

#include <gtest/gtest.h>

#include "drawline/line.h"
#include "foundation/dispather.h"
#include "foundation/prefs_keys.h"
#include "foundation/prefs_util.h"
#include "level/config.h"
#include "level/game_mgr.h"
#include "walkthrough/support/draw.h"

namespace lumatoy::test {
namespace {

constexpr const char* kDrawLineButton = "Canvas/Panels/MainPanel/Btn/btn_DrawLine";
constexpr const char* kDrawLinePanel = "Canvas/Panels/DrawLinePanel/";

class DrawLinePlay : public ::testing::Test {
 protected:
  /// Enters level 1 and counts the level entries from then on (resets included).
  void EnterLevelOne() {
    StartDrawLineLevel(runner, 1);
    Dispather::Instance()->AddEventListener(Config::GotoLevel,
                                            Delegate<>(this, [this] { ++entries; }));
  }
  int LineCount() { return static_cast<int>(runner.engine().FindObjectsOfType<Line>().size()); }
  engine::Vec2 BallPos() { return runner.game().m_Player->transform().position().xy(); }

  GameRunner runner;
  int entries = 0;
};

TEST_F(DrawLinePlay, TheModeButtonAppearsOnceTrickLevelTwentyIsWon) {
  runner.Launch();
  PrefsUtil::SetBool(PrefsKeys::FirstMainLogin, false);
  PrefsUtil::SetInt(PrefsKeys::MainMaxLevel, 20);
  runner.Launch();
  ASSERT_TRUE(runner.PanelShown("MainPanel"));
  EXPECT_FALSE(runner.IsShown(kDrawLineButton));
  PrefsUtil::SetInt(PrefsKeys::MainMaxLevel, 21);
  runner.Launch();
  EXPECT_TRUE(runner.IsShown(kDrawLineButton));
  ASSERT_TRUE(runner.Click(kDrawLineButton));
  EXPECT_EQ(runner.game().m_GameType, static_cast<int>(GameType::drawline));
  EXPECT_TRUE(runner.WaitUntil([&] { return runner.PanelShown("LevelPanel"); }, 1));
}

TEST_F(DrawLinePlay,
       ALineThatMissesStartsTheLevelOverAfterFiveSecondsAndASecondStrokeDrawsNothing) {
  EnterLevelOne();
  const engine::Vec2 start = BallPos();
  DrawStroke(runner, {{200, 900}, {420, 900}});  // far above the cliff, away from the ball
  EXPECT_EQ(LineCount(), 1);
  DrawStroke(runner,
             {{450, 600}, {700, 470}});  // a start of the solution, too late: one line per attempt
  EXPECT_EQ(LineCount(), 1);
  runner.Wait(4.3f);
  EXPECT_EQ(entries, 0) << "the ball lies still on the floor: the level waits out its five seconds";
  EXPECT_NE(BallPos(), start);
  ASSERT_TRUE(runner.WaitUntil([&] { return entries > 0; }, 1));
  EXPECT_EQ(runner.game().m_CurLevel, 1);
  runner.Frames(2);
  EXPECT_EQ(BallPos(), start);
  EXPECT_EQ(LineCount(), 0);
  // The next attempt draws again, and the solution wins it.
  DrawStroke(runner, HintPath(runner));
  EXPECT_EQ(WaitForOutcome(runner, 5), 2);
}

TEST_F(DrawLinePlay, AStrokeTooShortForTwoPointsLeavesNoLineAndUsesTheAttempt) {
  EnterLevelOne();
  DrawStroke(runner, {{600, 500}, {614, 500}});
  EXPECT_EQ(LineCount(), 0);
  DrawStroke(runner, HintPath(runner));
  EXPECT_EQ(LineCount(), 0) << "the attempt was used";
  EXPECT_TRUE(runner.WaitUntil([&] { return entries > 0; }, 6)) << "and it ends like a miss";
  EXPECT_EQ(runner.game().m_CurLevel, 1);
}

TEST_F(DrawLinePlay, AGrantedHintShowsTheDrawingUntilTheNextLineIsFinished) {
  EnterLevelOne();
  EXPECT_FALSE(runner.IsShown("Canvas/Game/GameMgr/line_level_1/Hint")) << "hidden before a hint";
  ASSERT_TRUE(runner.Click(std::string(kDrawLinePanel) + "btn_Hint"));
  ASSERT_TRUE(runner.WaitUntil([&] { return runner.PanelShown("HintPanel"); }, 1));
  ASSERT_TRUE(runner.Click("Canvas/Panels/HintPanel/Card/Buttons/btn_Hint"));
  runner.Frames(2);
  EXPECT_FALSE(runner.PanelShown("HintPanel"));
  EXPECT_EQ(PrefsUtil::GetInt(PrefsKeys::Light, PrefsKeys::LightDefault),
            PrefsKeys::LightDefault - 1);
  EXPECT_TRUE(runner.IsShown("Canvas/Game/GameMgr/line_level_1/Hint"));
  DrawStroke(runner, HintPath(runner));
  EXPECT_FALSE(runner.IsShown("Canvas/Game/GameMgr/line_level_1/Hint"));
  EXPECT_EQ(WaitForOutcome(runner, 5), 2);
}

}  // namespace
}  // namespace lumatoy::test
