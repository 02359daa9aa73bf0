// The advertising manager driven through a scripted ad network: slot states, showings, waits,
// cool-downs, outcomes one per frame, and network events from other threads.

#include "sdk/ad_mgr.h"

#include <thread>

#include "engine/core/engine.h"
#include "foundation/sdk_event_dispatcher.h"
#include "sdk/support/sdk_fixture.h"

namespace lumatoy::test {
namespace {

using Kind = ScriptedAdNetwork::Kind;
using SDK::Common::SDKEventDispatcher;

// One answer of ShowRewardedAd as the caller heard it. The defaulted comparison covers both
// fields, so a test can check the callback value and the reward flag in one EXPECT_EQ.
struct Outcome {
  RewardAdCallBack callback;
  bool reward;
  bool operator==(const Outcome&) const = default;
};

// Puts an AdMgr on an object named SDKMgr and watches it from two sides: callbacks fill
// `outcomes`, dispatcher events fill `raised`. A test scripts the network's answer first and then
// runs Frames, because showings and queued outcomes are handled on a later frame and not inside
// the call that caused them.
class AdMgrTest : public SdkFixture {
 protected:
  AdMgrTest() {
    ads = engine().CreateObject("SDKMgr")->AddComponent<AdMgr>();
    for (const char* key : {SDKEventDispatcher::AdShow, SDKEventDispatcher::RewardLoaded,
                            SDKEventDispatcher::LoadRewardAd, SDKEventDispatcher::AdMgrInited})
      SDKEventDispatcher::Instance().AddEventListener(
          key, Delegate<std::any>(this, [this, key](std::any a) {
            // A bool argument becomes a suffix, so AdShow raised with true is stored as
            // "AdShow:1". The type is checked first because any_cast throws on a mismatch; an
            // event with another argument, or none, is stored as its bare key.
            raised.push_back(std::string(key) + (a.type() == typeid(bool)
                                                     ? (std::any_cast<bool>(a) ? ":1" : ":0")
                                                     : ""));
          }));
  }
  // Starts the manager and completes the network's start in one step, so a test begins with the
  // first loads already under way. The numbers used throughout are a wait of 5 s for a rewarded
  // advertisement, a first cool-down of 10 s and a later one of 60 s.
  void Init(bool multiple = false, bool removeAds = false, bool banner = false,
            std::vector<std::string> args = {}) {
    ads->Init(removeAds, 5, 10, 60, false, multiple, banner, std::move(args));
    network->CompleteInit();
  }
  // Looks the object up anew on each call. A rewarded object is destroyed when it closes or fails
  // to load, so the same index can name a different one afterwards; a test that must follow one
  // object keeps the pointer instead.
  ScriptedAdNetwork::Ad& Rewarded(size_t i = 0) { return *network->Live(Kind::Rewarded, i); }
  ScriptedAdNetwork::Ad& Interstitial() { return *network->Live(Kind::Interstitial); }
  // Appends to `outcomes` instead of overwriting, so a second or unexpected answer shows up in the
  // count.
  void AskReward(bool isSaveTime = true) {
    ads->ShowRewardedAd(
        [this](RewardAdCallBack c, bool r) {
          outcomes.push_back({c, r});
        },
        isSaveTime);
  }
  // Matches the whole string: an event raised with a bool is found only with its suffix, as in
  // "AdShow:0".
  int Raised(const std::string& what) const {
    return static_cast<int>(std::count(raised.begin(), raised.end(), what));
  }
  float timeScale() { return engine().time().timeScale(); }

  AdMgr* ads = nullptr;
  std::vector<Outcome> outcomes;
  std::vector<std::string> raised;
};

TEST_F(AdMgrTest, InitialisationLoadsOneInterstitialAndTheRewardedSlotsOnce) {
  // Calls the manager directly and not through the fixture's Init, so that the state before the
  // network answers can be checked.
  ads->Init(false, 5, 10, 60, false, true, true, {});
  EXPECT_EQ(network->LiveCount(Kind::Interstitial), 0u)
      << "nothing loads before the network is ready";
  network->CompleteInit();
  network->CompleteInit();  // a second completion changes nothing
  EXPECT_EQ(ads->InterstitialAdList.size(), 7u);
  EXPECT_EQ(ads->RewardedAdList.size(), 7u);
  EXPECT_EQ(Raised(SDKEventDispatcher::AdMgrInited), 1);
  EXPECT_EQ(ads->m_InterstitialAdLoad, AdLoadState::Loading);
  EXPECT_EQ(ads->m_RewardedAdLoad1, AdLoadState::Loading);
  EXPECT_EQ(ads->m_RewardedAdLoad2, AdLoadState::Loading);
  // Two slots because `multiple` is on; with it off a single rewarded object is live.
  EXPECT_EQ(network->LiveCount(Kind::Rewarded), 2u);
  ASSERT_EQ(network->LiveCount(Kind::Banner), 1u);
  EXPECT_FALSE(network->Live(Kind::Banner)->visible) << "a banner shows only through ShowBannerAd";
  EXPECT_EQ(Interstitial().loads, 1);
  EXPECT_TRUE(Logged("使用广告ID: test-interstitial-1"));
}

TEST_F(AdMgrTest, AdUnitFollowsTheTenLevelGroupAndTheMode) {
  struct Case {
    bool drawLine;
    int level;
    int index;
  };
  // With 7 units, levels 1 to 10 use index 0, 11 starts index 1, 25 gives 2 and 61 to 70 end at 6.
  // Levels 71 and 80 lie beyond the last group and give 0 again. The draw-line mode gives the last
  // index, 6, although level 3 alone would give 0.
  for (Case c : {Case{false, 0, 0}, Case{false, 1, 0}, Case{false, 10, 0}, Case{false, 11, 1},
                 Case{false, 25, 2}, Case{false, 70, 6}, Case{false, 71, 0}, Case{false, 80, 0},
                 Case{true, 3, 6}})
    EXPECT_EQ(AdMgr::ChooseAdUnitIndex(c.drawLine, c.level, 7), c.index) << c.level;
}

TEST_F(AdMgrTest, TwoLoadedSlotsTakeTurns) {
  Init(true);
  ScriptedAdNetwork::Loaded(Rewarded(0));
  ScriptedAdNetwork::Loaded(Rewarded(1));
  // Both pointers are taken before anything shows, because watching the first destroys it and
  // shifts what Live returns for an index.
  auto first = network->Live(Kind::Rewarded, 0), second = network->Live(Kind::Rewarded, 1);
  AskReward();
  // Asking only registers the wish; the showing itself starts on the next frame.
  Frames(1);
  EXPECT_EQ(first->shows, 1);
  EXPECT_EQ(second->shows, 0);
  EXPECT_EQ(ads->m_RewardedAdLoad1, AdLoadState::Showing);
  // The index already names the slot for the next showing: 2 while slot 1 is on screen, and back
  // to 1 once slot 2 has been used.
  EXPECT_EQ(ads->m_ShowAdIndex, 2);
  ScriptedAdNetwork::Watch(*first, true);
  // The closing outcome has to be delivered before the next request, which then finds slot 2 still
  // loaded from the start.
  Frames(2);
  AskReward();
  Frames(1);
  EXPECT_EQ(second->shows, 1) << "the next showing goes to the other slot";
  EXPECT_EQ(ads->m_ShowAdIndex, 1);
}

TEST_F(AdMgrTest, RewardedOutcomesRestoreTheGameAndAskForTheNextLoad) {
  Init();
  // A scale other than 1 tells restoring the saved value apart from simply resetting to normal
  // speed.
  engine().time().SetTimeScale(0.5f);
  // The second pass uses the advertisement that the first pass caused to load, so the Loading
  // check at the end of the body is also what the next round builds on.
  for (bool earn : {true, false}) {
    ScriptedAdNetwork::Loaded(Rewarded());
    auto ad = network->Live(Kind::Rewarded);
    AskReward(true);
    EXPECT_EQ(timeScale(), 0) << "the game waits for the advertisement";
    ASSERT_TRUE(ads->AdLoading);
    Frames(1);
    EXPECT_FALSE(ads->AdLoading) << "the overlay goes when the advertisement shows";
    EXPECT_EQ(ad->shows, 1);
    ScriptedAdNetwork::Watch(*ad, earn);
    EXPECT_TRUE(ad->destroyed);
    // The event came on the main thread, so the slot changes at once. Only the caller's answer
    // waits for the next frame.
    EXPECT_EQ(ads->m_RewardedAdLoad1, AdLoadState::NoLoad);
    Frames(1);
    ASSERT_FALSE(outcomes.empty());
    EXPECT_EQ(outcomes.back(), (Outcome{RewardAdCallBack::OnAdClosed, earn}));
    EXPECT_EQ(timeScale(), 0.5f) << "isSaveTime keeps the scale the game had";
    Frames(1);
    EXPECT_EQ(ads->m_RewardedAdLoad1, AdLoadState::Loading) << "a new advertisement loads at once";
  }
  // One raise with true and one with false for each of the two showings, whether or not a reward
  // was earned.
  EXPECT_EQ(Raised("AdShow:1"), 2);
  EXPECT_EQ(Raised("AdShow:0"), 2);
  EXPECT_EQ(Raised(SDKEventDispatcher::LoadRewardAd), 2);
  // -1000 is the time reported before anything has closed, so a larger value proves that the
  // closing was recorded.
  EXPECT_GT(ads->LastClosedRewardedAdTime(), -1000);
}

TEST_F(AdMgrTest, WaitingTimesOutInRealTimeWhileTheGameIsPaused) {
  // No load is ever answered in this test, so the slot stays Loading through both passes and only
  // the time-out can end the wait.
  Init();
  for (bool isSaveTime : {true, false}) {
    outcomes.clear();
    engine().time().SetTimeScale(0.5f);
    AskReward(isSaveTime);
    // 20 steps of 0.25 s add up to exactly 5 s, which does not yet exceed the limit; the extra 0.1
    // s below does.
    Frames(20, 0.25f);  // 5 s of real time, with no game time passing
    EXPECT_TRUE(outcomes.empty()) << "not beyond the time-out yet";
    EXPECT_TRUE(ads->AdLoading);
    Frames(1, 0.1f);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0], (Outcome{RewardAdCallBack::OnNoLoadedTimeOut, false}));
    EXPECT_FALSE(ads->AdLoading);
    // With isSaveTime the scale returns to the 0.5 set above. Without it the game resumes at 1,
    // whatever it ran at before.
    EXPECT_EQ(timeScale(), isSaveTime ? 0.5f : 1.0f);
    EXPECT_FALSE(ads->m_ShowReawrdAD);
  }
  EXPECT_TRUE(Logged("RewardedAd_OutTime"));
}

TEST_F(AdMgrTest, WithTwoSlotsOnlyBothLoadingRunsTheTimeOut) {
  Init(true);
  ScriptedAdNetwork::FailLoad(Rewarded(1));  // slot 2 NoLoad, slot 1 still loading
  Frames(1);
  outcomes.clear();
  AskReward();
  EXPECT_EQ(ads->m_RewardedAdLoad2, AdLoadState::Loading)
      << "the showing asks slot 2 to load again";
  // Fetched again by index, since the object that failed first is gone and slot 2 now holds a new
  // one.
  ScriptedAdNetwork::FailLoad(*network->Live(Kind::Rewarded, 1));
  // Three times the 5 s limit, so a running time-out would certainly have fired.
  Frames(60, 0.25f);  // 15 s: slot 1 loading, slot 2 failed
  EXPECT_TRUE(ads->m_ShowReawrdAD) << "no time-out while one slot has failed";
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0], (Outcome{RewardAdCallBack::OnAdFailToLoad, false}));
  ScriptedAdNetwork::FailLoad(Rewarded(0));
  // Slot 1's failure is delivered as the second outcome, and with no slot left loading the wait
  // ends without adding an OnNoLoadedTimeOut.
  Frames(2);
  EXPECT_FALSE(ads->m_ShowReawrdAD) << "both failed: the wait ends";
  EXPECT_EQ(outcomes.size(), 2u) << "only the failure itself reaches the caller";
  EXPECT_EQ(timeScale(), 1);
}

TEST_F(AdMgrTest, CoolDownsRunOnGameTimeFirstThenLater) {
  Init();
  ScriptedAdNetwork::FailLoad(Interstitial());
  Frames(1);
  EXPECT_EQ(ads->m_InterstitialAdLoad, AdLoadState::NoLoad);
  engine().time().SetTimeScale(0);
  // Three times the first cool-down in real time, but none of it is game time.
  Frames(120, 0.25f);  // 30 s paused
  // The count continues on the same object: an interstitial that failed to load is asked again,
  // while a failed rewarded one is replaced.
  EXPECT_EQ(Interstitial().loads, 1) << "no cool-down advances while the game is paused";
  engine().time().SetTimeScale(1);
  // 38 steps give 9.5 s, just short of 10 s; the two steps that follow complete it.
  Frames(38, 0.25f);  // 9.5 s
  EXPECT_EQ(Interstitial().loads, 1);
  Frames(2, 0.25f);
  EXPECT_EQ(Interstitial().loads, 2) << "first failure: 10 s";
  ScriptedAdNetwork::FailLoad(Interstitial());
  // 220 steps give 55 s, and 24 more bring 61 s, past the later cool-down of 60 s. The first
  // cool-down would have reloaded long before that.
  Frames(220, 0.25f);  // 55 s
  EXPECT_EQ(Interstitial().loads, 2);
  Frames(24, 0.25f);
  EXPECT_EQ(Interstitial().loads, 3) << "from the second failure: the later cool-down";
  EXPECT_EQ(ads->m_InterstitialLoadFialTimes, 2);
}

TEST_F(AdMgrTest, OneOutcomePerFrameInterstitialFirst) {
  Init();
  ScriptedAdNetwork::Loaded(Interstitial());
  ScriptedAdNetwork::Loaded(Rewarded());
  std::vector<std::string> order;
  // Entries join a letter for the kind to the callback's number, so "r3" is OnAdClosed for the
  // rewarded advertisement. One shared list shows the order across both kinds.
  ads->ShowInterstitialAd_SendEvent(
      [&](InterstitialAdCallBack c) { order.push_back("i" + std::to_string(int(c))); });
  ads->ShowRewardedAd(
      [&](RewardAdCallBack c, bool) { order.push_back("r" + std::to_string(int(c))); }, false);
  Frames(1);  // the rewarded advertisement shows
  // Both are closed before a frame runs, so two outcomes are waiting at once. The interstitial's
  // goes out first, and the rewarded one needs a second frame.
  ScriptedAdNetwork::Watch(Interstitial(), false);
  ScriptedAdNetwork::Watch(Rewarded(), true);
  Frames(1);
  EXPECT_EQ(order, std::vector<std::string>{"i3"});
  Frames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"i3", "r3"}));
  EXPECT_GT(ads->LastCloseAdTime(), -1000);
}

TEST_F(AdMgrTest, NetworkEventsFromAnotherThreadAreHandledOnTheMainThread) {
  Init();
  auto ad = network->Live(Kind::Rewarded);
  ScriptedAdNetwork::FromOtherThread([&] { ScriptedAdNetwork::Loaded(*ad); });
  EXPECT_EQ(ads->m_RewardedAdLoad1, AdLoadState::Loading)
      << "nothing changes under the main thread's feet";
  // A default id stands for no thread, so the comparison at the end also fails if the callback
  // never ran.
  std::thread::id calledOn;
  ads->ShowRewardedAd(
      [&](RewardAdCallBack c, bool r) {
        calledOn = std::this_thread::get_id();
        outcomes.push_back({c, r});
      },
      false);
  // This one frame both takes in the load reported by the other thread and starts the showing that
  // was waiting for it.
  Frames(1);
  EXPECT_EQ(ad->shows, 1);
  ScriptedAdNetwork::FromOtherThread([&] { ScriptedAdNetwork::Watch(*ad, true); });
  Frames(1);
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0], (Outcome{RewardAdCallBack::OnAdClosed, true}));
  EXPECT_EQ(calledOn, std::this_thread::get_id());
}

TEST_F(AdMgrTest, EventsOfAReplacedObjectAreDropped) {
  Init();
  auto old = network->Live(Kind::Rewarded);
  ScriptedAdNetwork::FailLoad(*old);
  EXPECT_TRUE(old->destroyed);
  Frames(700);  // past the cool-down: a new object loads
  // All also counts destroyed objects: the failed one and its replacement make two.
  ASSERT_EQ(network->All(Kind::Rewarded).size(), 2u);
  // If this answer were accepted, the slot would count as loaded although its current object is
  // still loading.
  ScriptedAdNetwork::Loaded(*old);  // a late answer of the first object
  EXPECT_EQ(ads->m_RewardedAdLoad1, AdLoadState::Loading);
}

TEST_F(AdMgrTest, FailedShowingsReportAndWaitForTheNextScheduledLoad) {
  Init();
  ScriptedAdNetwork::Loaded(Interstitial());
  std::vector<InterstitialAdCallBack> inter;
  ads->ShowInterstitialAd_SendEvent([&](InterstitialAdCallBack c) { inter.push_back(c); });
  // No frame is needed before this: unlike a rewarded advertisement, a loaded interstitial shows
  // inside the call.
  ScriptedAdNetwork::FailShow(Interstitial());
  ScriptedAdNetwork::Loaded(Rewarded());
  AskReward(false);
  Frames(2);  // the interstitial's outcome takes the first frame, the showing the second
  ScriptedAdNetwork::FailShow(Rewarded());
  Frames(2);
  EXPECT_EQ(inter, std::vector<InterstitialAdCallBack>{InterstitialAdCallBack::FailedToShow});
  EXPECT_EQ(outcomes, std::vector<Outcome>{(Outcome{RewardAdCallBack::OnAdFailedToShow, false})});
  EXPECT_EQ(ads->m_InterstitialAdLoad, AdLoadState::NoLoad);
  EXPECT_EQ(ads->m_RewardedAdLoad1, AdLoadState::NoLoad);
  // A failed load starts the cool-down that leads to the next load; a failed showing leaves it
  // unstarted.
  EXPECT_FALSE(ads->m_StartUpRewardLoadByCD) << "a failed showing schedules no reload";
}

TEST_F(AdMgrTest, BeforeInitialisationCallersHearNotInitAndTheGameGoesOn) {
  // The network's start is deliberately left open, so both requests meet a manager that has been
  // set up but is not ready.
  ads->Init(false, 5, 10, 60, false, false, false, {});
  std::vector<InterstitialAdCallBack> inter;
  ads->ShowInterstitialAd_SendEvent([&](InterstitialAdCallBack c) { inter.push_back(c); });
  engine().time().SetTimeScale(0.5f);
  AskReward(true);
  // Both answers arrive inside the calls, with no frame run. The paused state is never entered, so
  // the scale of 0.5 stays as it was.
  EXPECT_EQ(inter, std::vector<InterstitialAdCallBack>{InterstitialAdCallBack::NotInit});
  EXPECT_EQ(outcomes, std::vector<Outcome>{(Outcome{RewardAdCallBack::NotInit, false})});
  EXPECT_EQ(timeScale(), 0.5f);
  EXPECT_FALSE(ads->AdLoading);
  EXPECT_EQ(network->initializeCalls, 1) << "one start under way is not repeated";
  network->CompleteInit();
  ads->ShowInterstitialAd_SendEvent([&](InterstitialAdCallBack c) { inter.push_back(c); });
  // The manager is ready now but the interstitial is still loading, so the answer changes from
  // NotInit to OnNotLoaded.
  EXPECT_EQ(inter.back(), InterstitialAdCallBack::OnNotLoaded);
}

TEST_F(AdMgrTest, RemoveAdsSilencesBannerAndInterstitialButNotRewards) {
  // The banner is asked for as well, which shows that removeAds wins over it.
  Init(false, true, true);
  EXPECT_EQ(network->LiveCount(Kind::Interstitial), 0u);
  EXPECT_EQ(network->LiveCount(Kind::Banner), 0u);
  std::vector<InterstitialAdCallBack> inter;
  ads->ShowInterstitialAd_SendEvent([&](InterstitialAdCallBack c) { inter.push_back(c); });
  EXPECT_EQ(inter, std::vector<InterstitialAdCallBack>{InterstitialAdCallBack::RemoveAds});
  Frames(70);
  // The event reports true although no rewarded advertisement has loaded yet. At least one is
  // expected because it may be raised repeatedly.
  EXPECT_GE(Raised("RewardLoaded:1"), 1) << "nothing to wait for";
  ScriptedAdNetwork::Loaded(Rewarded());
  AskReward();
  Frames(1);
  EXPECT_EQ(Rewarded().shows, 1);
}

TEST_F(AdMgrTest, RemovingAdsAtRunTimeDestroysBannerAndInterstitial) {
  Init(false, false, true);
  // Kept by pointer so that `destroyed` can still be read after the manager has let both objects
  // go.
  auto banner = network->Live(Kind::Banner);
  auto inter = network->Live(Kind::Interstitial);
  ScriptedAdNetwork::Loaded(*banner);
  Frames(1);
  EXPECT_TRUE(ads->BannerLoaded());
  ads->ShowBannerAd();
  EXPECT_TRUE(banner->visible);
  ads->CloseBannerAd();
  EXPECT_FALSE(banner->visible);
  ads->RmoveAds();
  EXPECT_TRUE(banner->destroyed);
  EXPECT_TRUE(inter->destroyed);
  // Removing advertisements leaves the rewarded slot alone, since the player asks for those.
  EXPECT_EQ(network->LiveCount(Kind::Rewarded), 1u);
}

TEST_F(AdMgrTest, BannerArgumentsNeedFourNumbers) {
  struct Case {
    std::vector<std::string> args;
    bool custom;
  };
  // Three values are too few and "x" is not a number. Either way the whole custom placement is
  // dropped, not just the bad value.
  for (const Case& c : {Case{{"320", "50", "10"}, false}, Case{{"320", "50", "10", "x"}, false},
                        Case{{"320", "50", "10", "20"}, true}}) {
    auto* manager = engine().CreateObject("ads")->AddComponent<AdMgr>();
    manager->Init(false, 5, 10, 60, false, false, true, c.args);
    network->CompleteInit();
    auto banners = network->All(Kind::Banner);
    ASSERT_FALSE(banners.empty());
    // The list grows with each case's manager, so the last banner belongs to the current case.
    EXPECT_EQ(banners.back()->placement.custom, c.custom) << c.args.size();
    if (c.custom) {
      // The fourth argument is the vertical position.
      EXPECT_EQ(banners.back()->placement.y, 20);
    }
  }
}

}  // namespace
}  // namespace lumatoy::test
