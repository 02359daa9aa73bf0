// The developer console: collapsing and expanding, the level jump and the advertisement buttons.

#include "devtools/test_gm.h"

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "foundation/prefs_keys.h"
#include "foundation/prefs_util.h"
#include "level/game_mgr.h"
#include "sdk/sdk_mgr.h"
#include "sdk/support/sdk_fixture.h"

namespace lumatoy::test {
namespace {

using Kind = ScriptedAdNetwork::Kind;

class TestGMTest : public SdkFixture {
 protected:
  TestGMTest() {
    // The settings go into the content folder before the console starts, so they are already there
    // for whatever reads them during start-up. The lookup comes one frame later, and gm stays null
    // if no console was built, which the first test asserts before it uses the pointer.
    WriteContent("appconfig.json",
                 R"({"IsTestAd": true, "IsShowBanner": true, "LogEnable": true, "AdLoadCD": 60})");
    StartGMConsole(engine());
    Frames(1);
    gm = engine().FindObjectOfType<TestGM>();
  }
  /// The button whose caption is `caption`, among the active ones.
  engine::Button* Button(const std::string& caption) {
    // Buttons in a closed column are not found here, so a caption inside one gives null. The tests
    // use that to tell a hidden button from a visible one.
    for (engine::Button* b : gm->GM->GetComponentsInChildren<engine::Button>())
      if (auto* t = b->gameObject().GetComponentInChildren<engine::Text>(true);
          t && t->text() == caption)
        return b;
    return nullptr;
  }
  // Invokes the click handler directly, so neither pointer routing nor the button's place on
  // screen is exercised. False means that no visible button has the caption and nothing was
  // clicked.
  bool Press(const std::string& caption) {
    engine::Button* b = Button(caption);
    if (!b) return false;
    b->onClick.Invoke();
    return true;
  }
  TestGM* gm = nullptr;
};

TEST_F(TestGMTest, StartsCollapsedAndOpensItsColumns) {
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(gm->GM->name(), "GM");
  EXPECT_FLOAT_EQ(gm->m_CanvasGroup->alpha(), 0.5f);
  EXPECT_EQ(gm->m_Txt->text(), "显示GM");
  EXPECT_FALSE(gm->m_OtherGroup->activeSelf());
  // One toggle button is pressed throughout, and its caption changes with the state: closed, open,
  // then inside a column. Each press must therefore name the caption shown at that moment.
  ASSERT_TRUE(Press("显示GM"));
  EXPECT_EQ(gm->m_Txt->text(), "隐藏GM");
  EXPECT_FLOAT_EQ(gm->m_CanvasGroup->alpha(), 1);
  ASSERT_TRUE(Press("其他类"));
  EXPECT_TRUE(gm->m_OtherGroup->activeSelf());
  EXPECT_EQ(gm->m_Txt->text(), "返回上一级");
  Press("返回上一级");
  EXPECT_FALSE(gm->m_OtherGroup->activeSelf());
  EXPECT_EQ(gm->m_Txt->text(), "隐藏GM");
}

TEST_F(TestGMTest, TheLevelJumpTakesOnlyWholeNumbers) {
  engine::GameObject* row = gm->Group->FindDeep("InputbtnItem");
  ASSERT_NE(row, nullptr);
  auto* field = row->GetComponentInChildren<engine::InputField>(true);
  EXPECT_EQ(field->text(), "80");
  GameMgr* game = GameMgr::Instance();
  // "4x" checks that a leading digit is not enough. The fallback of -1 is no level a jump would
  // store, so reading it back shows that nothing was written, by this input or by the ones before
  // it.
  for (const char* bad : {"abc", "", "4x"}) {
    field->SetText(bad);
    Press("开启关卡");
    EXPECT_EQ(PrefsUtil::GetInt(PrefsKeys::MainMaxLevel, -1), -1) << bad;
  }
  field->SetText("45");
  Press("开启关卡");
  EXPECT_EQ(game->m_CurLevel, 45);
  EXPECT_EQ(game->m_MaxLevel, 45);
  EXPECT_EQ(PrefsUtil::GetInt(PrefsKeys::MainMaxLevel, -1), 45);
}

TEST_F(TestGMTest, EachKindOfAdvertisementCanBeShown) {
  SDKMgr::InitSDK(false);
  // The network has to finish its start before there are live advertisements of each kind to mark
  // as loaded, and they are loaded before any button asks for one.
  network->CompleteInit();
  for (Kind kind : {Kind::Interstitial, Kind::Rewarded, Kind::Banner})
    ScriptedAdNetwork::Loaded(*network->Live(kind));
  EXPECT_FALSE(Press("插页")) << "hidden until its column is open";
  Press("显示GM");
  Press("其他类");
  ASSERT_TRUE(Press("插页"));
  EXPECT_EQ(network->Live(Kind::Interstitial)->shows, 1);
  Press("激励");
  // Time stops within the press itself, while the show is counted only after the next frame, so
  // the two checks stand on either side of Frames(1).
  EXPECT_EQ(engine().time().timeScale(), 0);
  Frames(1);
  EXPECT_EQ(network->Live(Kind::Rewarded)->shows, 1);
  ScriptedAdNetwork::Watch(*network->Live(Kind::Rewarded), true);
  Frames(2);
  EXPECT_EQ(engine().time().timeScale(), 1) << "isSaveTime false: the game runs again";
  Press("横幅广告");
  EXPECT_TRUE(network->Live(Kind::Banner)->visible);
  Press("关闭横幅");
  EXPECT_FALSE(network->Live(Kind::Banner)->visible);
}

}  // namespace
}  // namespace lumatoy::test
