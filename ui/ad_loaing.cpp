/*
 * Shows or hides a spinner object according to whether a rewarded advertisement is ready. Awake
 * subscribes to the event, Start sets the first state, and later events change it through
 * RewardLoaded. OnDestroy takes the subscription back, so the dispatcher keeps no delegate to a
 * destroyed component.
 */
#include "ui/ad_loaing.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "foundation/sdk_event_dispatcher.h"
#include "sdk/sdk_mgr.h"

namespace lumatoy {
namespace {
using SDK::Common::SDKEventDispatcher;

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

// An advertisement may have loaded before Awake subscribed, and that event is missed, so the first
// state is asked for directly.
void ADLoaing::Start() { SetSpinner(!SDKMgr::RewardAdLoaded()); }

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
  // Keeps the angle small without a visible jump: -358 less 4.5 (one frame at 60 per second) is
  // -362.5, which becomes -2.5.
  if (euler.z <= -360) euler.z += 360;
  t.SetLocalEulerAngles(euler);
}

}  // namespace lumatoy
