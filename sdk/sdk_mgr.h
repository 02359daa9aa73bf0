#pragma once
// The game's single entry to the platform services. It reads "appconfig.json" when it is
// created, starts analytics with push messaging and then advertising when start-up calls
// InitSDK, and offers the class-wide operations through which the game shows advertisements,
// opens the store page, shares, shows a toast, vibrates and opens the privacy documents. It
// also holds the player's agreement to the privacy terms.
//
// Asked for an advertisement before InitSDK made the advertising manager, it reports NotInit
// to the caller at once, so no caller waits for an answer that can never come.
#include <any>
#include <functional>
#include <string>
#include <vector>
#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

#include "engine/core/component.h"
#include "sdk/ad_callbacks.h"

namespace lumatoy {

class AdMgr;
class FireBaseMgr;

class SDKMgr : public engine::Component {
  LUMATOY_COMPONENT(SDKMgr)

 public:
  static constexpr const char* kObjectName = "SDKMgr";

  /// The manager: the existing one, one found among the live objects, or a new object "SDKMgr".
  static SDKMgr* Instance();
  /// The manager if one exists in the current engine, without making one.
  static SDKMgr* Existing();

  static bool AgreePrivacy();
  /// true stores the agreement; false changes nothing (an agreement cannot be withdrawn).
  static void SetAgreePrivacy(bool agree);

  static void InitSDK(bool isRemoveAds, std::vector<std::string> bannerArgs = {});
  static void ShowBannerAd();
  static void CloseBannerAd();
  static void ShowInterstitialAd(ADInterstitialCallBack callBack = {});
  static void ShowRewardedAd(ADRewardedCallBack callBack, bool isSaveTime);
  static bool RewardAdLoaded();
  static bool BannerAdLoaded();
  static bool InterstitialAdLoaded();
  /// Game time of the last close (-1000 before any, and without an advertising manager).
  static float LastCloseAdTime();
  static float LastClosedInterstitialAdTime();
  static float LastClosedRewardedAdTime();
  static void RemoveAds();
  static void ShowTestAdInspector();
  static std::string GetRemoteConfigGetValue(const std::string& key,
                                             const std::string& defaultValue);
  /// Runs `startUp` at once, except on iOS, where the privacy agreement releases it instead.
  static void StartUpGame(const std::function<void()>& startUp);
  static void RateGame();
  static void OpenChanel(const std::string& packageName);
  static void ShareOther(const std::string& desc);
  static void SDKSendMessage(const std::string& message);
  static void ShowTost(const std::string& message);
  static void Vibrator(int time);
  /// Opens SDKConfig::Url_Privacy; false (logged) when the address is refused or no browser starts.
  static bool ShowPrivacy();
  /// Opens SDKConfig::Url_TermsOfService, as ShowPrivacy.
  static bool ShowTermsOfService();
  static bool OpenFaceBook();

  /// Whether this build runs the iOS path (the privacy gate holds the content step there).
#if defined(__APPLE__) && defined(TARGET_OS_IOS) && TARGET_OS_IOS
  inline static bool s_IsIOS = true;
#else
  inline static bool s_IsIOS = false;
#endif

  void Awake() override;
  void OnDestroy() override;

  int m_RewardTimeOut = 5;
  int m_AdFirstLoadCD = 10;
  int m_AdLoadCD = 60;
  AdMgr* m_AdMgr = nullptr;
  FireBaseMgr* m_FireBaseMgr = nullptr;
  bool isShowBanner = false;
  bool m_TestDevice = false;
  bool IsMultipleRewardAd = false;

 private:
  static AdMgr* Ads();
  void ReadConfig();
  void AdShow(std::any shown);
  bool m_Registered = false;
};

}  // namespace lumatoy
