// The pause panel: pausing, the music switch, the language list, and the door it settles.

#include "foundation/prefs_keys.h"
#include "foundation/prefs_util.h"
#include "level/config.h"
#include "ui/language_mgr.h"
#include "ui/sound_mgr.h"
#include "ui/stop_panel.h"
#include "ui/support/panel_fixture.h"
#include "ui/text_language.h"

namespace lumatoy::test {
namespace {

// Pauses on real level changes: PauseOn enters the level first and then shows the panel, because
// the panel's behaviour depends on the level in play.
class StopPanelTest : public PanelFixture {
 protected:
  StopPanel* PauseOn(int level) {
    EnterLevel(level);
    return Show<StopPanel>(StopPanel::UIName);
  }
  // Looked up afresh on each call, since entering another level replaces the content and its door.
  engine::GameObject* Door() { return game->FindGroup("Door"); }
  engine::GameObject* Row(StopPanel* panel, const char* name) { return panel->obj_Language->Find(name); }
};

TEST_F(StopPanelTest, PausesAndResumesPlayExceptOnLevelThirtyEight) {
  StopPanel* panel = PauseOn(2);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(engine().time().timeScale(), 0);
  Click(panel->btn_Resume);
  EXPECT_EQ(engine().time().timeScale(), 1);
  // The event is raised once for the pause and once for the resume, in step with the time scale.
  EXPECT_EQ(stopGame, (std::vector<bool>{true, false}));

  // On level 38 the time keeps running and the background takes no raycasts, so presses can reach
  // the level behind the panel. The pointer from the first pause is reused, as the panel object is
  // kept.
  PauseOn(38);
  EXPECT_EQ(engine().time().timeScale(), 1);
  EXPECT_FALSE(panel->btn_Bg->gameObject().GetComponent<engine::Image>()->raycastTarget());
}

TEST_F(StopPanelTest, TheDoorClosesAgainExceptWhereThePauseIsTheTrick) {
  // Level 19: switching the music off under the pause opens the door on resume.
  StopPanel* panel = PauseOn(19);
  ASSERT_TRUE(Door()->activeSelf());
  Click(panel->btn_Audio);
  EXPECT_FALSE(PrefsUtil::GetBool(PrefsKeys::SetModelSound, true));
  EXPECT_FALSE(SoundMgr::Music());
  EXPECT_FALSE(panel->audioImg->activeSelf());
  Click(panel->btn_Resume);
  // An inactive "Door" object is an open door.
  EXPECT_FALSE(Door()->activeSelf());

  // Any other level: a door a trick opened is shown again by the pause.
  PauseOn(20);
  Door()->SetActive(false);
  Click(panel->btn_Resume);
  EXPECT_TRUE(Door()->activeSelf());
}

TEST_F(StopPanelTest, LanguageRowsSwitchAndKeepTheLanguage) {
  StopPanel* panel = PauseOn(2);
  ASSERT_NE(Row(panel, "2"), nullptr);
  Click(panel->btn_Language);
  EXPECT_TRUE(panel->obj_Language->activeSelf());
  // Row numbers are not the stored language numbers: row "1" is OldChinese, which is stored as 2.
  Click(Row(panel, "1")->GetComponent<engine::Button>());
  EXPECT_EQ(LanguageMgr::CurrentLanguage(), LanguageMgr::LanguageEnum::OldChinese);
  EXPECT_EQ(PrefsUtil::GetInt(PrefsKeys::SetModelLanguageId, -1), 2);
  EXPECT_FALSE(panel->obj_Language->activeSelf());
  EXPECT_EQ(panel->txt_Language->LanguageID, 9);
  // Choosing a row has closed the list, so it is opened once more to test the background.
  Click(panel->btn_Language);
  Click(panel->btn_Bg);
  EXPECT_FALSE(panel->obj_Language->activeSelf());
}

TEST_F(StopPanelTest, HomeLeavesTheLevelForTheMainMenu) {
  StopPanel* panel = PauseOn(2);
  Click(panel->btn_Home);
  EXPECT_TRUE(panel->isHide);
  EXPECT_TRUE(ui->FindPanel("GamePanel")->isHide);
  EXPECT_FALSE(ui->FindPanel("MainPanel")->isHide);
  // The level content is destroyed at the end of a frame, so the children are counted only after
  // one has run.
  Frames(1);
  EXPECT_EQ(game->gameObject().childCount(), 0u) << "the level content is gone";
  // The pause had set the time scale to 0. Leaving by Home must restore it just as Resume does.
  EXPECT_EQ(engine().time().timeScale(), 1);
}

}  // namespace
}  // namespace lumatoy::test
