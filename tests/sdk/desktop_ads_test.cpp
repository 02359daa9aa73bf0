// The desktop's test advertisements: the overlays a player sees and the settings that decide
// how loads answer.

#include "engine/core/engine.h"
#include "engine/platform/file_system.h"
#include "engine/platform/sdl/services/desktop_ad_settings.h"
#include "engine/platform/sdl/services/desktop_store_share.h"
#include "engine/platform/sdl/services/test_ad_overlay.h"
#include "engine/ui/button.h"
#include "sdk/support/sdk_fixture.h"

namespace lumatoy::test {
namespace {

class DesktopAdsTest : public SdkFixture {
 protected:
  engine::TestAdOverlay* Open(engine::TestAdOverlay::Kind kind) {
    return engine::TestAdOverlay::Open(engine(), kind, "unit-1", 5, [this] { ++rewards; }, [this] { ++closes; });
  }
  void Close(engine::TestAdOverlay* overlay) {
    overlay->gameObject().FindDeep("btn_Close")->GetComponent<engine::Button>()->onClick.Invoke();
  }
  int rewards = 0, closes = 0;
};

TEST_F(DesktopAdsTest, TheRewardComesOnlyAfterItsTimeInRealTime) {
  engine().time().SetTimeScale(0);  // the game is paused behind the advertisement
  auto* overlay = Open(engine::TestAdOverlay::Kind::Rewarded);
  Frames(19, 0.25f);  // 4.75 s
  EXPECT_EQ(rewards, 0);
  EXPECT_GT(overlay->secondsLeft(), 0);
  Frames(2, 0.25f);
  EXPECT_EQ(rewards, 1);
  Frames(10, 0.25f);
  EXPECT_EQ(rewards, 1) << "once";
  Close(overlay);
  Frames(1);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(engine().Find("TestAd Rewarded"), nullptr);
}

TEST_F(DesktopAdsTest, ClosingEarlyEarnsNothingAndAnInterstitialClosesAtOnce) {
  auto* rewarded = Open(engine::TestAdOverlay::Kind::Rewarded);
  Frames(8, 0.25f);
  Close(rewarded);
  Frames(40, 0.25f);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(closes, 1);
  auto* interstitial = Open(engine::TestAdOverlay::Kind::Interstitial);
  EXPECT_NE(interstitial->gameObject().FindDeep("Badge"), nullptr);
  Close(interstitial);
  Close(interstitial);  // a second press of a closing overlay changes nothing
  EXPECT_EQ(closes, 2);
  EXPECT_EQ(rewards, 0);
}

TEST_F(DesktopAdsTest, SettingsRoundTripAndBadFilesFallBackToDefaults) {
  const std::string path = m_Game.dataDir() + "/desktop-ads.json";
  EXPECT_EQ(engine::DesktopAdSettings::Load(path).Describe(), "fill after 1.5 s") << "no file: defaults";
  engine::DesktopAdSettings s;
  s.outcome = engine::DesktopAdSettings::Outcome::TimeOut;
  s.timeOutSeconds = 12;
  ASSERT_TRUE(s.Save(path));
  EXPECT_EQ(engine::DesktopAdSettings::Load(path).Describe(), "time out after 12 s");
  for (const char* bad : {"{", R"({"outcome": "maybe"})", R"({"loadDelaySeconds": -1})", R"({"rewardSeconds": 1e9})"}) {
    engine::FileSystem::WriteAtomic(path, bad);
    EXPECT_EQ(engine::DesktopAdSettings::Load(path).Describe(), "fill after 1.5 s") << bad;
  }
}

TEST_F(DesktopAdsTest, StoreLinksOpenAsWebPagesAndOnlyHttp) {
  std::vector<std::string> opened;
  engine::DesktopStoreShare store(engine(), [&](const std::string& url) { return opened.push_back(url), true; },
                                  [](const std::string&) { return false; });
  store.OpenUrl("market://details?id=com.quorvel.lumatoy");
  store.OpenUrl("file:///etc/passwd");
  store.OpenUrl("https://example.com/a b");
  EXPECT_EQ(opened, std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.quorvel.lumatoy"});
  EXPECT_FALSE(store.ShareText("Lumatoy", "text", "Share")) << "no clipboard: reported, not claimed";
  EXPECT_FALSE(store.IsAppInstalled("com.android.vending"));
}

}  // namespace
}  // namespace lumatoy::test
