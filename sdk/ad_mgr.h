#pragma once
// The advertising manager: initialises the ad network, keeps one interstitial and up to two
// rewarded advertisements loaded ahead in their slots, reloads them with cool-downs (game time)
// after failures and showings, pauses the game while the player waits for a rewarded
// advertisement (giving up after a time-out in real time) and hands every outcome to the caller
// on the main thread, one queued outcome per frame. RemoveAds switches the banner and the
// interstitial off; rewarded advertisements stay.
//
// Network events may come from any thread: on the main thread they are handled at once, from
// elsewhere they wait in a locked queue that the next update handles first. Events of an
// advertisement object that has since been replaced are dropped.
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/platform/ad_network.h"
#include "sdk/ad_callbacks.h"

namespace lumatoy {

class AdMgr : public engine::Component {
  LUMATOY_COMPONENT(AdMgr)

 public:
  /// The overlay template shown while the player waits for a rewarded advertisement.
  static constexpr const char* kLoadingFolder = "uiitem/";
  static constexpr const char* kLoadingTemplate = "sdkloading";
  static constexpr const char* kTestDeviceFile = "Test_DeviceIds.txt";

  void Init(bool isRemoveAds, int rewardTimeOut, int adfristLoadCd, int adLoadCd, bool testDevice,
            bool multipleRewardAd, bool isShowBanner, std::vector<std::string> bannerArgs);
  void ShowBannerAd();
  void CloseBannerAd();
  void ShowInterstitialAd_SendEvent(ADInterstitialCallBack callBack);
  void ShowRewardedAd(ADRewardedCallBack callBack, bool isSaveTime);
  void RmoveAds();

  bool InterstitialAdLoaded() const;
  bool RewardedAdLoaded() const;
  bool BannerLoaded() const { return m_BannerLoaded; }
  float LastClosedInterstitialAdTime() const { return m_LastClosedInterstitialAdTime; }
  float LastClosedRewardedAdTime() const { return m_LastClosedRewardedAdTime; }
  float LastCloseAdTime() const { return m_LastCloseAdTime; }

  /// The ad unit index for a new advertisement object: 6 in the draw-line mode, else the
  /// ten-level group of the level, wrapped at the list length.
  static int ChooseAdUnitIndex(bool drawLineMode, int curLevel, int listSize);

  void Update() override;
  void OnApplicationFocus(bool focused) override;
  void OnDestroy() override;

  // State, as the manager keeps it (read by tests and the console).
  bool m_Initing = false;
  bool m_Init = false;
  bool m_RemoveAds = false;
  bool m_MultipleRewardAd = false;
  bool m_IsShowBanner = false;
  bool m_ShowReawrdAD = false;
  bool m_GetReward = false;
  int m_CurIntersAdID = -1;
  int m_CurRewardAdID = -1;
  bool m_LoadInters = false;
  bool m_LoadReward = false;
  AdLoadState m_InterstitialAdLoad = AdLoadState::None;
  AdLoadState m_RewardedAdLoad1 = AdLoadState::None;
  AdLoadState m_RewardedAdLoad2 = AdLoadState::None;
  int m_InterstitialLoadFialTimes = 0;
  int m_RewardedLoadFialTimes = 0;
  float m_FirstInterstitialLoadAdCd = 10, m_FirstRewardLoadAdCd = 10;
  float m_InterstitialLoadAdCd = 60, m_RewardLoadAdCd = 60;
  float m_CurInterstitialAdCd = 10, m_CurRewardAdCd = 10;
  bool m_StartUpInterLoadByCD = false, m_StartUpRewardLoadByCD = false;
  float m_InterLoadTimer = 0, m_RewardLoadTimer = 0;
  float m_RewardAdTimeOut = 5;
  float m_RewardAdTimer = 0;
  float m_TimeScale_BeforeAD = 1;
  std::vector<std::string> InterstitialAdList, RewardedAdList;
  std::vector<std::string> m_BannerArgs;
  std::vector<std::string> m_DeviceIds;
  engine::Ref<engine::GameObject> AdLoading;
  int m_ShowAdIndex = 1;
  bool m_State = true;
  float m_CheckStateTimer = 0;

 private:
  /// One advertisement object with the generation its events carry.
  struct AdSlot {
    std::unique_ptr<engine::AdObject> ad;
    int generation = 0;
  };
  enum class SlotId { Interstitial, Rewarded1, Rewarded2, Banner };

  engine::AdNetwork* Network() const;
  void StartInit();
  void OnInitComplete();
  void ReadTestDevices();
  std::string ChooseUnit(const std::vector<std::string>& list, int& chosen);

  void LoadInterstitialAd();
  void LoadRewardedAd();
  void LoadRewardSlot(int slot);
  void LoadBannerAd();
  void DestroySlot(AdSlot& slot);
  AdSlot& Slot(SlotId id);
  AdLoadState& RewardState(int slot);
  AdSlot& RewardSlot(int slot) { return Slot(slot == 1 ? SlotId::Rewarded1 : SlotId::Rewarded2); }

  /// Events of the object in `id` made at `generation`, run on the main thread.
  engine::AdEvents InterstitialEvents(int generation);
  engine::AdEvents RewardedEvents(int slot, int generation);
  engine::AdEvents BannerEvents(int generation);
  /// Network events: run at once on the main thread, else queued for the next update; dropped
  /// when the object in `id` is no longer the one made at `generation` (0: no object check).
  template <class... Args>
  std::function<void(Args...)> OnMain(SlotId id, int generation,
                                      std::function<void(Args...)> handle);
  void RunPostedEvents();

  void OnRewardClosed(int slot);
  void OnRewardFailedToLoad(int slot, const std::string& error);
  void OnRewardFailedToShow(int slot, const std::string& error);
  void OnInterstitialClosed();
  void OnInterstitialFailedToLoad(const std::string& error);

  bool DeliverInterstitialOutcome();
  void DeliverRewardedOutcome();
  void UpdateRewardWait();
  void UpdateLoads();
  void EndWait();
  void TimeOut();
  void ShowRewardedAd_Native();
  bool ShowRewardSlot(int slot);
  void ShowLoadingOverlay();
  void RestoreTimeScale();
  float Now() const;

  AdSlot m_InterstitialAd, m_RewardedAd1, m_RewardedAd2, m_BannerView;
  int m_NextGeneration = 1;
  bool m_BannerLoaded = false;
  bool m_SendFocusEvent = false;
  float m_LastClosedInterstitialAdTime = -1000, m_LastClosedRewardedAdTime = -1000,
        m_LastCloseAdTime = -1000;
  ADInterstitialCallBack m_ADInterstitialCallBack;
  ADRewardedCallBack m_ADRewardedCallBack;
  std::mutex m_InterstitialQueueLock, m_RewardedQueueLock;
  std::deque<InterstitialAdCallBack> m_ADInterstitialCallBack_Queue;
  std::deque<RewardArg> m_ADRewardedCallBack_Queue;
  /// Shared with the handlers given to the network, so an event that comes after this manager
  /// is gone lands in a box nobody reads instead of in freed memory. `owner` is only touched on
  /// the main thread.
  struct PostBox {
    std::mutex lock;
    std::deque<std::function<void()>> items;
    AdMgr* owner = nullptr;
    std::thread::id mainThread;
  };
  std::shared_ptr<PostBox> m_Box;
};

}  // namespace lumatoy
