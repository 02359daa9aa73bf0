/*
 * Drives the game's banner, interstitial and rewarded advertisements from network events and a
 * per-frame Update. Init must run first, because it makes the post box through which OnMain brings
 * events to the main thread; loading starts once the network reports that it is ready. Event
 * handlers change load states, timers and outcome queues, and Update then delivers the queued
 * outcomes to callers, watches a player's wait for a rewarded advertisement and starts reloads. A
 * generation number ties events to the object that raised them, so a slot can be emptied and
 * refilled while older events are still on their way.
 */
#include "sdk/ad_mgr.h"

#include <algorithm>

#include "engine/content/instantiate.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/file_system.h"
#include "engine/platform/paths.h"
#include "foundation/sdk_event_dispatcher.h"
#include "level/game_mgr.h"
#include "sdk/ad_events.h"
#include "sdk/log_tag.h"
#include "sdk/sdk_config.h"
#include "startup/asset_mgr.h"

namespace lumatoy {

namespace {

using SDK::Common::SDKEventDispatcher;

void Raise(const char* key, std::any argument = {}) {
  SDKEventDispatcher::Instance().Dispatch(key, std::move(argument));
}

std::string Trim(const std::string& text) {
  size_t begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos) return "";
  size_t end = text.find_last_not_of(" \t\r\n");
  return text.substr(begin, end - begin + 1);
}

// Writes out only when there are exactly four whole integers, so a failed parse leaves the
// caller's placement as it was. Comparing used with the length rejects trailing text: 12px stops
// after 2 of 4 characters. An empty or out-of-range number makes stoi throw, which also counts as
// failure.
bool ParseBannerArgs(const std::vector<std::string>& args, engine::BannerPlacement& out) {
  if (args.size() != 4) return false;
  int values[4];
  for (size_t i = 0; i < 4; ++i) {
    try {
      size_t used = 0;
      values[i] = std::stoi(args[i], &used);
      if (used != args[i].size()) return false;
    } catch (const std::exception&) {
      return false;
    }
  }
  out = {true, values[0], values[1], values[2], values[3]};
  return true;
}

}  // namespace

// Wraps a handler so that the network can call it from another thread. The wrapper holds the box
// strongly, so the mutex and thread id outlive this manager. The generation is compared when the
// call runs, not when it is posted: an event queued for generation 3 is dropped if the slot holds
// 4 by then.
template <class... Args>
std::function<void(Args...)> AdMgr::OnMain(SlotId id, int generation,
                                           std::function<void(Args...)> handle) {
  std::shared_ptr<PostBox> box = m_Box;
  return [box, id, generation, handle](Args... args) {
    // The queued call holds the post box weakly: the box holds its queue, so a strong hold
    // from inside it would keep both alive for ever when a call is still queued at the end.
    auto run = [weak = std::weak_ptr<PostBox>(box), id, generation, handle, args...] {
      std::shared_ptr<PostBox> box = weak.lock();
      AdMgr* self = box ? box->owner : nullptr;
      if (!self) return;
      if (generation != 0 && self->Slot(id).generation != generation)
        return;  // an old object's event
      // The captured args are copies, so an error text passed by reference can still be read here
      // after the network's own string is gone.
      handle(args...);
    };
    if (std::this_thread::get_id() == box->mainThread) {
      run();
    } else {
      std::lock_guard lock(box->lock);
      box->items.push_back(run);
    }
  };
}

// Takes the whole queue under the lock and runs it outside, so other threads can post meanwhile
// without waiting for the handlers. Calls posted while this batch runs stay queued for the next
// Update.
void AdMgr::RunPostedEvents() {
  if (!m_Box) return;
  std::deque<std::function<void()>> items;
  {
    std::lock_guard lock(m_Box->lock);
    items.swap(m_Box->items);
  }
  for (auto& item : items) item();
}

engine::AdNetwork* AdMgr::Network() const { return engine().GetSystem<engine::AdNetwork>(); }

float AdMgr::Now() const { return engine().time().time(); }

// Levels 1 to 10 give group 0 and 11 to 20 group 1; a level of 0 or below counts as group 0. With
// level 75 and six units, (75 - 1) / 10 = 7 and 7 % 6 = 1. The draw-line index is not wrapped, so
// the caller must check it against the list.
int AdMgr::ChooseAdUnitIndex(bool drawLineMode, int curLevel, int listSize) {
  if (drawLineMode) return 6;
  int index = curLevel <= 0 ? 0 : (curLevel - 1) / 10;
  return listSize > 0 ? index % listSize : 0;
}

// Without a GameMgr the level counts as 0, which picks the first unit. An index beyond the list,
// such as 6 in a list of three or 0 in an empty one, gives an empty unit, while chosen still keeps
// the index.
std::string AdMgr::ChooseUnit(const std::vector<std::string>& list, int& chosen) {
  GameMgr* gameMgr = GameMgr::Existing();
  bool drawLine = gameMgr && gameMgr->m_GameType == static_cast<int>(GameType::drawline);
  int level = gameMgr ? gameMgr->m_CurLevel : 0;
  chosen = ChooseAdUnitIndex(drawLine, level, static_cast<int>(list.size()));
  std::string unit = chosen < static_cast<int>(list.size()) ? list[chosen] : "";
  engine::Log::Info("使用广告ID: " + unit);
  return unit;
}

// ---- initialisation ----

void AdMgr::Init(bool isRemoveAds, int rewardTimeOut, int adfristLoadCd, int adLoadCd,
                 bool testDevice, bool multipleRewardAd, bool isShowBanner,
                 std::vector<std::string> bannerArgs) {
  // Made on the first call only. The calling thread is recorded as the main thread, by which
  // OnMain decides between running and queuing, so Init belongs on the thread that runs Update.
  if (!m_Box) {
    m_Box = std::make_shared<PostBox>();
    m_Box->owner = this;
    m_Box->mainThread = std::this_thread::get_id();
  }
  m_RemoveAds = isRemoveAds;
  m_RewardAdTimeOut = static_cast<float>(rewardTimeOut);
  m_MultipleRewardAd = multipleRewardAd;
  m_IsShowBanner = isShowBanner;
  m_BannerArgs = std::move(bannerArgs);
  std::vector<std::string> inters = SDKConfig::InterstitialAdIDs(),
                           rewards = SDKConfig::RewardedAdIDs();
  InterstitialAdList.insert(InterstitialAdList.end(), inters.begin(), inters.end());
  RewardedAdList.insert(RewardedAdList.end(), rewards.begin(), rewards.end());
  // Done before StartInit, so that the device ids reach the network ahead of Initialize.
  if (testDevice) ReadTestDevices();
  m_CurInterstitialAdCd = m_CurRewardAdCd = static_cast<float>(adfristLoadCd);
  m_FirstInterstitialLoadAdCd = m_FirstRewardLoadAdCd = static_cast<float>(adfristLoadCd);
  m_InterstitialLoadAdCd = m_RewardLoadAdCd = static_cast<float>(adLoadCd);
  m_LastClosedInterstitialAdTime = m_LastClosedRewardedAdTime = m_LastCloseAdTime = -1000;
  StartInit();
}

void AdMgr::ReadTestDevices() {
  auto* paths = engine().GetSystem<engine::Paths>();
  if (!paths) return;
  auto file = engine::FileSystem::ReadText(paths->contentDir() + "/" + kTestDeviceFile);
  if (!file.ok()) {
    LogTag::Log(std::string("no test devices: ") + file.error);
    return;
  }
  size_t start = 0;
  const std::string& text = file.value;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string id = Trim(text.substr(start, end - start));
    if (!id.empty()) {
      m_DeviceIds.push_back(id);
      LogTag::Log("test device:  " + id);
    }
    start = end + 1;
  }
  if (m_DeviceIds.empty()) return;
  if (engine::AdNetwork* network = Network()) network->SetTestDeviceIds(m_DeviceIds);
}

void AdMgr::StartInit() {
  if (m_Init || m_Initing) return;
  engine::AdNetwork* network = Network();
  if (!network) {
    engine::Log::Warning("AdMgr: this platform has no ad network; advertisements stay unavailable");
    return;
  }
  m_Initing = true;
  network->Initialize(
      OnMain<>(SlotId::Interstitial, 0, std::function<void()>([this] { OnInitComplete(); })));
}

void AdMgr::OnInitComplete() {
  LogTag::Log("Ad Inited");
  m_Initing = false;
  if (m_Init) return;
  m_Init = true;
  Raise(SDKEventDispatcher::AdMgrInited, this);
  LoadInterstitialAd();
  LoadRewardedAd();
  if (m_IsShowBanner) LoadBannerAd();
}

// ---- slots ----

AdMgr::AdSlot& AdMgr::Slot(SlotId id) {
  switch (id) {
    case SlotId::Interstitial:
      return m_InterstitialAd;
    case SlotId::Rewarded1:
      return m_RewardedAd1;
    case SlotId::Rewarded2:
      return m_RewardedAd2;
    default:
      return m_BannerView;
  }
}

// Rewarded slots are numbered 1 and 2; a value other than 1 means the second.
AdLoadState& AdMgr::RewardState(int slot) {
  return slot == 1 ? m_RewardedAdLoad1 : m_RewardedAdLoad2;
}

// Empties the slot before calling Destroy, so events raised by Destroy itself no longer match the
// slot's generation and are dropped. An empty slot is left as it is. The object is freed on
// return.
void AdMgr::DestroySlot(AdSlot& slot) {
  std::unique_ptr<engine::AdObject> ad = std::move(slot.ad);
  slot.generation = 0;
  if (ad) ad->Destroy();
}

bool AdMgr::InterstitialAdLoaded() const {
  return m_InterstitialAd.ad && m_InterstitialAd.ad->IsLoaded();
}

bool AdMgr::RewardedAdLoaded() const {
  if (m_RewardedAd1.ad) return m_RewardedAd1.ad->IsLoaded();
  if (m_RewardedAd2.ad) return m_RewardedAd2.ad->IsLoaded();
  return false;
}

// ---- loading ----

void AdMgr::LoadInterstitialAd() {
  if (m_RemoveAds || m_InterstitialAdLoad == AdLoadState::Loading ||
      m_InterstitialAdLoad == AdLoadState::Loaded)
    return;
  engine::AdNetwork* network = Network();
  if (!network) return;
  // Set before Load, because a result reported inside that call is handled at once on the main
  // thread, and a later assignment would overwrite it.
  m_InterstitialAdLoad = AdLoadState::Loading;
  LogTag::Log(ToString(InterstitialAdEvent::Interstitial_Load));
  if (!m_InterstitialAd.ad) {
    // Made once and reused for every later load: its unit is the one chosen now.
    std::string unit = ChooseUnit(InterstitialAdList, m_CurIntersAdID);
    int generation = m_NextGeneration++;
    m_InterstitialAd.ad = network->CreateInterstitial(unit, InterstitialEvents(generation));
    // Must be stored before Load: the events carry this number, and one handled while the slot
    // still says 0 would be dropped as another object's.
    m_InterstitialAd.generation = generation;
  }
  if (!m_InterstitialAd.ad) return;
  if (m_InterstitialAd.ad->IsLoaded())
    m_InterstitialAdLoad = AdLoadState::Loaded;  // nothing to wait for
  else
    m_InterstitialAd.ad->Load();
}

void AdMgr::LoadRewardedAd() {
  for (int slot = 1; slot <= (m_MultipleRewardAd ? 2 : 1); ++slot) {
    AdLoadState& state = RewardState(slot);
    if (state == AdLoadState::Loading || state == AdLoadState::Loaded) continue;
    state = AdLoadState::Loading;
    LogTag::Log(ToString(RewardedAdEvent::RewardedAd_Load));
    LoadRewardSlot(slot);
  }
}

// Makes a new object only when the slot is empty. Closing and failures empty it, so the unit is
// then chosen again for the level being played at the next load.
void AdMgr::LoadRewardSlot(int slot) {
  AdSlot& s = RewardSlot(slot);
  if (!s.ad) {
    engine::AdNetwork* network = Network();
    if (!network) return;
    std::string unit = ChooseUnit(RewardedAdList, m_CurRewardAdID);
    int generation = m_NextGeneration++;
    s.ad = network->CreateRewarded(unit, RewardedEvents(slot, generation));
    s.generation = generation;
    if (!s.ad) return;
  }
  s.ad->Load();
}

void AdMgr::LoadBannerAd() {
  if (m_RemoveAds) return;
  engine::AdNetwork* network = Network();
  if (!network) return;
  DestroySlot(m_BannerView);
  engine::BannerPlacement placement;
  // Unusable arguments leave the placement at its defaults, and the banner is still made.
  if (ParseBannerArgs(m_BannerArgs, placement))
    LogTag::Log("BannerArgs: " + m_BannerArgs[0] + "," + m_BannerArgs[1] + "," + m_BannerArgs[2] +
                "," + m_BannerArgs[3]);
  LogTag::Log("LoadBanner");
  int generation = m_NextGeneration++;
  m_BannerView.ad =
      network->CreateBanner(SDKConfig::BannerID(), placement, BannerEvents(generation));
  m_BannerView.generation = generation;
  if (!m_BannerView.ad) return;
  m_BannerView.ad->Load();
  m_BannerView.ad->Hide();  // visible only through ShowBannerAd
}

// ---- network events ----

engine::AdEvents AdMgr::InterstitialEvents(int generation) {
  using Fn = std::function<void()>;
  using FnText = std::function<void(const std::string&)>;
  constexpr SlotId id = SlotId::Interstitial;
  auto log = [this, generation](InterstitialAdEvent e) {
    return OnMain<>(id, generation, Fn([e] { LogTag::Log(ToString(e)); }));
  };
  engine::AdEvents events;
  events.loaded = OnMain<>(id, generation, Fn([this] {
                             m_InterstitialAdLoad = AdLoadState::Loaded;
                             LogTag::Log(ToString(InterstitialAdEvent::Interstitial_Loaded));
                           }));
  events.failedToLoad = OnMain<const std::string&>(
      id, generation,
      FnText([this](const std::string& error) { OnInterstitialFailedToLoad(error); }));
  events.opening = log(InterstitialAdEvent::Interstitial_Opening);
  events.paid = log(InterstitialAdEvent::Interstitial_PaidEvent);
  events.impression = log(InterstitialAdEvent::Interstitial_DidRecordImpression);
  events.closed = OnMain<>(id, generation, Fn([this] { OnInterstitialClosed(); }));
  events.failedToShow = OnMain<const std::string&>(
      id, generation, FnText([this](const std::string& error) {
        m_InterstitialAdLoad = AdLoadState::NoLoad;
        LogTag::Log(ToString(InterstitialAdEvent::Interstitial_FailedToShow) + error);
        std::lock_guard lock(m_InterstitialQueueLock);
        m_ADInterstitialCallBack_Queue.push_back(InterstitialAdCallBack::FailedToShow);
      }));
  return events;
}

// Restarts the timer from zero, so the next attempt waits a full cool-down. With adfristLoadCd 10
// and adLoadCd 60, the wait after the first failure is 10, and from the second failure on it is
// 60.
void AdMgr::OnInterstitialFailedToLoad(const std::string& error) {
  m_InterstitialAdLoad = AdLoadState::NoLoad;
  if (!m_RemoveAds) {
    m_StartUpInterLoadByCD = true;
    m_InterLoadTimer = 0;
  }
  if (++m_InterstitialLoadFialTimes >= 2) m_CurInterstitialAdCd = m_InterstitialLoadAdCd;
  LogTag::Log(ToString(InterstitialAdEvent::Interstitial_FailedToLoad) + error);
}

void AdMgr::OnInterstitialClosed() {
  LogTag::Log(ToString(InterstitialAdEvent::Interstitial_Closed));
  m_InterstitialAdLoad = AdLoadState::NoLoad;
  m_LastClosedInterstitialAdTime = m_LastCloseAdTime = Now();
  {
    std::lock_guard lock(m_InterstitialQueueLock);
    m_ADInterstitialCallBack_Queue.push_back(InterstitialAdCallBack::OnAdClosed);
  }
  if (!m_RemoveAds) {
    m_StartUpInterLoadByCD = true;
    // Leaves just over one second on the timer: with a cool-down of 10 it resumes at 9 and must
    // pass 10. The m_LoadInters flag below asks for a load sooner, at the next UpdateLoads; if
    // that load is under way or done when the timer fires, LoadInterstitialAd returns early.
    m_InterLoadTimer = m_CurInterstitialAdCd - 1;
  }
  m_LoadInters = true;
}

engine::AdEvents AdMgr::RewardedEvents(int slot, int generation) {
  using Fn = std::function<void()>;
  using FnText = std::function<void(const std::string&)>;
  const SlotId id = slot == 1 ? SlotId::Rewarded1 : SlotId::Rewarded2;
  auto log = [this, id, generation](RewardedAdEvent e) {
    return OnMain<>(id, generation, Fn([e] { LogTag::Log(ToString(e)); }));
  };
  engine::AdEvents events;
  events.loaded = OnMain<>(
      id, generation, Fn([this, slot] {
        RewardState(slot) = AdLoadState::Loaded;
        LogTag::Log(std::to_string(slot) + "_" + ToString(RewardedAdEvent::RewardedAd_Loaded));
      }));
  events.failedToLoad = OnMain<const std::string&>(
      id, generation,
      FnText([this, slot](const std::string& error) { OnRewardFailedToLoad(slot, error); }));
  events.earnedReward =
      OnMain<>(id, generation, Fn([this] {
                 LogTag::Log(ToString(RewardedAdEvent::RewardedAd_UserEarnedReward));
                 // Only remembered here; OnRewardClosed passes it to the caller together with the
                 // closing.
                 m_GetReward = true;
               }));
  events.closed = OnMain<>(id, generation, Fn([this, slot] { OnRewardClosed(slot); }));
  events.failedToShow = OnMain<const std::string&>(
      id, generation,
      FnText([this, slot](const std::string& error) { OnRewardFailedToShow(slot, error); }));
  events.opening = log(RewardedAdEvent::RewardedAd_Opening);
  events.paid = log(RewardedAdEvent::RewardedAd_PaidEvent);
  events.impression = log(RewardedAdEvent::RewardedAd_DidRecordImpression);
  return events;
}

void AdMgr::OnRewardFailedToLoad(int slot, const std::string& error) {
  m_StartUpRewardLoadByCD = true;
  m_RewardLoadTimer = 0;
  LogTag::Log(ToString(RewardedAdEvent::RewardedAd_FailedToLoad) + error);
  RewardState(slot) = AdLoadState::NoLoad;
  // Unlike the interstitial, which is kept and loaded again, the failed object is thrown away and
  // the next load makes a new one.
  DestroySlot(RewardSlot(slot));
  // Both slots share this counter, so one failure in each is enough to bring in the longer
  // cool-down.
  if (++m_RewardedLoadFialTimes >= 2) m_CurRewardAdCd = m_RewardLoadAdCd;
  std::lock_guard lock(m_RewardedQueueLock);
  m_ADRewardedCallBack_Queue.push_back({RewardAdCallBack::OnAdFailToLoad, false});
}

void AdMgr::OnRewardClosed(int slot) {
  RewardState(slot) = AdLoadState::NoLoad;
  m_LastClosedRewardedAdTime = m_LastCloseAdTime = Now();
  DestroySlot(RewardSlot(slot));
  LogTag::Log(ToString(RewardedAdEvent::RewardedAd_Closed));
  {
    std::lock_guard lock(m_RewardedQueueLock);
    // The flag travels with the outcome, so it must be queued before the flag is cleared below for
    // the next advertisement.
    m_ADRewardedCallBack_Queue.push_back({RewardAdCallBack::OnAdClosed, m_GetReward});
  }
  m_GetReward = false;
  m_StartUpRewardLoadByCD = true;
  m_RewardLoadTimer = m_CurRewardAdCd - 1;
  m_LoadReward = true;
}

void AdMgr::OnRewardFailedToShow(int slot, const std::string& error) {
  LogTag::Log(std::string(ToString(RewardedAdEvent::RewardedAd_FailedToShow)) + "_" + error);
  RewardState(slot) = AdLoadState::NoLoad;
  DestroySlot(RewardSlot(slot));
  std::lock_guard lock(m_RewardedQueueLock);
  m_ADRewardedCallBack_Queue.push_back({RewardAdCallBack::OnAdFailedToShow, false});
}

engine::AdEvents AdMgr::BannerEvents(int generation) {
  using Fn = std::function<void()>;
  engine::AdEvents events;
  events.loaded = OnMain<>(SlotId::Banner, generation, Fn([this] {
                             LogTag::Log("BannerOnAdLoaded");
                             m_BannerLoaded = true;
                             Raise(SDKEventDispatcher::BannerLoaded);
                           }));
  events.closed = OnMain<>(SlotId::Banner, generation, Fn([this] { m_BannerLoaded = false; }));
  return events;
}

// ---- showing ----

void AdMgr::ShowBannerAd() {
  if (!m_IsShowBanner) return;
  if (m_RemoveAds) return DestroySlot(m_BannerView);
  LogTag::Log("ShowBannerAd");
  if (m_BannerView.ad) m_BannerView.ad->Show();
}

void AdMgr::CloseBannerAd() {
  if (m_RemoveAds) return DestroySlot(m_BannerView);
  if (m_BannerView.ad) m_BannerView.ad->Hide();
}

// Answers RemoveAds or NotInit at once, without storing the callback. Otherwise the callback is
// kept, since a closing or a failed show comes later through the queue that
// DeliverInterstitialOutcome reads. After NotInit the caller has to ask again; finishing the
// initialisation shows nothing by itself.
void AdMgr::ShowInterstitialAd_SendEvent(ADInterstitialCallBack callBack) {
  if (m_RemoveAds) {
    if (callBack) callBack(InterstitialAdCallBack::RemoveAds);
    return;
  }
  if (!m_Init) {
    if (callBack) callBack(InterstitialAdCallBack::NotInit);
    StartInit();
    return;
  }
  m_ADInterstitialCallBack = std::move(callBack);
  if (InterstitialAdLoaded()) {
    LogTag::Log(ToString(InterstitialAdEvent::Interstitial_Show));
    Raise(SDKEventDispatcher::AdShow, true);
    m_InterstitialAd.ad->Show();
  } else if (m_ADInterstitialCallBack) {
    m_ADInterstitialCallBack(InterstitialAdCallBack::OnNotLoaded);
  }
}

// Starts the wait but shows nothing itself, even when an advertisement is ready. Setting
// m_ShowReawrdAD makes Update run UpdateRewardWait, which shows the advertisement once a slot is
// Loaded, or ends the wait on failure or time-out.
void AdMgr::ShowRewardedAd(ADRewardedCallBack callBack, bool isSaveTime) {
  engine::Time& time = engine().time();
  // Read before the scale is set to 0, or restoring it would leave the game frozen. Without
  // isSaveTime the game resumes at 1, whatever its scale was.
  m_TimeScale_BeforeAD = isSaveTime ? time.timeScale() : 1;
  time.SetTimeScale(0);
  LogTag::Log(ToString(RewardedAdEvent::RewardedAd_Show));
  if (!m_Init) {
    RestoreTimeScale();
    m_ADRewardedCallBack = std::move(callBack);
    if (m_ADRewardedCallBack) m_ADRewardedCallBack(RewardAdCallBack::NotInit, false);
    StartInit();
    return;
  }
  m_ADRewardedCallBack = std::move(callBack);
  m_RewardAdTimer = 0;
  m_ShowReawrdAD = true;
  ShowLoadingOverlay();
  engine::Log::Info("CanCallPhoneBack false");
  if (!(m_RewardedAd1.ad && m_RewardedAd2.ad)) LoadRewardedAd();
}

void AdMgr::ShowLoadingOverlay() {
  if (AdLoading) engine().Destroy(AdLoading.Get());
  AdLoading = nullptr;
  const engine::ObjectTemplate* overlay =
      AssetMgr::Instance()->LoadTemplate(kLoadingFolder, kLoadingTemplate);
  if (!overlay) return;  // logged by the loader; the wait goes on without the overlay
  try {
    engine::GameObject* made = engine::Instantiate(engine(), *overlay, nullptr);
    // Unit scale, no rotation; its canvas places it over the whole screen (a root canvas keeps
    // its own position, so the overlay is not moved to the origin).
    made->transform().SetLocalScale({1, 1, 1});
    made->transform().SetLocalEulerAngles({0, 0, 0});
    AdLoading = made;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("AdMgr: the loading overlay cannot be made: ") + e.what());
  }
}

void AdMgr::RestoreTimeScale() { engine().time().SetTimeScale(m_TimeScale_BeforeAD); }

// Undoes the pause and the overlay but keeps the callback, because a closing or a failed show
// still has to be reported through it.
void AdMgr::EndWait() {
  RestoreTimeScale();
  if (AdLoading) engine().Destroy(AdLoading.Get());
  AdLoading = nullptr;
  engine::Log::Info("CanCallPhoneBack true");
  m_ShowReawrdAD = false;
}

// Ends the wait, not the load: an advertisement that arrives later stays in its slot for the next
// request.
void AdMgr::TimeOut() {
  m_ShowReawrdAD = false;
  LogTag::Log(ToString(RewardedAdEvent::RewardedAd_OutTime));
  RestoreTimeScale();
  if (AdLoading) engine().Destroy(AdLoading.Get());
  AdLoading = nullptr;
  engine::Log::Info("CanCallPhoneBack true");
  // Moved out before the call, so the callback may ask for another advertisement and the callback
  // stored by that request is not cleared afterwards.
  ADRewardedCallBack callBack = std::move(m_ADRewardedCallBack);
  m_ADRewardedCallBack = nullptr;
  if (callBack) callBack(RewardAdCallBack::OnNoLoadedTimeOut, false);
}

bool AdMgr::ShowRewardSlot(int slot) {
  AdSlot& s = RewardSlot(slot);
  if (!s.ad || !s.ad->IsLoaded()) return false;
  RewardState(slot) = AdLoadState::Showing;
  Raise(SDKEventDispatcher::AdShow, true);
  LogTag::Log(slot == 1 ? "m_RewardedAd1 Show" : "m_RewardedAd2 Show");
  s.ad->Show();
  return true;
}

// Alternates between the slots: with m_ShowAdIndex 1, showing slot 1 makes 2 the next choice. If
// slot 1 is not ready, slot 2 is tried and the index stays 1. With only slot 1 in use the index
// rests at 2, and the second try finds slot 1.
void AdMgr::ShowRewardedAd_Native() {
  int first = m_ShowAdIndex, other = m_ShowAdIndex == 1 ? 2 : 1;
  if (ShowRewardSlot(first))
    m_ShowAdIndex = other;
  else
    ShowRewardSlot(other);
}

// Clearing the callback means that an interstitial outcome still in the queue is taken out without
// being reported to the caller.
void AdMgr::RmoveAds() {
  if (m_RemoveAds) return;
  m_RemoveAds = true;
  DestroySlot(m_InterstitialAd);
  m_ADInterstitialCallBack = nullptr;
  DestroySlot(m_BannerView);
}

// ---- per frame ----

bool AdMgr::DeliverInterstitialOutcome() {
  std::unique_lock lock(m_InterstitialQueueLock);
  if (m_ADInterstitialCallBack_Queue.empty()) return false;
  InterstitialAdCallBack outcome = m_ADInterstitialCallBack_Queue.front();
  m_ADInterstitialCallBack_Queue.pop_front();
  ADInterstitialCallBack callBack = m_ADInterstitialCallBack;
  if (outcome == InterstitialAdCallBack::OnAdClosed) {
    // A closing ends the request. The callback is cleared before it is called, so a new one stored
    // from inside it survives; outcomes still queued are discarded. Other outcomes leave the
    // callback in place.
    m_ADInterstitialCallBack = nullptr;
    m_ADInterstitialCallBack_Queue.clear();
  }
  lock.unlock();  // the caller may ask for the next advertisement from its callback
  if (callBack) callBack(outcome);
  if (outcome == InterstitialAdCallBack::OnAdClosed) {
    Raise(SDKEventDispatcher::AdShow, false);
    Raise(SDKEventDispatcher::LoadInterstitialAd);
  }
  return true;
}

void AdMgr::DeliverRewardedOutcome() {
  std::unique_lock lock(m_RewardedQueueLock);
  if (m_ADRewardedCallBack_Queue.empty()) return;
  RewardArg outcome = m_ADRewardedCallBack_Queue.front();
  m_ADRewardedCallBack_Queue.pop_front();
  ADRewardedCallBack callBack = m_ADRewardedCallBack;
  bool closed = outcome.m_RewardAdCallBack == RewardAdCallBack::OnAdClosed;
  if (closed) m_ADRewardedCallBack_Queue.clear();
  // Unlocked before the callback, which may start a request whose event handlers lock this same
  // non-recursive mutex.
  lock.unlock();
  if (callBack) callBack(outcome.m_RewardAdCallBack, outcome.m_Rewarded);
  if (!closed) return;
  RestoreTimeScale();
  m_ADRewardedCallBack = nullptr;
  Raise(SDKEventDispatcher::AdShow, false);
  Raise(SDKEventDispatcher::LoadRewardAd);
}

void AdMgr::UpdateRewardWait() {
  if (m_RewardedAdLoad1 == AdLoadState::Loaded || m_RewardedAdLoad2 == AdLoadState::Loaded) {
    EndWait();
    ShowRewardedAd_Native();
    return;
  }
  // The wait holds the time scale at 0, so the scaled delta would stay 0 and the time-out would
  // never come.
  const float realTime = engine().time().unscaledDeltaTime();
  bool loading, failed;
  if (m_MultipleRewardAd) {
    loading =
        m_RewardedAdLoad1 == AdLoadState::Loading && m_RewardedAdLoad2 == AdLoadState::Loading;
    failed = m_RewardedAdLoad1 == AdLoadState::NoLoad && m_RewardedAdLoad2 == AdLoadState::NoLoad;
  } else {
    loading = m_RewardedAdLoad1 == AdLoadState::Loading;
    failed = m_RewardedAdLoad1 == AdLoadState::NoLoad;
  }
  if (loading) {
    m_RewardAdTimer += realTime;
    // With a time-out of 5 and frames of 0.5 seconds, ten frames reach exactly 5 and the eleventh
    // gives up.
    if (m_RewardAdTimer > m_RewardAdTimeOut) TimeOut();
  } else if (failed) {
    EndWait();  // the caller has had OnAdFailToLoad already
  }
}

void AdMgr::UpdateLoads() {
  // Scaled time, so the cool-downs stand still while the time scale is 0.
  const float gameTime = engine().time().deltaTime();
  if (m_StartUpRewardLoadByCD) {
    m_RewardLoadTimer += gameTime;
    if (m_RewardLoadTimer > m_CurRewardAdCd) {
      // Cleared before the load, because a failure handled inside LoadRewardedAd sets it again and
      // that must not be undone.
      m_StartUpRewardLoadByCD = false;
      m_RewardLoadTimer = 0;
      LoadRewardedAd();
    }
  }
  if (m_StartUpInterLoadByCD) {
    m_InterLoadTimer += gameTime;
    if (m_InterLoadTimer > m_CurInterstitialAdCd) {
      m_StartUpInterLoadByCD = false;
      m_InterLoadTimer = 0;
      LoadInterstitialAd();
    }
  }
  if (m_LoadInters) {
    m_LoadInters = false;
    LoadInterstitialAd();
  }
  if (m_LoadReward) {
    m_LoadReward = false;
    LoadRewardedAd();
  }
  // Real time: the spinner that listens sits on the hint panel, which pauses the game.
  m_CheckStateTimer += engine().time().unscaledDeltaTime();
  if (m_CheckStateTimer > 1) {
    m_CheckStateTimer = 0;
    m_State = m_RemoveAds || m_RewardedAdLoad1 == AdLoadState::Loaded ||
              m_RewardedAdLoad2 == AdLoadState::Loaded;
    Raise(SDKEventDispatcher::RewardLoaded, m_State);
  }
}

// Posted events come first, so an outcome they queue can be delivered in the same frame. Outcomes
// and the focus event do not need m_Init, while waits and loads do. During a rewarded wait
// UpdateLoads does not run, so the reload timers stop.
void AdMgr::Update() {
  RunPostedEvents();
  if (DeliverInterstitialOutcome()) return;  // one outcome per frame
  DeliverRewardedOutcome();
  if (m_SendFocusEvent) {
    m_SendFocusEvent = false;
    Raise(SDKEventDispatcher::ApplicationFocus);
  }
  if (!m_Init) return;
  if (m_ShowReawrdAD)
    UpdateRewardWait();
  else
    UpdateLoads();
}

// Only sets a flag, so listeners are called from Update; gaining focus several times before then
// gives one event, and losing it gives none.
void AdMgr::OnApplicationFocus(bool focused) {
  if (focused) m_SendFocusEvent = true;
}

void AdMgr::OnDestroy() {
  // Cleared first, so events that Destroy raises below, and calls still queued, find no owner and
  // do nothing.
  if (m_Box) m_Box->owner = nullptr;
  for (AdSlot* slot : {&m_InterstitialAd, &m_RewardedAd1, &m_RewardedAd2, &m_BannerView})
    DestroySlot(*slot);
  if (AdLoading) engine().Destroy(AdLoading.Get());
}

}  // namespace lumatoy
