#pragma once
// Analytics and push messaging. Switches collection on once the service reports itself ready,
// keeps named events asked for before that in a queue and sends them one per 0.5 s of game time,
// and publishes each push registration token through "UpdateFirebaseToken". Tokens may arrive
// on any thread; they are published from the next update on the main thread, because the event
// hubs are main-thread only. The token value is never logged.
#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/component.h"

namespace lumatoy {

class FireBaseMgr : public engine::Component {
  LUMATOY_COMPONENT(FireBaseMgr)

 public:
  static constexpr int kSessionTimeoutSeconds = 30 * 60;
  static constexpr float kEventInterval = 0.5f;

  void Init();
  /// Logs the event at once when ready, else queues its name.
  void Event(const std::string& arg);
  /// Remote configuration is not used: always `defaultValue`.
  static std::string RemoteConfigGetValue(const std::string& key, const std::string& defaultValue);

  void Update() override;

  bool m_FirebaseInitialized = false;
  float m_Timer = 0;
  std::deque<std::string> m_EventQueue;
  std::string m_Token;

 private:
  void OnDependencies(const std::string& status);
  void PublishTokens();

  /// Shared with the push service's handler, which may run on another thread or after this
  /// component is gone.
  struct TokenBox {
    std::mutex lock;
    std::deque<std::string> tokens;
  };
  std::shared_ptr<TokenBox> m_NewTokens = std::make_shared<TokenBox>();
  bool m_Subscribed = false;
};

}  // namespace lumatoy
