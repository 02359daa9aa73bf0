/*
 * Brings analytics and push messaging up in two steps and feeds them from the main loop. Init asks
 * the service for its state, and the answer switches collection on and subscribes to push. Until
 * then Event only queues names; afterwards it logs directly while Update drains the queue, so a
 * new event can overtake queued ones.
 */
#include "sdk/fire_base_mgr.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/analytics_sink.h"
#include "engine/platform/push_messaging.h"
#include "foundation/sdk_event_dispatcher.h"
#include "sdk/log_tag.h"

namespace lumatoy {

void FireBaseMgr::Init() {
  if (m_FirebaseInitialized) return;
  auto* analytics = engine().GetSystem<engine::AnalyticsSink>();
  if (!analytics)
    return LogTag::Log("Could not resolve all analytics dependencies: no analytics service");
  engine::Ref<FireBaseMgr> self(this);
  // The answer may come after this component is gone, so the handler tests its reference before
  // using it.
  analytics->CheckDependencies([self](const std::string& status) {
    if (self) self->OnDependencies(status);
  });
}

void FireBaseMgr::OnDependencies(const std::string& status) {
  if (m_FirebaseInitialized) return;
  if (status != engine::AnalyticsSink::kAvailable)
    return LogTag::Log("Could not resolve all analytics dependencies: " + status);
  LogTag::Log("analytics dependencies: " + status);
  auto* analytics = engine().GetSystem<engine::AnalyticsSink>();
  analytics->EnableCollection();
  analytics->SetSessionTimeoutSeconds(kSessionTimeoutSeconds);
  auto* push = engine().GetSystem<engine::PushMessaging>();
  if (push && !m_Subscribed) {
    m_Subscribed = true;
    std::shared_ptr<TokenBox> box = m_NewTokens;
    // The handler captures the box and not this component, so a late token on another thread still
    // has valid storage.
    push->SubscribeTokenReceived([box](const std::string& token) {
      std::lock_guard lock(box->lock);
      box->tokens.push_back(token);
    });
    push->SubscribeMessageReceived([](const std::string& sender) {
      engine::Log::Info("Received a new message from: " + sender);
    });
  }
  // Set last, so Update and Event use the service only once collection is on.
  m_FirebaseInitialized = true;
}

void FireBaseMgr::Event(const std::string& arg) {
  if (m_FirebaseInitialized) {
    if (auto* analytics = engine().GetSystem<engine::AnalyticsSink>()) analytics->LogEvent(arg);
    return;
  }
  m_EventQueue.push_back(arg);
}

std::string FireBaseMgr::RemoteConfigGetValue(const std::string&, const std::string& defaultValue) {
  return defaultValue;
}

void FireBaseMgr::PublishTokens() {
  std::deque<std::string> tokens;
  {
    // Only the swap is done under the lock; listeners run afterwards and cannot hold up the thread
    // that delivers tokens.
    std::lock_guard lock(m_NewTokens->lock);
    tokens.swap(m_NewTokens->tokens);
  }
  for (const std::string& token : tokens) {
    m_Token = token;
    LogTag::Log("Received Registration Token");
    SDK::Common::SDKEventDispatcher::Instance().Dispatch(
        SDK::Common::SDKEventDispatcher::UpdateFirebaseToken, token);
  }
}

void FireBaseMgr::Update() {
  if (!m_FirebaseInitialized) return;
  PublishTokens();
  m_Timer -= engine().time().deltaTime();
  if (m_Timer >= 0) return;
  // The timer restarts at 0.5 without carrying the overshoot: with 0.2 s frames it reads 0.3, 0.1,
  // -0.1, so a name goes out every 0.6 s.
  m_Timer = kEventInterval;
  if (m_EventQueue.empty()) return;
  std::string name = m_EventQueue.front();
  m_EventQueue.pop_front();
  if (auto* analytics = engine().GetSystem<engine::AnalyticsSink>()) analytics->LogEvent(name);
}

}  // namespace lumatoy
