#pragma once
// Push messaging on a machine without a push service: one registration token per installation,
// made once and kept in a file of the data folder, delivered to every subscriber. The token
// itself is never logged. No messages arrive.

#include <memory>
#include <string>

#include "engine/platform/local_event_log.h"
#include "engine/platform/push_messaging.h"

namespace engine {

class LocalPushMessaging : public PushMessaging {
 public:
  /// `tokenFile` keeps the token; `log` records its deliveries (may be null).
  LocalPushMessaging(std::string tokenFile, std::shared_ptr<JsonLineLog> log);

  void SubscribeTokenReceived(std::function<void(const std::string& token)> handler) override;
  void SubscribeMessageReceived(std::function<void(const std::string& sender)> handler) override;

  /// The installation's token: read from the file, or made and stored when the file is missing
  /// or does not hold a token.
  const std::string& Token();
  static bool IsToken(const std::string& text);
  static constexpr size_t kTokenLength = 64;

 private:
  std::string m_TokenFile;
  std::shared_ptr<JsonLineLog> m_Log;
  std::string m_Token;
};

}  // namespace engine
