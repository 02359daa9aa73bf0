// Analytics and push, attribution, the device tools and the tagged log.

#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/engine.h"
#include "engine/platform/file_system.h"
#include "engine/platform/local_event_log.h"
#include "engine/platform/local_push_messaging.h"
#include "engine/platform/store_share.h"
#include "engine/platform/toast.h"
#include "engine/platform/vibration.h"
#include "foundation/sdk_event_dispatcher.h"
#include "sdk/adjust_mgr.h"
#include "sdk/device_performance_util.h"
#include "sdk/fire_base_mgr.h"
#include "sdk/log_tag.h"
#include "sdk/native_share.h"
#include "sdk/sdk_config.h"
#include "sdk/sdk_mgr.h"
#include "sdk/sdk_tools.h"
#include "sdk/support/sdk_fixture.h"

namespace lumatoy::test {
namespace {

using SDK::Common::SDKEventDispatcher;

/// Records what the game asks of the analytics and push services.
struct RecordingAnalytics : engine::AnalyticsSink {
  std::string status = kAvailable;
  std::vector<std::string> events;
  bool collecting = false;
  // Answers inside the call, so the outcome of FireBaseMgr's Init is known as soon as it returns.
  // A test changes `status` first to choose that outcome.
  void CheckDependencies(std::function<void(const std::string&)> onResult) override {
    onResult(status);
  }
  void EnableCollection() override { collecting = true; }
  void SetSessionTimeoutSeconds(int) override {}
  void LogEvent(const std::string& name) override { events.push_back(name); }
};

struct RecordingPush : engine::PushMessaging {
  // Keeps the manager's handler, so a test can deliver tokens when it likes and from the thread it
  // likes.
  std::function<void(const std::string&)> token;
  void SubscribeTokenReceived(std::function<void(const std::string&)> h) override {
    token = std::move(h);
  }
  void SubscribeMessageReceived(std::function<void(const std::string&)>) override {}
};

// One record shared by the store, toast and vibration doubles, so a single list shows the order of
// calls across all three.
struct PlatformCalls {
  std::vector<std::string> calls;
  bool storeInstalled = false;
};
struct RecordingStore : engine::StoreShare {
  explicit RecordingStore(PlatformCalls& r) : rec(r) {}
  PlatformCalls& rec;
  // Logs the question as well as the answer, so the tests can see that the store is looked for
  // before each link is opened.
  bool IsAppInstalled(const std::string& id) override {
    rec.calls.push_back("installed? " + id);
    return rec.storeInstalled;
  }
  void OpenInStoreApp(const std::string& store, const std::string& url) override {
    rec.calls.push_back(store + " " + url);
  }
  void OpenUrl(const std::string& url) override { rec.calls.push_back("url " + url); }
  bool ShareText(const std::string& subject, const std::string& text,
                 const std::string& title) override {
    rec.calls.push_back("share " + subject + "|" + text + "|" + title);
    return true;
  }
};
struct RecordingToast : engine::Toast {
  explicit RecordingToast(PlatformCalls& r) : rec(r) {}
  PlatformCalls& rec;
  void Show(const std::string& message) override { rec.calls.push_back("toast " + message); }
};
struct RecordingVibration : engine::Vibration {
  explicit RecordingVibration(PlatformCalls& r) : rec(r) {}
  PlatformCalls& rec;
  void Vibrate(int ms) override { rec.calls.push_back("vibrate " + std::to_string(ms)); }
};

class ServicesTest : public SdkFixture {
 protected:
  FireBaseMgr* Firebase() { return engine().CreateObject("fb")->AddComponent<FireBaseMgr>(); }
  // The alias makes the recorder the engine's AnalyticsSink. It must be in place before
  // FireBaseMgr's Init looks for the service.
  RecordingAnalytics& Analytics() {
    auto& a = engine().AddSystem<RecordingAnalytics>();
    engine().AliasSystem<engine::AnalyticsSink>(a);
    return a;
  }
};

TEST_F(ServicesTest, EventsAskedForEarlyLeaveHalfASecondApartOldestFirst) {
  RecordingAnalytics& analytics = Analytics();
  // With the service unavailable, the three events below have to wait in the manager's queue.
  analytics.status = "missing";
  FireBaseMgr* fb = Firebase();
  fb->Init();
  EXPECT_TRUE(Logged("Could not resolve all analytics dependencies: missing"));
  for (const char* name : {"a", "b", "c"}) fb->Event(name);
  analytics.status = engine::AnalyticsSink::kAvailable;
  fb->Init();
  EXPECT_TRUE(analytics.collecting);
  // Overtakes the queue: the older events are still waiting when this one is logged.
  fb->Event("now");
  EXPECT_EQ(analytics.events, std::vector<std::string>{"now"}) << "a ready service logs at once";
  // The first waiting event leaves on the first frame; the gap applies only between events.
  Frames(1, 0.1f);
  EXPECT_EQ(analytics.events.size(), 2u);
  Frames(4, 0.1f);
  EXPECT_EQ(analytics.events.size(), 2u) << "0.4 s later: not yet";
  // 1.2 s more, or 1.6 s since "a" left, which is enough for the two gaps of half a second before
  // "b" and "c".
  Frames(12, 0.1f);
  EXPECT_EQ(analytics.events, (std::vector<std::string>{"now", "a", "b", "c"}));
  engine().time().SetTimeScale(0);
  // Put straight into the queue, because Event would log it at once now that the service is ready.
  fb->m_EventQueue.push_back("paused");
  Frames(20, 0.1f);
  EXPECT_EQ(analytics.events.size(), 4u) << "none leaves while the game is paused";
}

TEST_F(ServicesTest, EachTokenIsPublishedOnTheMainThreadAndNeverLogged) {
  Analytics();
  auto& push = engine().AddSystem<RecordingPush>();
  engine().AliasSystem<engine::PushMessaging>(push);
  std::vector<std::string> published;
  SDKEventDispatcher::Instance().AddEventListener(
      SDKEventDispatcher::UpdateFirebaseToken, Delegate<std::any>(this, [&](std::any t) {
        published.push_back(std::any_cast<std::string>(t));
      }));
  FireBaseMgr* fb = Firebase();
  fb->Init();
  ASSERT_TRUE(push.token);
  // The join makes sure the token has been handed over before the check, so an empty list means it
  // is being held for the main thread and not that it is late.
  std::thread([&] { push.token("secret-token-1"); }).join();
  EXPECT_TRUE(published.empty()) << "not raised on the service's thread";
  Frames(1);
  push.token("secret-token-2");
  Frames(1);
  EXPECT_EQ(published, (std::vector<std::string>{"secret-token-1", "secret-token-2"}));
  // The manager keeps the latest token, while each one has been published.
  EXPECT_EQ(fb->m_Token, "secret-token-2");
  // The common beginning of both tokens, so one check covers the two.
  EXPECT_FALSE(Logged("secret-token"));
}

TEST_F(ServicesTest, LocalServicesWriteOneJsonLinePerEventAndKeepTheToken) {
  const std::string dir = m_Game.dataDir();
  auto log = std::make_shared<engine::JsonLineLog>(dir + "/events.log");
  engine::LocalAnalytics analytics(log);
  analytics.LogEvent("before");  // not collecting yet: dropped
  analytics.EnableCollection();
  // The quotes and the line break must be escaped in the file. A raw line break would split this
  // event in two and make the parsing below fail.
  analytics.LogEvent("level \"1\"\nend");
  engine::LocalAttribution attribution(log);
  attribution.TrackEvent("TOKEN9", "测试事件");
  std::string token;
  engine::LocalPushMessaging push(dir + "/push-token", log);
  push.SubscribeTokenReceived([&](const std::string& t) { token = t; });
  EXPECT_TRUE(engine::LocalPushMessaging::IsToken(token));
  // A second service on the same file must read the stored token, not make a new one.
  engine::LocalPushMessaging again(dir + "/push-token", log);
  EXPECT_EQ(again.Token(), token) << "one token per installation";
  // Content that is not a token counts as none: a valid new one takes its place.
  engine::FileSystem::WriteAtomic(dir + "/push-token", "garbage");
  engine::LocalPushMessaging fresh(dir + "/push-token", log);
  EXPECT_NE(fresh.Token(), token);
  EXPECT_TRUE(engine::LocalPushMessaging::IsToken(fresh.Token()));

  std::string text = engine::FileSystem::ReadText(dir + "/events.log").value;
  std::vector<std::string> events;
  size_t start = 0;
  // Takes the text between line ends, so a last line without one would be left out and the
  // comparison would fail.
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    nlohmann::json line = nlohmann::json::parse(text.substr(start, end - start));
    events.push_back(line["service"].get<std::string>() + ":" + line["event"].get<std::string>());
  }
  // "before" is absent because collection had not started. The push service appears once, for the
  // only subscription made, although three instances were created.
  EXPECT_EQ(events,
            (std::vector<std::string>{"analytics:session_start", "analytics:level \"1\"\nend",
                                      "attribution:session_start", "attribution:测试事件",
                                      "push:token_delivered"}));
  // The events are logged by name, and neither the attribution token nor the push token may reach
  // the file.
  EXPECT_EQ(text.find("TOKEN9"), std::string::npos);
  EXPECT_EQ(text.find(token), std::string::npos);
}

TEST_F(ServicesTest, StoreShareToastAndVibrationGoThroughThePlatform) {
  PlatformCalls platform;
  engine().AliasSystem<engine::StoreShare>(engine().AddSystem<RecordingStore>(platform));
  engine().AliasSystem<engine::Toast>(engine().AddSystem<RecordingToast>(platform));
  engine().AliasSystem<engine::Vibration>(engine().AddSystem<RecordingVibration>(platform));
  // The store is not installed yet, so the link goes out through OpenUrl. After the switch below,
  // the same kind of link is handed to the store app by its id.
  SDKMgr::RateGame();
  platform.storeInstalled = true;
  SDKMgr::OpenChanel("com.other.game");
  // The shared text gets the game's web page added after a line break, while SDKSendMessage below
  // passes its text unchanged.
  SDKMgr::ShareOther("Try it");
  SDKMgr::SDKSendMessage("plain");
  SDKMgr::ShowTost("hello");
  SDKMgr::Vibrator(200);
  const std::string web = SDKConfig::StoreWebPage;
  EXPECT_EQ(platform.calls,
            (std::vector<std::string>{
                "installed? com.android.vending", "url market://details?id=com.quorvel.lumatoy",
                "installed? com.android.vending",
                "com.android.vending market://details?id=com.other.game",
                "share Lumatoy|Try it\n " + web + "com.quorvel.lumatoy|Share Games",
                "share Lumatoy|plain|Share Games", "toast hello", "vibrate 200"}));
}

TEST_F(ServicesTest, AttributionEventsGoByTokenAndUnknownOnesAreRefused) {
  struct Recording : engine::Attribution {
    std::vector<std::string> sent;
    void TrackEvent(const std::string& token, const std::string& name) override {
      sent.push_back(token + "/" + name);
    }
  };
  auto& attribution = engine().AddSystem<Recording>();
  engine().AliasSystem<engine::Attribution>(attribution);
  auto* adjust = engine().CreateObject("adjust")->AddComponent<AdjustMgr>();
  // Maps the event's name to the token it is sent under. "unknown" has no entry, so nothing is
  // sent for it.
  adjust->AdjustConfig.m_EventToken[AdjustMgr::kTestEvent] = "abc123";
  adjust->SendAdjust(AdjustMgr::kTestEvent);
  adjust->SendAdjust("unknown");
  EXPECT_EQ(attribution.sent, std::vector<std::string>{"abc123/测试事件"});
  EXPECT_FALSE(Logged("abc123"));
}

TEST_F(ServicesTest, PerformanceLevels) {
  struct Case {
    int vendor, cpus, gpuMB, memMB;
    DevicePerformanceLevel level;
  };
  using L = DevicePerformanceLevel;
  // The first two cases differ only in memory: 6000 MB gives Mid and 8192 MB High. Each Low case
  // has one weak point that outweighs the rest: 4 processors despite 16000 MB, 1024 MB of graphics
  // memory, 3000 MB of memory, or vendor 0x8086 despite 16 processors.
  for (Case c : {Case{0, 8, 6144, 6000, L::Mid}, Case{0, 8, 6144, 8192, L::High},
                 Case{0, 4, 9000, 16000, L::Low}, Case{0, 8, 1024, 12000, L::Low},
                 Case{0, 8, 3000, 4000, L::Mid}, Case{0x8086, 16, 8000, 32000, L::Low},
                 Case{0, 8, 6144, 3000, L::Low}})
    EXPECT_EQ(DevicePerformanceUtil::Classify(c.vendor, c.cpus, c.gpuMB, c.memMB), c.level)
        << c.cpus << " " << c.gpuMB << " " << c.memMB;
  // The same figures as the High case above, now read from the device instead of being passed in.
  m_Game.device().SetProcessorCount(8);
  m_Game.device().SetGraphicsMemoryMB(6144);
  m_Game.device().SetSystemMemoryMB(8192);
  EXPECT_EQ(DevicePerformanceUtil::GetDevicePerformanceLevel(), L::High);
}

TEST_F(ServicesTest, TaggedLogLinesFollowTheSwitch) {
  // A missing message is written as "null" under the default tag.
  LogTag::Log(std::nullopt);
  EXPECT_TRUE(Logged("<color=green>zqGameSdk__null</color>"));
  LogTag::logEnabled = false;
  LogTag::Log("quiet");
  EXPECT_FALSE(Logged("quiet"));
  // The form with its own tag ignores the switch, which is still off here.
  LogTag::Log("tag", "always");
  EXPECT_TRUE(Logged("<color=green>tag__always</color>"));
}

TEST_F(ServicesTest, ShareSuccessIsRaisedByTheNativeShareReceiver) {
  int raised = 0;
  SDKEventDispatcher::Instance().AddEventListener(
      SDKEventDispatcher::ShareSuccess, Delegate<std::any>(this, [&](std::any) { ++raised; }));
  NativeShare* share = NativeShare::Instance();
  EXPECT_EQ(share->gameObject().name(), "NativeShare");
  EXPECT_EQ(NativeShare::Instance(), share);
  // A cancelled share must raise nothing, so the single event counted belongs to the success that
  // follows.
  share->OnShareCancel("");
  share->OnShareSuccess("");
  EXPECT_EQ(raised, 1);
}

}  // namespace
}  // namespace lumatoy::test
