/*
 * Keeps one manager object alive across scenes and routes the game's static calls to the services
 * behind it. Awake claims the shared reference and reads the settings; InitSDK then hands them to
 * the advertising manager, so they have to be in place by that call. Advertising calls go through
 * Ads, which creates nothing, and without a manager they do nothing or answer NotInit, false or
 * -1000. Store, sharing and browser calls need no manager and go straight to their helpers.
 */
#include "sdk/sdk_mgr.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/file_system.h"
#include "engine/platform/paths.h"
#include "foundation/component_instance.h"
#include "foundation/prefs_keys.h"
#include "foundation/prefs_util.h"
#include "foundation/sdk_event_dispatcher.h"
#include "sdk/ad_mgr.h"
#include "sdk/app_config.h"
#include "sdk/fire_base_mgr.h"
#include "sdk/log_tag.h"
#include "sdk/sdk_config.h"
#include "sdk/sdk_tools.h"
#include "sdk/system_browser.h"

namespace lumatoy {

namespace {
using SDK::Common::SDKEventDispatcher;
engine::Ref<SDKMgr> s_SDKMgr;

const char* TrueFalse(bool value) { return value ? "True" : "False"; }
}  // namespace

SDKMgr* SDKMgr::Instance() { return detail::FindOrCreate(s_SDKMgr); }

// The reference is static and may date from an earlier engine, so it is checked before it is
// handed out.
SDKMgr* SDKMgr::Existing() { return detail::HeldInCurrent(s_SDKMgr) ? s_SDKMgr.Get() : nullptr; }

void SDKMgr::Awake() {
  if (detail::HeldInCurrent(s_SDKMgr) && s_SDKMgr.Get() != this) {
    engine().Destroy(&gameObject());  // one manager per run
    return;
  }
  s_SDKMgr = this;
  gameObject().SetName(kObjectName);
  engine().DontDestroyOnLoad(&gameObject());
  ReadConfig();
  SDKEventDispatcher::Instance().AddEventListener(SDKEventDispatcher::AdShow,
                                                  Delegate<std::any>(this, &SDKMgr::AdShow));
  m_Registered = true;
}

void SDKMgr::OnDestroy() {
  // A duplicate that Awake turned away never registered, so it has no listener to remove.
  if (!m_Registered) return;
  SDKEventDispatcher::Instance().RemoveEventListener(SDKEventDispatcher::AdShow,
                                                     Delegate<std::any>(this, &SDKMgr::AdShow));
  m_Registered = false;
}

void SDKMgr::AdShow(std::any) {}

// Settings are applied only after the whole file has parsed, so a bad file changes none of them. A
// key missing from a good file does overwrite its field: without AdLoadCD, m_AdLoadCD goes from 60
// to 0.
void SDKMgr::ReadConfig() {
  auto* paths = engine().GetSystem<engine::Paths>();
  if (!paths) return;
  auto file = engine::FileSystem::ReadText(paths->contentDir() + "/" + AppConfig::kFileName);
  if (!file.ok()) {
    engine::Log::Warning(std::string(AppConfig::kFileName) + " cannot be read (" + file.error +
                         "): the initial platform settings stay");
    return;
  }
  std::string error;
  std::optional<AppConfig> config = AppConfig::Parse(file.value, error);
  if (!config) {
    engine::Log::Error(std::string(AppConfig::kFileName) + " is not usable (" + error +
                       "): the initial platform settings stay");
    return;
  }
  SDKConfig::IsTest = config->IsTestAd;
  m_TestDevice = config->TestDevice;
  isShowBanner = config->IsShowBanner;
  IsMultipleRewardAd = config->IsMultipleRewardAd;
  // Written before LogEnable is applied, so the earlier state of the switch, initially on, decides
  // whether this line appears.
  LogTag::Log(
      std::string(config->IsTestAd ? "test adid   testdevice " : "release adid   testdevice ") +
      TrueFalse(config->TestDevice));
  m_AdLoadCD = config->AdLoadCD;
  // LogTag writes through the general info log, so both switches are set together. The line that
  // follows them can therefore only appear as "LogEnable: True".
  LogTag::logEnabled = config->LogEnable;
  engine::Log::SetInfoEnabled(config->LogEnable);
  LogTag::Log(std::string("LogEnable: ") + TrueFalse(config->LogEnable));
  // This event and the next are raised only for true; a false value sends nothing to the
  // listeners.
  if (config->ShowGM) SDKEventDispatcher::Instance().Dispatch(SDKEventDispatcher::GMEnable);
  if (config->LogEnable)
    SDKEventDispatcher::Instance().Dispatch(SDKEventDispatcher::LOG_Enable, true);
}

bool SDKMgr::AgreePrivacy() {
  // Any stored value other than 1 counts as not agreed.
  return PrefsUtil::GetInt(PrefsKeys::SDK_AgreePrivacy, PrefsKeys::SDK_AgreePrivacyDefault) == 1;
}

void SDKMgr::SetAgreePrivacy(bool agree) {
  if (agree) PrefsUtil::SetInt(PrefsKeys::SDK_AgreePrivacy, 1);
}

void SDKMgr::InitSDK(bool isRemoveAds, std::vector<std::string> bannerArgs) {
  // The social SDK is only started to log its outcome; no desktop or test build carries one.
  engine::Log::Info("fb not inited");
  LogTag::Log("InitSDK");
  SDKMgr* mgr = Instance();
  mgr->gameObject().SetName(kObjectName);
  LogTag::Log("SDK");
  engine::GameObject& object = mgr->gameObject();
  // Each component is looked up before it is added, so a second InitSDK reuses the existing ones
  // instead of adding duplicates. FireBaseMgr::Init returns early once it is ready.
  mgr->m_FireBaseMgr = object.GetComponent<FireBaseMgr>();
  if (!mgr->m_FireBaseMgr) mgr->m_FireBaseMgr = object.AddComponent<FireBaseMgr>();
  mgr->m_FireBaseMgr->Init();
  mgr->m_AdMgr = object.GetComponent<AdMgr>();
  if (!mgr->m_AdMgr) mgr->m_AdMgr = object.AddComponent<AdMgr>();
  mgr->m_AdMgr->Init(isRemoveAds, mgr->m_RewardTimeOut, mgr->m_AdFirstLoadCD, mgr->m_AdLoadCD,
                     mgr->m_TestDevice, mgr->IsMultipleRewardAd, mgr->isShowBanner,
                     std::move(bannerArgs));
}

AdMgr* SDKMgr::Ads() {
  // Existing and not Instance, so a mere question about advertisements does not create a manager
  // and read the configuration.
  SDKMgr* mgr = Existing();
  if (!mgr) return nullptr;
  // A component read through a plain pointer: look it up again so a destroyed one reads as none.
  return mgr->gameObject().GetComponent<AdMgr>();
}

void SDKMgr::ShowBannerAd() {
  if (AdMgr* ads = Ads()) ads->ShowBannerAd();
}

void SDKMgr::CloseBannerAd() {
  if (AdMgr* ads = Ads()) ads->CloseBannerAd();
}

void SDKMgr::ShowInterstitialAd(ADInterstitialCallBack callBack) {
  // The callback is moved only on the path that returns, so it is still intact for the NotInit
  // answer below.
  if (AdMgr* ads = Ads()) return ads->ShowInterstitialAd_SendEvent(std::move(callBack));
  if (callBack) callBack(InterstitialAdCallBack::NotInit);
}

void SDKMgr::ShowRewardedAd(ADRewardedCallBack callBack, bool isSaveTime) {
  if (AdMgr* ads = Ads()) return ads->ShowRewardedAd(std::move(callBack), isSaveTime);
  if (callBack) callBack(RewardAdCallBack::NotInit, false);
}

bool SDKMgr::RewardAdLoaded() {
  AdMgr* ads = Ads();
  return ads && ads->RewardedAdLoaded();
}

bool SDKMgr::BannerAdLoaded() {
  AdMgr* ads = Ads();
  return ads && ads->BannerLoaded();
}

bool SDKMgr::InterstitialAdLoaded() {
  AdMgr* ads = Ads();
  return ads && ads->InterstitialAdLoaded();
}

float SDKMgr::LastCloseAdTime() {
  AdMgr* ads = Ads();
  // The fallback lies far in the past, so a wait counted from the last close is already over: at
  // game time 5 it gives 1005 seconds elapsed.
  return ads ? ads->LastCloseAdTime() : -1000;
}

float SDKMgr::LastClosedInterstitialAdTime() {
  AdMgr* ads = Ads();
  return ads ? ads->LastClosedInterstitialAdTime() : -1000;
}

float SDKMgr::LastClosedRewardedAdTime() {
  AdMgr* ads = Ads();
  return ads ? ads->LastClosedRewardedAdTime() : -1000;
}

void SDKMgr::RemoveAds() {
  if (AdMgr* ads = Ads()) ads->RmoveAds();
}

void SDKMgr::ShowTestAdInspector() {
  // Asks the engine for the ad network directly, so the inspector does not depend on InitSDK. An
  // empty error means a normal close and is not logged.
  engine::Engine* current = engine::Engine::Current();
  auto* network = current ? current->GetSystem<engine::AdNetwork>() : nullptr;
  if (!network) return LogTag::Log("no ad network: no inspector");
  network->OpenInspector([](const std::string& error) {
    if (!error.empty()) LogTag::Log("ad inspector closed: " + error);
  });
}

std::string SDKMgr::GetRemoteConfigGetValue(const std::string& key,
                                            const std::string& defaultValue) {
  return FireBaseMgr::RemoteConfigGetValue(key, defaultValue);
}

void SDKMgr::StartUpGame(const std::function<void()>& startUp) {
  // On the iOS path startUp is dropped, not kept for later, so the caller has to have the step
  // released another way, such as the continuation of PrivacyPanel::ShowUntilAgreed.
  if (s_IsIOS || !startUp) return;
  startUp();
}

void SDKMgr::RateGame() { SdkTools::OpenChanel(SDKConfig::PackageName); }
void SDKMgr::OpenChanel(const std::string& packageName) { SdkTools::OpenChanel(packageName); }
void SDKMgr::ShareOther(const std::string& desc) {
  SdkTools::ShareOther(desc, SDKConfig::PackageName);
}
void SDKMgr::SDKSendMessage(const std::string& message) { SdkTools::SendMessage(message); }
void SDKMgr::ShowTost(const std::string& message) { SdkTools::ShowTost(message); }
void SDKMgr::Vibrator(int time) { SdkTools::Vibrator(time); }

// The addresses are read from SDKConfig at each call, so a changed one is used the next time.
bool SDKMgr::ShowPrivacy() { return SystemBrowser::OpenUrl(SDKConfig::Url_Privacy); }
bool SDKMgr::ShowTermsOfService() { return SystemBrowser::OpenUrl(SDKConfig::Url_TermsOfService); }
bool SDKMgr::OpenFaceBook() { return SystemBrowser::OpenUrl(SDKConfig::Url_FaceBook); }

}  // namespace lumatoy
