// The level select: pages, locks, the page kept between showings, starting a level.

#include <string>

#include "engine/ui/text.h"
#include "foundation/prefs_keys.h"
#include "foundation/prefs_util.h"
#include "ui/game_panel.h"
#include "ui/level_panel.h"
#include "ui/sound_mgr.h"
#include "ui/support/panel_fixture.h"

namespace lumatoy::test {
namespace {

// Opens the level select with a chosen mode, highest level reached and current level, then checks
// its ten-row pages by paging and by pressing rows. `panel->m_CurrentLevel` is the first level of
// the page on show, whereas `game->m_CurLevel` is the level being played. Open sets the mode
// before the two level numbers, so the numbers passed in stand whatever the mode change sets.
class LevelPanelTest : public PanelFixture {
 protected:
  LevelPanel* Open(GameType mode, int maxLevel, int curLevel) {
    game->SetGameType(static_cast<int>(mode));
    game->m_MaxLevel = maxLevel;
    game->m_CurLevel = curLevel;
    return Show<LevelPanel>(LevelPanel::UIName);
  }
  // One entry per row in page order, true where the lock is visible, so a whole page can be
  // compared at once.
  static std::vector<bool> Locks(LevelPanel* panel) {
    std::vector<bool> locks;
    for (auto& row : panel->m_ItemList) locks.push_back(row->lockObj->activeSelf());
    return locks;
  }
};

TEST(LevelPanelPages, PageStartOfALevel) {
  // Each pair fits (level - 1) / 10 * 10 + 1 in whole numbers: 40 gives 39 / 10 = 3, so the page
  // starts at 31. Levels 10 and 11 sit on either side of a page break.
  const std::pair<int, int> cases[] = {{1, 1}, {10, 1}, {11, 11}, {25, 21}, {40, 31}, {80, 71}};
  for (auto [level, start] : cases) EXPECT_EQ(LevelPanel::PageStart(level), start) << level;
}

TEST_F(LevelPanelTest, OpensOnThePageOfTheCurrentLevelAndLocksRowsNotReached) {
  LevelPanel* panel = Open(GameType::maozi, 34, 40);
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->m_ItemList.size(), 10u);
  EXPECT_EQ(panel->m_CurrentLevel, 31);
  EXPECT_EQ(panel->txt_Levels->text(), "31 - 40");
  EXPECT_EQ(panel->m_ItemList[0]->num->GetComponent<engine::Text>()->text(), "31");
  // With level 34 reached, rows 31 to 34 are open and 35 to 40 locked; index 3 is the last open
  // row and index 4 the first locked one.
  EXPECT_EQ(Locks(panel), (std::vector<bool>{false, false, false, false, true, true, true, true, true, true}));
  EXPECT_TRUE(panel->m_ItemList[3]->num->activeSelf());
  EXPECT_FALSE(panel->m_ItemList[4]->num->activeSelf()) << "a locked row shows its lock, not its number";
  EXPECT_EQ(SoundMgr::Instance()->m_CurBgmName, "levelmenu");
}

TEST_F(LevelPanelTest, KeepsThePageInTheSameModeAndStopsAtTheEnds) {
  LevelPanel* panel = Open(GameType::maozi, 80, 40);
  // Four presses go from page 31 to page 71; the other two must change nothing.
  for (int i = 0; i < 6; ++i) Click(panel->btn_Right);
  EXPECT_EQ(panel->m_CurrentLevel, 71);
  EXPECT_FALSE(panel->btn_Right->interactable()) << "no page after the last";
  EXPECT_TRUE(panel->btn_Left->interactable());
  Click(panel->btn_Home);
  EXPECT_TRUE(panel->isHide);
  Show<LevelPanel>(LevelPanel::UIName);
  // The current level is still 40, whose page starts at 31, so 71 proves that the page was
  // remembered.
  EXPECT_EQ(panel->m_CurrentLevel, 71);
  for (int i = 0; i < 9; ++i) Click(panel->btn_Left);
  EXPECT_EQ(panel->m_CurrentLevel, 1);
  EXPECT_FALSE(panel->btn_Left->interactable()) << "no page before the first";
  EXPECT_TRUE(panel->btn_Right->interactable());
}

TEST_F(LevelPanelTest, DrawLinePagesAboveTheTenLevelsAreAllLocked) {
  LevelPanel* panel = Open(GameType::maozi, 80, 40);
  // Stored before SetGameType switches the mode. Level 11 does not exceed this maximum, so
  // comparing with the maximum alone would leave the first row of page two open; the mode's ten
  // levels must also count.
  PrefsUtil::SetInt(PrefsKeys::LineMaxLevel, 11);  // every draw-line level won
  game->SetGameType(static_cast<int>(GameType::drawline));
  Show<LevelPanel>(LevelPanel::UIName);
  EXPECT_EQ(panel->m_CurrentLevel, 1) << "a new mode chooses its page again";
  EXPECT_EQ(Locks(panel), std::vector<bool>(10, false));
  Click(panel->btn_Right);
  EXPECT_EQ(Locks(panel), std::vector<bool>(10, true));
}

TEST_F(LevelPanelTest, ALockedRowStartsNothingAnOpenRowStartsItsLevelWithTheHero) {
  LevelPanel* panel = Open(GameType::maozi, 3, 1);
  // Level 3 needs its file, since the open row pressed below really starts it.
  WriteLevel(3);
  panel->m_ItemList[4]->OnClickBtn();  // level 5
  EXPECT_EQ(game->m_CurLevel, 1);
  EXPECT_FALSE(panel->isHide);

  panel->m_ItemList[2]->OnClickBtn();
  EXPECT_EQ(game->m_CurLevel, 3);
  EXPECT_TRUE(panel->isHide);
  auto* play = dynamic_cast<GamePanel*>(ui->FindPanel(GamePanel::UIName));
  ASSERT_NE(play, nullptr);
  EXPECT_FALSE(play->isHide);
  EXPECT_TRUE(play->p) << "the hero is created for the level";
  EXPECT_EQ(game->m_Player.Get(), play->p.Get());
}

}  // namespace
}  // namespace lumatoy::test
