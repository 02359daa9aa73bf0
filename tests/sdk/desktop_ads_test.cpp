// The desktop's test advertisements: the overlays a player sees and the settings that decide
// how loads answer.

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "engine/core/engine.h"
#include "engine/platform/file_system.h"
#include "engine/platform/sdl/services/desktop_ad_network.h"
#include "engine/platform/sdl/services/desktop_ad_settings.h"
#include "engine/platform/sdl/services/desktop_store_share.h"
#include "engine/platform/sdl/services/test_ad_overlay.h"
#include "engine/ui/button.h"
#include "sdk/support/sdk_fixture.h"

namespace lumatoy::test {
namespace {

// Opens overlays with a reward time of 5 s and counts what they report through their two
// callbacks. The tests advance the overlay with Frames and press its close button as a player
// would.
class DesktopAdsTest : public SdkFixture {
 protected:
  engine::TestAdOverlay* Open(engine::TestAdOverlay::Kind kind) {
    return engine::TestAdOverlay::Open(
        engine(), kind, "unit-1", 5, [this] { ++rewards; }, [this] { ++closes; });
  }
  // Finds the button by its object name and fires its click listeners directly, so the overlay
  // must keep a child called btn_Close.
  void Close(engine::TestAdOverlay* overlay) {
    overlay->gameObject().FindDeep("btn_Close")->GetComponent<engine::Button>()->onClick.Invoke();
  }
  int rewards = 0, closes = 0;
};

TEST_F(DesktopAdsTest, TheRewardComesOnlyAfterItsTimeInRealTime) {
  engine().time().SetTimeScale(0);  // the game is paused behind the advertisement
  auto* overlay = Open(engine::TestAdOverlay::Kind::Rewarded);
  // 19 steps make 4.75 s, under the 5 s needed; two more make 5.25 s.
  Frames(19, 0.25f);  // 4.75 s
  EXPECT_EQ(rewards, 0);
  EXPECT_GT(overlay->secondsLeft(), 0);
  Frames(2, 0.25f);
  EXPECT_EQ(rewards, 1);
  Frames(10, 0.25f);
  EXPECT_EQ(rewards, 1) << "once";
  Close(overlay);
  // The close is reported by the press itself, but the overlay object leaves the scene only with a
  // frame.
  Frames(1);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(engine().Find("TestAd Rewarded"), nullptr);
}

TEST_F(DesktopAdsTest, ClosingEarlyEarnsNothingAndAnInterstitialClosesAtOnce) {
  auto* rewarded = Open(engine::TestAdOverlay::Kind::Rewarded);
  // Closes after 2 s of the 5 s. The 10 s that follow would expose a reward timer that kept
  // running after the close.
  Frames(8, 0.25f);
  Close(rewarded);
  Frames(40, 0.25f);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(closes, 1);
  auto* interstitial = Open(engine::TestAdOverlay::Kind::Interstitial);
  EXPECT_NE(interstitial->gameObject().FindDeep("Badge"), nullptr);
  Close(interstitial);
  // No frame runs between the presses, so the overlay still exists and has to ignore the second
  // one itself; otherwise the count would be 3.
  Close(interstitial);  // a second press of a closing overlay changes nothing
  EXPECT_EQ(closes, 2);
  EXPECT_EQ(rewards, 0);
}

TEST_F(DesktopAdsTest, SettingsRoundTripAndBadFilesFallBackToDefaults) {
  const std::string path = m_Game.dataDir() + "/desktop-ads.json";
  EXPECT_EQ(engine::DesktopAdSettings::Load(path).Describe(), "fill after 1.5 s")
      << "no file: defaults";
  engine::DesktopAdSettings s;
  // Values that differ from the defaults, so the check after Save cannot pass by falling back.
  s.outcome = engine::DesktopAdSettings::Outcome::TimeOut;
  s.timeOutSeconds = 12;
  ASSERT_TRUE(s.Save(path));
  EXPECT_EQ(engine::DesktopAdSettings::Load(path).Describe(), "time out after 12 s");
  // Broken JSON, an unknown outcome, a negative delay and a reward time beyond the accepted range.
  // Each replaces the file just saved, and the result must be the defaults, not the last good
  // settings.
  for (const char* bad : {"{", R"({"outcome": "maybe"})", R"({"loadDelaySeconds": -1})",
                          R"({"rewardSeconds": 1e9})"}) {
    engine::FileSystem::WriteAtomic(path, bad);
    EXPECT_EQ(engine::DesktopAdSettings::Load(path).Describe(), "fill after 1.5 s") << bad;
  }
}

TEST_F(DesktopAdsTest, StoreLinksOpenAsWebPagesAndOnlyHttp) {
  std::vector<std::string> opened;
  // The opener records the link and reports success; the second function stands in for a clipboard
  // that refuses the text.
  engine::DesktopStoreShare store(
      engine(), [&](const std::string& url) { return opened.push_back(url), true; },
      [](const std::string&) { return false; });
  store.OpenUrl("market://details?id=com.quorvel.lumatoy");
  store.OpenUrl("file:///etc/passwd");
  store.OpenUrl("https://example.com/a b");
  // Only the first link gets through, rewritten from the market scheme to the store's web page.
  // The file link is refused for its scheme, and the last one, although https, because it contains
  // a space.
  EXPECT_EQ(opened, std::vector<std::string>{
                        "https://play.google.com/store/apps/details?id=com.quorvel.lumatoy"});
  EXPECT_FALSE(store.ShareText("Lumatoy", "text", "Share"))
      << "no clipboard: reported, not claimed";
  EXPECT_FALSE(store.IsAppInstalled("com.android.vending"));
}

}  // namespace
}  // namespace lumatoy::test

namespace lumatoy::test {
namespace {

/// The real desktop network: loads answer from its worker thread.
class DesktopAdNetworkTest : public SdkFixture {
 protected:
  // Registers a network whose answers have no delay, so the tests wait only for the worker thread.
  // A test that needs other timing changes the settings afterwards.
  engine::DesktopAdNetwork& Network(engine::DesktopAdSettings::Outcome outcome) {
    auto& ads = engine().AddSystem<engine::DesktopAdNetwork>(engine(), "");
    engine::DesktopAdSettings s;
    s.loadDelaySeconds = 0;
    s.timeOutSeconds = 0;
    s.outcome = outcome;
    ads.SetSettings(s);
    return ads;
  }
  /// Waits (real time, bounded) until `done` holds.
  static bool Eventually(const std::function<bool()>& done) {
    // At most 400 waits of 5 ms, about 2 s. The condition is asked once more at the end, so a
    // change during the last sleep still counts.
    for (int i = 0; i < 400 && !done(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return done();
  }
};

TEST_F(DesktopAdNetworkTest, LoadsAnswerFromTheWorkerAndShowTheOverlay) {
  auto& ads = Network(engine::DesktopAdSettings::Outcome::Fill);
  // Atomic because the worker writes it while the test thread polls.
  std::atomic<bool> loaded{false};
  std::atomic<int> closed{0};
  std::thread::id answeredOn;
  engine::AdEvents events;
  events.loaded = [&] {
    // Stored before the flag is set: the test reads the id only after seeing `loaded`, which makes
    // the plain variable visible to it without a lock.
    answeredOn = std::this_thread::get_id();
    loaded = true;
  };
  events.closed = [&] { ++closed; };
  auto ad = ads.CreateInterstitial("unit", events);
  ad->Load();
  ASSERT_TRUE(Eventually([&] { return loaded.load(); }));
  EXPECT_NE(answeredOn, std::this_thread::get_id());
  EXPECT_TRUE(ad->IsLoaded());
  ad->Show();
  EXPECT_FALSE(ad->IsLoaded()) << "an advertisement shows once";
  // The overlay is found by name in the scene, as the advertisement object gives no access to it.
  engine::GameObject* overlay = engine().Find("TestAd Interstitial");
  ASSERT_NE(overlay, nullptr);
  overlay->FindDeep("btn_Close")->GetComponent<engine::Button>()->onClick.Invoke();
  Frames(1);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(engine().Find("TestAd Interstitial"), nullptr);
}

TEST_F(DesktopAdNetworkTest, FailuresTimeOutsAndMissingIdsAnswerWithAReason) {
  struct Case {
    engine::DesktopAdSettings::Outcome outcome;
    std::string unit;
    std::string reason;
  };
  using O = engine::DesktopAdSettings::Outcome;
  // The last case would fill if it had an id, so its failure comes from the missing id and not
  // from the chosen outcome.
  for (const Case& c : {Case{O::Fail, "unit", "no fill"}, Case{O::TimeOut, "unit", "timed out"},
                        Case{O::Fill, "", "no ad unit id"}}) {
    engine::DesktopAdNetwork ads(engine(), "");
    engine::DesktopAdSettings s = ads.settings();
    s.loadDelaySeconds = 0;
    s.timeOutSeconds = 0;
    s.outcome = c.outcome;
    ads.SetSettings(s);
    // The reason is a string written on the worker thread, so writing and polling share this lock;
    // an atomic flag alone would not protect the text.
    std::mutex lock;
    std::string error;
    engine::AdEvents events;
    events.failedToLoad = [&](const std::string& e) {
      std::lock_guard guard(lock);
      error = e;
    };
    auto ad = ads.CreateRewarded(c.unit, events);
    ad->Load();
    ASSERT_TRUE(Eventually([&] {
      std::lock_guard guard(lock);
      return !error.empty();
    }));
    std::lock_guard guard(lock);
    // Looks for the reason inside the message, which may carry further detail.
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_FALSE(ad->IsLoaded());
  }
}

TEST_F(DesktopAdNetworkTest, ADestroyedAdvertisementReportsNothing) {
  auto& ads = Network(engine::DesktopAdSettings::Outcome::Fill);
  engine::DesktopAdSettings s = ads.settings();
  // The delay of 0.05 s leaves time to destroy the first advertisement before its answer is due.
  s.loadDelaySeconds = 0.05f;
  ads.SetSettings(s);
  std::atomic<int> reports{0};
  engine::AdEvents events;
  events.loaded = [&] { ++reports; };
  auto ad = ads.CreateRewarded("unit", events);
  ad->Load();
  ad->Destroy();
  auto probe = ads.CreateRewarded("unit", events);
  probe->Load();  // answers after the first would have
  // Nothing can signal that a report did not come, so the probe's later answer marks the moment
  // when the first one would have arrived.
  ASSERT_TRUE(Eventually([&] { return probe->IsLoaded(); }));
  // Both advertisements use the same counter, so 1 means that only the probe reported.
  EXPECT_EQ(reports, 1);
}

}  // namespace
}  // namespace lumatoy::test
