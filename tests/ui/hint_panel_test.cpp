// The hint panel: bulbs, pages, the advertisement and skip buttons, pausing play.

#include "foundation/dispather.h"
#include "foundation/prefs_keys.h"
#include "foundation/prefs_util.h"
#include "level/config.h"
#include "ui/hint_panel.h"
#include "ui/support/panel_fixture.h"
#include "ui/text_language.h"

namespace lumatoy::test {
namespace {

// Drives the hint panel through its buttons and through direct calls to its callbacks, then reads
// the outcome from the game manager, the stored preferences and the time scale. OpenOn enters the
// level before it shows the panel, so the page and buttons checked belong to that level. Two
// counters share a name: `game->m_HintNum` is how many hints the level has unlocked,
// `panel->m_HintNum` is the page on show.
class HintPanelTest : public PanelFixture {
 protected:
  HintPanel* OpenOn(int level) {
    EnterLevel(level);
    return Show<HintPanel>(HintPanel::UIName);
  }
  static bool Shown(const engine::Ref<engine::Button>& b) { return b->gameObject().activeSelf(); }
  float timeScale() { return engine().time().timeScale(); }
};

// Level 3 has three hints in the fixture's table.
TEST_F(HintPanelTest, ThreeBulbsBuyThreeHintsThenTheAdvertisementButtonTakesOver) {
  HintPanel* panel = OpenOn(3);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->txtLightNum->text(), "3");
  EXPECT_EQ(panel->txtDesc->LanguageID, 16);
  EXPECT_TRUE(Shown(panel->btn_Hint));
  EXPECT_FALSE(Shown(panel->btn_AD));
  EXPECT_FALSE(Shown(panel->btn_Jump));
  for (int i = 1; i <= 3; ++i) {
    Click(panel->btn_Hint);
    EXPECT_EQ(game->m_HintNum, i);
    EXPECT_EQ(panel->m_HintNum, i) << "the page turns to the hint just bought";
    EXPECT_EQ(panel->txtDesc->LanguageType, 3);
  }
  // The fallback 99 differs from the expected 0, so a bulb count that was never stored fails here
  // instead of passing by accident.
  EXPECT_EQ(PrefsUtil::GetInt(PrefsKeys::Light, 99), 0);
  EXPECT_EQ(PrefsUtil::GetInt(game->HintKey(3), 0), 3);
  EXPECT_EQ(panel->txtLightNum->text(), "0");
  EXPECT_FALSE(Shown(panel->btn_Hint));
  EXPECT_TRUE(Shown(panel->btn_AD));
  EXPECT_TRUE(panel->adloading->activeSelf());
  EXPECT_TRUE(Shown(panel->btn_Jump)) << "no further hint: skipping is offered";
  // A stray press with no bulbs left takes nothing below zero.
  panel->OnClickHint(panel->btn_Hint->transform());
  EXPECT_EQ(PrefsUtil::GetInt(PrefsKeys::Light, 99), 0);
}

TEST_F(HintPanelTest, PagesStayWithinTheUnlockedHints) {
  // Two unlocked hints are stored before the level is entered; the panel then opens on the newest
  // of them, page 2.
  PrefsUtil::SetInt("main_Level_3", 2);
  HintPanel* panel = OpenOn(3);
  EXPECT_EQ(panel->m_HintNum, 2);
  EXPECT_TRUE(Shown(panel->btn_Left));
  EXPECT_FALSE(Shown(panel->btn_Right));
  // The second press has nowhere to go: the page moves from 2 to 1 and must stay there. The right
  // button is tried the same way below.
  Click(panel->btn_Left);
  Click(panel->btn_Left);
  EXPECT_EQ(panel->m_HintNum, 1);
  EXPECT_FALSE(Shown(panel->btn_Left));
  EXPECT_TRUE(Shown(panel->btn_Right));
  Click(panel->btn_Right);
  Click(panel->btn_Right);
  EXPECT_EQ(panel->m_HintNum, 2);
}

TEST_F(HintPanelTest, PausesPlayExceptOnLevelFortyFiveAndClosesOnTheNextLevel) {
  HintPanel* panel = OpenOn(3);
  EXPECT_EQ(timeScale(), 0);
  Click(panel->btn_Close);
  EXPECT_EQ(timeScale(), 1);
  EXPECT_TRUE(panel->isHide);

  // The returned pointer is dropped and `panel` is read instead, which relies on the same panel
  // object being reused for each showing.
  OpenOn(45);
  EXPECT_EQ(timeScale(), 1);
  EXPECT_FALSE(panel->bg->raycastTarget()) << "touches reach the level under the panel";
  OpenOn(3);
  EXPECT_TRUE(panel->bg->raycastTarget());
  WriteLevel(4);
  game->GotoNextLevel();
  EXPECT_TRUE(panel->isHide);
  EXPECT_EQ(timeScale(), 1);
}

TEST_F(HintPanelTest, RewardsCountOnlyWhenTheAdvertisementClosedWithTheReward) {
  HintPanel* panel = OpenOn(3);
  struct Case { RewardAdCallBack outcome; bool reward; int hints; };
  // The cases run in order on one panel and the count carries over, so the paying outcome has to
  // come last: 0, 0, 0, then 1. Both a close and a reward are needed.
  for (Case c : {Case{RewardAdCallBack::OnAdClosed, false, 0}, Case{RewardAdCallBack::OnAdFailToLoad, true, 0},
                 Case{RewardAdCallBack::OnNoLoadedTimeOut, true, 0}, Case{RewardAdCallBack::OnAdClosed, true, 1}}) {
    panel->OnRewardCallBack(c.outcome, c.reward);
    EXPECT_EQ(game->m_HintNum, c.hints);
  }
  EXPECT_EQ(PrefsUtil::GetInt(PrefsKeys::Light, PrefsKeys::LightDefault), 3) << "an advertised hint costs no bulb";

  WriteLevel(4);
  panel->OnJumpCallBack(RewardAdCallBack::OnAdFailedToShow, true);
  EXPECT_EQ(game->m_CurLevel, 3);
  panel->OnJumpCallBack(RewardAdCallBack::OnAdClosed, true);
  EXPECT_EQ(game->m_CurLevel, 4);
  EXPECT_TRUE(panel->isHide);
}

TEST_F(HintPanelTest, DrawLineHintsCloseThePanelAndShowTheGuide) {
  WriteTemplate("Prefabs/Drawline/", "line_level_2", {{"name", "level"}});
  // The mode is set before the level number, because level 2 here means the draw-line template
  // just written.
  game->SetGameType(static_cast<int>(GameType::drawline));
  game->GotoLevel(2);
  Watch(Config::ShowHint);
  auto* panel = Show<HintPanel>(HintPanel::UIName);
  EXPECT_EQ(panel->txtDesc->LanguageID, 16);
  Click(panel->btn_Hint);
  EXPECT_EQ(raised[Config::ShowHint], 1);
  EXPECT_TRUE(panel->isHide);
  // The hint is used up now, so the same level shows text 49 in place of 16 and offers the skip.
  Show<HintPanel>(HintPanel::UIName);
  EXPECT_EQ(panel->txtDesc->LanguageID, 49);
  EXPECT_TRUE(Shown(panel->btn_Jump));
}

}  // namespace
}  // namespace lumatoy::test
