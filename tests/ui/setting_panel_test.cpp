// The settings panel: the audio switch kept across launches, the language list, the lists
// closing, the privacy pages.

#include <vector>

#include "foundation/dispather.h"
#include "foundation/prefs_keys.h"
#include "foundation/prefs_util.h"
#include "level/config.h"
#include "sdk/sdk_config.h"
#include "sdk/system_browser.h"
#include "ui/choice_list.h"
#include "ui/language_mgr.h"
#include "ui/setting_panel.h"
#include "ui/sound_mgr.h"
#include "ui/support/panel_fixture.h"
#include "ui/text_language.h"

namespace lumatoy::test {
namespace {

// Every test starts with the settings panel already shown by the constructor.
class SettingPanelTest : public PanelFixture {
 protected:
  SettingPanelTest() { panel = Show<SettingPanel>(SettingPanel::UIName); }
  // Presses a row by its object name, whether or not the list is open. A failed assertion leaves
  // only this helper, and the test goes on.
  void ClickRow(engine::GameObject* list, const char* row) {
    engine::GameObject* item = list->Find(row);
    ASSERT_NE(item, nullptr) << row;
    Click(item->GetComponent<engine::Button>());
  }
  SettingPanel* panel = nullptr;
};

TEST_F(SettingPanelTest, AudioOffIsStoredStopsTheMusicAndIsShownNextTime) {
  ASSERT_NE(panel, nullptr);
  // Label 6 stands for audio on and label 5 for audio off, as the row presses below show.
  EXPECT_EQ(panel->txt_Audio->LanguageID, 6);
  SoundMgr::PlayBGM("levelmenu");
  Click(panel->btn_Audio);
  EXPECT_TRUE(panel->obj_Audio->activeSelf());
  ClickRow(panel->obj_Audio.Get(), "0");
  // The fallback is the opposite of the expected value, so only a stored false can pass. The check
  // after row "1" does the same with false.
  EXPECT_FALSE(PrefsUtil::GetBool(PrefsKeys::SetModelSound, true));
  EXPECT_FALSE(SoundMgr::IsBGMPlaying());
  EXPECT_FALSE(panel->obj_Audio->activeSelf());
  ui->HideUI(SettingPanel::UIName);
  // Shown again, the panel has to take its label from the stored switch. The test keeps its old
  // pointer, so hiding must not destroy the panel.
  Show<SettingPanel>(SettingPanel::UIName);
  EXPECT_EQ(panel->txt_Audio->LanguageID, 5);
  ClickRow(panel->obj_Audio.Get(), "1");
  EXPECT_TRUE(PrefsUtil::GetBool(PrefsKeys::SetModelSound, false));
  EXPECT_EQ(panel->txt_Audio->LanguageID, 6);
}

TEST_F(SettingPanelTest, ChoosingTheCurrentLanguageStillRewritesTextsAndTellsTheGame) {
  // Set before Watch, so this change is not counted. Row "2" is English too, and its press must
  // still raise the event once.
  LanguageMgr::SetCurrentLanguage(LanguageMgr::LanguageEnum::English);
  Watch(Config::ChangeLanguage);
  ClickRow(panel->obj_Language.Get(), "2");
  EXPECT_EQ(raised[Config::ChangeLanguage], 1);
  ClickRow(panel->obj_Language.Get(), "0");
  EXPECT_EQ(LanguageMgr::CurrentLanguage(), LanguageMgr::LanguageEnum::Chinese);
  EXPECT_EQ(panel->txt_Language->LanguageID, 8);
  // The wording comes from the game's own interface table, which the panel fixture copies in.
  EXPECT_EQ(panel->txt_Language->Text()->text(), "简体中文");
}

TEST_F(SettingPanelTest, TheBackgroundClosesBothOpenLists) {
  Click(panel->btn_Audio);
  // Opening the second list does not close the first, so both are open when the background is
  // pressed.
  Click(panel->btn_Language);
  EXPECT_TRUE(panel->obj_Audio->activeSelf() && panel->obj_Language->activeSelf());
  Click(panel->btn_Bg);
  EXPECT_FALSE(panel->obj_Audio->activeSelf());
  EXPECT_FALSE(panel->obj_Language->activeSelf());
  // Opens a list and hides the panel without closing it, to show that the next showing does not
  // bring the open list back.
  Click(panel->btn_Audio);
  ui->HideUI(SettingPanel::UIName);
  Show<SettingPanel>(SettingPanel::UIName);
  EXPECT_FALSE(panel->obj_Audio->activeSelf()) << "every showing starts with the lists closed";
}

TEST_F(SettingPanelTest, PrivacyAndTermsOpenTheirPages) {
  std::vector<std::string> opened;
  // The launcher holds a reference to the local `opened`, so it is reset as soon as both presses
  // are done.
  SystemBrowser::SetLauncher([&](const std::vector<std::string>& argv) {
    opened.push_back(argv.back());
    return true;
  });
  Click(panel->btn_Privacy);
  Click(panel->btn_Terms);
  SystemBrowser::ResetLauncher();
  EXPECT_EQ(opened, (std::vector<std::string>{SDKConfig::Url_Privacy, SDKConfig::Url_TermsOfService}));
}

// With three rows the valid names are "0" to "2". An expected -1 stands for no value: "3" is past
// the last row, "1a" is not wholly a number, and the empty name has no digits.
TEST(ChoiceListRows, OnlyRowNumbersAreChoices) {
  engine::Engine eng;
  engine::GameObject* row = eng.CreateObject("x");
  const std::pair<const char*, int> cases[] = {{"0", 0}, {"2", 2}, {"3", -1}, {"-1", -1}, {"1a", -1}, {"", -1}};
  for (auto [name, expected] : cases) {
    row->SetName(name);
    std::optional<int> got = ChoiceList::RowNumber(row->transform(), 3);
    EXPECT_EQ(got.value_or(-1), expected) << name;
  }
}

}  // namespace
}  // namespace lumatoy::test
