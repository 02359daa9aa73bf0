// The SDK manager: the configuration file, the start of the services, the privacy agreement,
// and calls made before the services exist.

#include "sdk/sdk_mgr.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "foundation/prefs_keys.h"
#include "foundation/prefs_util.h"
#include "foundation/sdk_event_dispatcher.h"
#include "sdk/ad_mgr.h"
#include "sdk/fire_base_mgr.h"
#include "sdk/log_tag.h"
#include "sdk/sdk_config.h"
#include "sdk/support/sdk_fixture.h"

namespace lumatoy::test {
namespace {

using SDK::Common::SDKEventDispatcher;

class SDKMgrTest : public SdkFixture {
 protected:
  // The file has to be written before Instance, because creating the manager is what reads it. An
  // empty string writes no file.
  SDKMgr* Start(const std::string& config) {
    if (!config.empty()) WriteContent("appconfig.json", config);
    return SDKMgr::Instance();
  }
};

TEST_F(SDKMgrTest, ReleaseIdsWithTestDevicesReadTheDeviceList) {
  // Spaces around an id, an empty line and a Windows line end are mixed in on purpose; the network
  // must receive just the two trimmed ids.
  WriteContent("Test_DeviceIds.txt", " device-a \n\ndevice-b\r\n");
  SDKMgr* mgr =
      Start(R"({"IsTestAd": false, "TestDevice": true, "AdLoadCD": 30, "LogEnable": true})");
  EXPECT_FALSE(SDKConfig::IsTest);
  EXPECT_TRUE(Logged("zqGameSdk__release adid   testdevice True"));
  EXPECT_EQ(mgr->m_AdLoadCD, 30);
  SDKMgr::InitSDK(false);
  network->CompleteInit();
  EXPECT_EQ(network->testDeviceIds, (std::vector<std::string>{"device-a", "device-b"}));
  AdMgr* ads = mgr->gameObject().GetComponent<AdMgr>();
  ASSERT_NE(ads, nullptr);
  // AdLoadCD sets only the later cool-down; the first keeps its own value.
  EXPECT_EQ(ads->m_InterstitialLoadAdCd, 30);
  EXPECT_EQ(ads->m_FirstInterstitialLoadAdCd, 10) << "the first cool-down stays 10 s";
  EXPECT_NE(mgr->gameObject().GetComponent<FireBaseMgr>(), nullptr);
  EXPECT_EQ(mgr->gameObject().name(), "SDKMgr");
}

TEST_F(SDKMgrTest, MissingKeysReadAsZeroAndABadFileKeepsTheInitialSettings) {
  SDKMgr* mgr = Start(R"({"IsTestAd": true})");
  EXPECT_EQ(mgr->m_AdLoadCD, 0) << "no AdLoadCD: a later cool-down of 0 s";
  EXPECT_FALSE(LogTag::logEnabled) << "no LogEnable: logging off";
  EXPECT_FALSE(engine::Log::InfoEnabled());
  // Removes the manager at once, so that the next Instance builds a new one and reads the file
  // again.
  engine().DestroyImmediate(&mgr->gameObject());
  // Both switches outlive the manager and the previous file turned them off. They are switched on
  // here so that a bad file has something to keep.
  engine::Log::SetInfoEnabled(true);
  LogTag::logEnabled = true;
  // Not JSON, a wrong type, an array in place of an object, and a negative number. All four must
  // leave the cool-down at 60 s.
  for (const char* bad :
       {"{not json", R"({"AdLoadCD": "sixty"})", R"([1, 2])", R"({"AdLoadCD": -5})"}) {
    mgr = Start(bad);
    EXPECT_EQ(mgr->m_AdLoadCD, 60) << bad;
    EXPECT_FALSE(mgr->isShowBanner);
    EXPECT_TRUE(LogTag::logEnabled);
    engine().DestroyImmediate(&mgr->gameObject());
  }
}

TEST_F(SDKMgrTest, ConfigurationRaisesGMEnableAndLogEnable) {
  int gm = 0, log = 0;
  // The listeners are added before Start because the events are raised while the manager is being
  // created.
  SDKEventDispatcher::Instance().AddEventListener(
      SDKEventDispatcher::GMEnable, Delegate<std::any>(this, [&](std::any) { ++gm; }));
  SDKEventDispatcher::Instance().AddEventListener(SDKEventDispatcher::LOG_Enable,
                                                  Delegate<std::any>(this, [&](std::any a) {
                                                    if (std::any_cast<bool>(a)) ++log;
                                                  }));
  Start(R"({"ShowGM": true, "LogEnable": true})");
  EXPECT_EQ(gm, 1);
  EXPECT_EQ(log, 1);
}

TEST_F(SDKMgrTest, ASecondManagerRemovesItself) {
  SDKMgr* first = Start("{}");
  engine::GameObject* other = engine().CreateObject("Other");
  other->AddComponent<SDKMgr>();
  // The second manager takes its whole object with it, and the removal needs a frame to be carried
  // out.
  Frames(1);
  EXPECT_EQ(engine().Find("Other"), nullptr);
  EXPECT_EQ(SDKMgr::Instance(), first);
}

TEST_F(SDKMgrTest, TheAgreementIsStoredOnceAndCannotBeWithdrawn) {
  EXPECT_FALSE(SDKMgr::AgreePrivacy());
  SDKMgr::SetAgreePrivacy(false);
  // Reading with a default of -1 shows that the refusal stored nothing at all, not even a 0.
  EXPECT_EQ(PrefsUtil::GetInt(PrefsKeys::SDK_AgreePrivacy, -1), -1);
  SDKMgr::SetAgreePrivacy(true);
  SDKMgr::SetAgreePrivacy(false);
  EXPECT_TRUE(SDKMgr::AgreePrivacy());
  EXPECT_EQ(PrefsUtil::GetInt(PrefsKeys::SDK_AgreePrivacy, 0), 1);
}

TEST_F(SDKMgrTest, StartUpGameWaitsOnTheIOSPath) {
  int runs = 0;
  SDKMgr::StartUpGame([&] { ++runs; });
  SDKMgr::s_IsIOS = true;
  SDKMgr::StartUpGame([&] { ++runs; });
  // The flag is static, so it is put back for whatever runs later.
  SDKMgr::s_IsIOS = false;
  EXPECT_EQ(runs, 1);
}

TEST_F(SDKMgrTest, AdvertisingBeforeTheServicesStartAnswersNotInit) {
  std::vector<int> heard;
  SDKMgr::ShowRewardedAd([&](RewardAdCallBack c, bool) { heard.push_back(int(c)); }, true);
  // Adding 10 keeps the two kinds apart in one list: 0 is the rewarded NotInit and 10 the
  // interstitial one.
  SDKMgr::ShowInterstitialAd([&](InterstitialAdCallBack c) { heard.push_back(10 + int(c)); });
  // Has no callback to answer; it only has to return without a manager for the advertisements.
  SDKMgr::ShowBannerAd();
  EXPECT_EQ(heard, (std::vector<int>{0, 10}));
  EXPECT_FALSE(SDKMgr::RewardAdLoaded());
  EXPECT_EQ(SDKMgr::LastCloseAdTime(), -1000);
  EXPECT_EQ(engine().time().timeScale(), 1) << "nothing waits";
  EXPECT_EQ(SDKMgr::GetRemoteConfigGetValue("key", "fallback"), "fallback");
}

}  // namespace
}  // namespace lumatoy::test
