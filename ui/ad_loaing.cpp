#include "ui/ad_loaing.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "foundation/sdk_event_dispatcher.h"
#if __has_include("sdk/sdk_mgr.h")
#include "sdk/sdk_mgr.h"
#define LUMATOY_UI_HAS_SDK_MGR 1
#endif

namespace lumatoy {
namespace {
using SDK::Common::SDKEventDispatcher;

bool RewardAdReady() {
#ifdef LUMATOY_UI_HAS_SDK_MGR
  return SDKMgr::RewardAdLoaded();
#else
  return false;  // no advertising layer: nothing can have loaded
#endif
}
}  // namespace

void ADLoaing::Reflect(engine::FieldVisitor& v) { v.Field("m_LoadingGo", m_LoadingGo); }

void ADLoaing::Awake() {
  SDKEventDispatcher::Instance().AddEventListener(SDKEventDispatcher::RewardLoaded,
                                                  Delegate<std::any>(this, &ADLoaing::RewardLoaded));
  m_Registered = true;
}

void ADLoaing::OnDestroy() {
  if (!m_Registered) return;
  SDKEventDispatcher::Instance().RemoveEventListener(SDKEventDispatcher::RewardLoaded,
                                                     Delegate<std::any>(this, &ADLoaing::RewardLoaded));
  m_Registered = false;
}

void ADLoaing::Start() { SetSpinner(!RewardAdReady()); }

void ADLoaing::RewardLoaded(std::any loaded) {
  const bool* ready = std::any_cast<bool>(&loaded);
  if (!ready) {
    engine::Log::Error("ADLoaing: \"RewardLoaded\" must carry a bool");
    return;
  }
  SetSpinner(!*ready);
}

void ADLoaing::SetSpinner(bool visible) {
  if (m_LoadingGo) m_LoadingGo->SetActive(visible);
}

void ADLoaing::Update() {
  if (!m_LoadingGo || !m_LoadingGo->activeInHierarchy()) return;
  engine::Transform& t = m_LoadingGo->transform();
  engine::Vec3 euler = t.localEulerAngles();
  euler.z -= kTurnSpeed * engine().time().unscaledDeltaTime();
  if (euler.z <= -360) euler.z += 360;
  t.SetLocalEulerAngles(euler);
}

}  // namespace lumatoy
