// Every panel template of the game loads, sets up and shows without a template or text fault.

#include <string>

#include "ui/support/panel_fixture.h"
#include "ui/language_mgr.h"
#include "ui/text_language.h"

namespace lumatoy::test {
namespace {

class PanelTemplatesTest : public PanelFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(PanelTemplatesTest, LoadsSetsUpAndShowsCleanly) {
  WriteLevel(1);
  game->SetGameType(0);
  game->GotoLevel(1);
  UIPanelBase* panel = ui->ShowUI(GetParam());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->UIPanelName(), GetParam());
  Frames(3);
  for (TextLanguage* text : panel->gameObject().GetComponentsInChildren<TextLanguage>(false)) {
    ASSERT_NE(text->Text(), nullptr) << text->gameObject().Path();
    EXPECT_EQ(text->Text()->text().find(LanguageMgr::NoID), std::string::npos) << text->gameObject().Path();
  }
  EXPECT_TRUE(errors().empty()) << errors().front();
}

INSTANTIATE_TEST_SUITE_P(AllPanels, PanelTemplatesTest,
                         ::testing::Values("MainPanel", "ExitPanel", "LevelPanel", "GamePanel", "DrawLinePanel",
                                           "HintPanel", "StopPanel", "SettingPanel"));

}  // namespace
}  // namespace lumatoy::test
