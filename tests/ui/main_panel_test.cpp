// The main menu: the opening scene of the first launch, the draw-line unlock and its badge,
// choosing a mode.

#include "engine/content/component_registry.h"
#include "engine/physics/rigidbody2d.h"
#include "foundation/prefs_keys.h"
#include "foundation/prefs_util.h"
#include "sdk/sdk_components.h"
#include "ui/main_panel.h"
#include "ui/support/panel_fixture.h"

namespace lumatoy::test {
namespace {

// Shows the main menu under different stored preferences and checks whether it offers the opening
// scene or the buttons, and which modes can be chosen. The first-launch flag and the highest level
// are taken into account at each showing, so tests store them before calling Show. The opening
// scene advances with the frames, and its progress is read from the hero's body: Static while
// held, Dynamic once dropped.
class MainPanelTest : public PanelFixture {
 protected:
  // Follows `Player` without a check, so callers first assert that the opening scene supplied it.
  engine::RigidbodyType2D HeroBody(MainPanel* menu) {
    return menu->Player->GetComponent<engine::Rigidbody2D>()->bodyType();
  }
};

TEST_F(MainPanelTest, FirstLaunchPlaysTheOpeningSceneOnceAndDropsTheHeroAfterAFifthOfASecond) {
  auto* menu = Show<MainPanel>(MainPanel::UIName);
  ASSERT_TRUE(menu && menu->CG && menu->Player && menu->Btn);
  EXPECT_TRUE(menu->CG->activeInHierarchy());
  EXPECT_FALSE(menu->Btn->activeSelf());
  // The flag is already stored before the scene has finished. The fallback true makes a flag that
  // was never written fail.
  EXPECT_FALSE(PrefsUtil::GetBool(PrefsKeys::FirstMainLogin, true));
  // Five frames of 0.05 s straddle the 0.2 s delay: three end at 0.15 s, two more at 0.25 s.
  // Neither check falls on the limit itself, where rounding could decide.
  Frames(3, 0.05f);  // 0.15 s
  EXPECT_EQ(HeroBody(menu), engine::RigidbodyType2D::Static);
  Frames(2, 0.05f);
  EXPECT_EQ(HeroBody(menu), engine::RigidbodyType2D::Dynamic);

  // Showing the menu again (a later launch reads the stored flag the same way) shows buttons.
  ui->HideUI(MainPanel::UIName);
  EXPECT_FALSE(menu->CG->activeSelf()) << "the opening scene leaves with the menu";
  Show<MainPanel>(MainPanel::UIName);
  EXPECT_TRUE(menu->Btn->activeSelf());
  EXPECT_FALSE(menu->CG->activeSelf());
  EXPECT_EQ(HeroBody(menu), engine::RigidbodyType2D::Static);
}

TEST_F(MainPanelTest, TheOpeningSceneWaitsBehindThePrivacyNotice) {
  // The notice's template names SDK components, so their types are registered before the panel is
  // built.
  RegisterSdkComponents(*engine().GetSystem<engine::ComponentRegistry>());
  WriteTemplate("Panel/", "privacypanel", SourceTemplate("Panel/privacypanel.json"));
  auto* menu = Show<MainPanel>(MainPanel::UIName);
  ASSERT_TRUE(menu && menu->Player);
  ASSERT_NE(ui->ShowUI(MainPanel::kPrivacyPanelName), nullptr);
  // A full second, five times the delay, passes behind the notice. Once it is hidden, 0.25 s is
  // enough for the drop.
  Frames(20, 0.05f);
  EXPECT_EQ(HeroBody(menu), engine::RigidbodyType2D::Static) << "the scene ran behind the notice";
  ui->HideUI(MainPanel::kPrivacyPanelName);
  Frames(5, 0.05f);
  EXPECT_EQ(HeroBody(menu), engine::RigidbodyType2D::Dynamic);
}

TEST_F(MainPanelTest, DrawLineModeOpensAboveLevelTwentyWithItsBadgeUntilChosen) {
  // Marks the first launch as over, so that the menu shows its buttons instead of the opening
  // scene.
  PrefsUtil::SetBool(PrefsKeys::FirstMainLogin, false);
  PrefsUtil::SetInt(PrefsKeys::MainMaxLevel, 20);
  auto* menu = Show<MainPanel>(MainPanel::UIName);
  ASSERT_TRUE(menu && menu->btn_DrawLine && menu->obj_New);
  EXPECT_FALSE(menu->btn_DrawLine->gameObject().activeSelf());

  // 20 and 21 are the two sides of the limit: the mode opens when level 21 is reached, not at 20.
  PrefsUtil::SetInt(PrefsKeys::MainMaxLevel, 21);
  Show<MainPanel>(MainPanel::UIName);
  EXPECT_TRUE(menu->btn_DrawLine->gameObject().activeSelf());
  EXPECT_TRUE(menu->obj_New->activeSelf());

  Click(menu->btn_DrawLine);
  EXPECT_EQ(game->m_GameType, static_cast<int>(GameType::drawline));
  EXPECT_TRUE(menu->isHide);
  EXPECT_FALSE(ui->FindPanel("LevelPanel")->isHide);
  Show<MainPanel>(MainPanel::UIName);
  EXPECT_FALSE(menu->obj_New->activeSelf());
}

TEST_F(MainPanelTest, TrickModeButtonChoosesTrickMode) {
  PrefsUtil::SetBool(PrefsKeys::FirstMainLogin, false);
  auto* menu = Show<MainPanel>(MainPanel::UIName);
  // The other mode is put in place after the menu is shown, so the press has something to change.
  game->m_GameType = static_cast<int>(GameType::drawline);
  Click(menu->btn_Main);
  EXPECT_EQ(game->m_GameType, static_cast<int>(GameType::maozi));
  EXPECT_EQ(game->m_TopLevel, 80);
}

TEST_F(MainPanelTest, AMissingOpeningSceneStillShowsTheButtonsOnFirstLaunch) {
  // The preferences are left untouched, so this counts as a first launch, but the bundle holding
  // the scene cannot be read. The menu must fall back to its buttons.
  WriteContent("DownLoad/AssetBundles/Prefabs/Other/hotprefab.bytes", "not a bundle");
  auto* menu = Show<MainPanel>(MainPanel::UIName);
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->Btn->activeSelf());
  EXPECT_TRUE(LoggedError("opening scene"));
}

}  // namespace
}  // namespace lumatoy::test
