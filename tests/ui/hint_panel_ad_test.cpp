// Hints and level skips paid with a rewarded advertisement, end to end: the panel's buttons,
// the advertising manager's wait with its overlay, a scripted ad network, and the result the
// player sees.

#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/engine.h"
#include "engine/platform/sdl/services/desktop_ad_network.h"
#include "foundation/prefs_keys.h"
#include "foundation/prefs_util.h"
#include "sdk/sdk_components.h"
#include "sdk/sdk_mgr.h"
#include "support/scripted_ad_network.h"
#include "ui/hint_panel.h"
#include "ui/support/panel_fixture.h"
#include "ui/text_language.h"

namespace lumatoy::test {
namespace {

using Kind = ScriptedAdNetwork::Kind;

class HintPanelAdTest : public PanelFixture {
 protected:
  HintPanelAdTest() {
    network = &engine().AddSystem<ScriptedAdNetwork>();
    engine().AliasSystem<engine::AdNetwork>(*network);
    RegisterSdkComponents(*engine().GetSystem<engine::ComponentRegistry>());
    WriteTemplate("uiitem/", "sdkloading", SourceTemplate("uiitem/sdkloading.json"));
    PrefsUtil::SetInt(PrefsKeys::Light, 0);
    SDKMgr::InitSDK(false);
    network->CompleteInit();
  }
  HintPanel* OpenOn(int level) {
    EnterLevel(level);
    return Show<HintPanel>(HintPanel::UIName);
  }
  ScriptedAdNetwork::Ad& Rewarded() { return *network->Live(Kind::Rewarded); }
  bool Waiting() { return engine().Find("SdkLoading") != nullptr; }
  float timeScale() { return engine().time().timeScale(); }

  ScriptedAdNetwork* network = nullptr;
};

TEST_F(HintPanelAdTest, AWatchedAdvertisementBuysTheHintAndAnotherSkipsTheLevel) {
  HintPanel* panel = OpenOn(3);
  ASSERT_TRUE(panel->btn_AD->gameObject().activeSelf());
  Click(panel->btn_AD);
  EXPECT_EQ(timeScale(), 0);
  EXPECT_TRUE(Waiting()) << "the loading overlay covers the game while the advertisement comes";
  ScriptedAdNetwork::Loaded(Rewarded());
  Frames(1);
  EXPECT_FALSE(Waiting());
  EXPECT_EQ(Rewarded().shows, 1);
  ScriptedAdNetwork::Watch(Rewarded(), true);
  Frames(1);
  EXPECT_EQ(game->m_HintNum, 1);
  EXPECT_EQ(panel->txtDesc->LanguageType, 3) << "the hint bought is on the page";
  EXPECT_EQ(PrefsUtil::GetInt(PrefsKeys::Light, 99), 0) << "no bulb is spent or granted";
  EXPECT_EQ(timeScale(), 0) << "the panel is still open";

  WriteLevel(8);
  panel = OpenOn(7);  // level 7 has no hint: only skipping is offered
  ASSERT_TRUE(panel->btn_Jump->gameObject().activeSelf());
  Frames(1);  // the manager asks for the next rewarded advertisement
  ScriptedAdNetwork::Loaded(Rewarded());
  Click(panel->btn_Jump);
  Frames(1);
  ScriptedAdNetwork::Watch(Rewarded(), true);
  Frames(2);
  EXPECT_EQ(game->m_CurLevel, 8);
  EXPECT_TRUE(panel->isHide);
  EXPECT_EQ(timeScale(), 1);
}

TEST_F(HintPanelAdTest, NoAdvertisementOrAnEarlyCloseEndsInAMessage) {
  HintPanel* panel = OpenOn(3);
  Click(panel->btn_AD);
  Frames(20, 0.3f);  // 6 s of real time: nothing loaded
  EXPECT_FALSE(Waiting());
  EXPECT_EQ(panel->txtDesc->LanguageID, HintPanel::kNoAdText);
  EXPECT_EQ(panel->txtDesc->LanguageType, 1);
  EXPECT_EQ(timeScale(), 0) << "back to the paused panel";

  ScriptedAdNetwork::Loaded(Rewarded());
  Click(panel->btn_AD);
  Frames(1);
  ScriptedAdNetwork::Watch(Rewarded(), false);
  Frames(1);
  EXPECT_EQ(panel->txtDesc->LanguageID, HintPanel::kNoRewardText);
  EXPECT_EQ(game->m_HintNum, 0);
}

}  // namespace
}  // namespace lumatoy::test

namespace lumatoy::test {
namespace {

/// The same road on the desktop's own test ad network: answers from its worker thread, the
/// rewarded overlay with its countdown, and its close button.
class HintPanelDesktopAdTest : public PanelFixture {
 protected:
  HintPanelDesktopAdTest() {
    auto& ads = engine().AddSystem<engine::DesktopAdNetwork>(engine(), "");
    engine().AliasSystem<engine::AdNetwork>(ads);
    engine::DesktopAdSettings fast = ads.settings();
    fast.loadDelaySeconds = 0;
    ads.SetSettings(fast);
    RegisterSdkComponents(*engine().GetSystem<engine::ComponentRegistry>());
    WriteTemplate("uiitem/", "sdkloading", SourceTemplate("uiitem/sdkloading.json"));
    PrefsUtil::SetInt(PrefsKeys::Light, 0);
    SDKMgr::InitSDK(false);
  }
  /// Frames until `done` holds, giving the worker thread real time to answer.
  bool FramesUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 400 && !done(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      Frames(1);
    }
    return done();
  }
};

TEST_F(HintPanelDesktopAdTest, TheTestAdvertisementPaysForTheHintAfterItsCountdown) {
  ASSERT_TRUE(FramesUntil([] { return SDKMgr::RewardAdLoaded(); }));
  EnterLevel(3);
  auto* panel = Show<HintPanel>(HintPanel::UIName);
  Click(panel->btn_AD);
  Frames(1);
  engine::GameObject* overlay = engine().Find("TestAd Rewarded");
  ASSERT_NE(overlay, nullptr) << "the test advertisement covers the game";
  Frames(22, 0.25f);  // 5.5 s of real time: the countdown has ended
  overlay->FindDeep("btn_Close")->GetComponent<engine::Button>()->onClick.Invoke();
  Frames(2);
  EXPECT_EQ(engine().Find("TestAd Rewarded"), nullptr);
  EXPECT_EQ(game->m_HintNum, 1);
  EXPECT_EQ(panel->txtDesc->LanguageType, 3);
}

}  // namespace
}  // namespace lumatoy::test
