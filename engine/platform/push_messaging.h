#pragma once
// Push messaging: the installation's registration token and incoming messages. Both handlers
// may be called from any thread.

#include <functional>
#include <string>

#include "engine/core/engine_system.h"

namespace engine {

class PushMessaging : public EngineSystem {
 public:
  /// Called with the registration token at once when one is known, and whenever it changes.
  virtual void SubscribeTokenReceived(std::function<void(const std::string& token)> handler) = 0;
  /// Called with the sender of every incoming message.
  virtual void SubscribeMessageReceived(std::function<void(const std::string& sender)> handler) = 0;
};

}  // namespace engine
