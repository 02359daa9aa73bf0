#include "sdk/sdk_tools.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/store_share.h"
#include "engine/platform/toast.h"
#include "engine/platform/vibration.h"
#include "sdk/log_tag.h"
#include "sdk/sdk_config.h"
#include "sdk/system_browser.h"

namespace lumatoy {

namespace {

template <class T>
T* Service() {
  engine::Engine* engine = engine::Engine::Current();
  return engine ? engine->GetSystem<T>() : nullptr;
}

}  // namespace

void SdkTools::InitJavaObject() {
  // The services belong to the engine of this run: taken afresh when the engine changed.
  if (s_Inited && s_Engine == engine::Engine::Current()) return;
  s_Inited = true;
  s_Engine = engine::Engine::Current();
}

bool SdkTools::ChecakPacakge(const std::string& pName) {
  InitJavaObject();
  auto* store = Service<engine::StoreShare>();
  if (!store) {
    engine::Log::Info("exception no store service on this platform");
    return false;
  }
  return store->IsAppInstalled(pName);
}

void SdkTools::OpenChanel(const std::string& appName) {
  auto* store = Service<engine::StoreShare>();
  // Without a store service the system's browser shows the store's web page instead.
  if (!store) return void(SystemBrowser::OpenUrl(SDKConfig::StoreWebPage + appName));
  const std::string url = kMarketUrl + appName;
  if (!ChecakPacakge(kStorePackage)) return store->OpenUrl(url);
  store->OpenInStoreApp(kStorePackage, url);
}

std::string SdkTools::ShareText(const std::string& desc, const std::string& appName) {
  return desc + "\n " + SDKConfig::StoreWebPage + appName;
}

void SdkTools::Share(const std::string& text) {
  InitJavaObject();
  auto* store = Service<engine::StoreShare>();
  if (!store) return engine::Log::Error("share: no share service on this platform");
  if (!store->ShareText(s_ProductName, text, kShareTitle))
    engine::Log::Error("share: nothing was shared");
}

void SdkTools::ShareOther(const std::string& desc, const std::string& appName) {
  Share(ShareText(desc, appName));
}

void SdkTools::SendMessage(const std::string& message) { Share(message); }

void SdkTools::ShowTost(const std::string& message) {
  InitJavaObject();
  if (auto* toast = Service<engine::Toast>()) toast->Show(message);
}

void SdkTools::Vibrator(int time) {
  InitJavaObject();
  if (auto* vibration = Service<engine::Vibration>()) vibration->Vibrate(time);
}

void SdkTools::RequestGDRP(bool isTest) {
  InitJavaObject();
  // The consent form belongs to the phone's native helper; other platforms have none, and the
  // game's own privacy panel asks for the agreement there.
  LogTag::Log(std::string("no data-protection consent form on this platform") +
              (isTest ? " (test)" : ""));
}

}  // namespace lumatoy
