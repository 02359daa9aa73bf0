// Every panel template of the game loads, sets up and shows without a template or text fault.

#include <string>

#include "ui/support/panel_fixture.h"
#include "engine/core/game_object.h"
#include "ui/game_panel.h"
#include "ui/language_mgr.h"
#include "ui/text_language.h"

namespace lumatoy::test {
namespace {

// Shows each listed panel in a running level and fails on a missing text or a logged error; a
// separate test measures where the hint bubble lies. Both enter level 1 before showing a panel, so
// panels that depend on a level have one.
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
    // NoID marks a text whose ID was not found, so finding it on screen means the template refers
    // to a missing record.
    EXPECT_EQ(text->Text()->text().find(LanguageMgr::NoID), std::string::npos) << text->gameObject().Path();
  }
  // The message after << is evaluated on failure alone, so front() is never called on an empty
  // list.
  EXPECT_TRUE(errors().empty()) << errors().front();
}

// Every name becomes a test of its own; a new panel is covered once its name is added here.
INSTANTIATE_TEST_SUITE_P(AllPanels, PanelTemplatesTest,
                         ::testing::Values("MainPanel", "ExitPanel", "LevelPanel", "GamePanel", "DrawLinePanel",
                                           "HintPanel", "StopPanel", "SettingPanel"));

// The "Need a hint?" bubble stays on the play area and its tail points at the hint button.
TEST_F(PanelFixture, TheHintBubbleSitsOnScreenUnderTheHintButton) {
  WriteLevel(1);
  game->SetGameType(0);
  game->GotoLevel(1);
  auto* panel = dynamic_cast<GamePanel*>(ui->ShowUI(GamePanel::UIName));
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->hintTips && panel->btn_Hint);
  panel->hintTips->SetActive(true);
  Frames(1);
  engine::Vec2 bubble[4], button[4], tail[4];
  // As used below, corner 0 is bottom left, 1 top left and 2 top right.
  panel->hintTips->transform().GetWorldCorners(bubble);
  panel->btn_Hint->transform().GetWorldCorners(button);
  engine::GameObject* pointer = panel->hintTips->Find("Pointer");
  ASSERT_NE(pointer, nullptr);
  pointer->transform().GetWorldCorners(tail);
  engine::Vec2 screen[4];
  ui->panels->transform().GetWorldCorners(screen);
  EXPECT_GE(bubble[0].x, screen[0].x);
  EXPECT_LE(bubble[2].x, screen[2].x) << "the bubble runs off the right edge";
  // Halfway between the tail's left and right edges; this point must fall within the button's
  // width.
  const float tailX = (tail[0].x + tail[2].x) / 2;
  EXPECT_GT(tailX, button[0].x);
  EXPECT_LT(tailX, button[2].x) << "the tail points beside the hint button";
  EXPECT_LT(bubble[1].y, button[0].y) << "the bubble covers the button";
}

}  // namespace
}  // namespace lumatoy::test
