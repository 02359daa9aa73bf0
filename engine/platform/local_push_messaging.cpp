/*
 * Supplies a random hex token that stays the same between runs once it is stored. Token looks in
 * memory, then in the file, and only then makes a new one; subscribing calls the handler before
 * returning, while message handlers are dropped.
 */
#include "engine/platform/local_push_messaging.h"

#include <algorithm>
#include <cctype>
#include <random>

#include "engine/core/log.h"
#include "engine/platform/file_system.h"

namespace engine {

LocalPushMessaging::LocalPushMessaging(std::string tokenFile, std::shared_ptr<JsonLineLog> log)
    : m_TokenFile(std::move(tokenFile)), m_Log(std::move(log)) {}

bool LocalPushMessaging::IsToken(const std::string& text) {
  // The cast matters because isxdigit is undefined for negative char values.
  return text.size() == kTokenLength && std::all_of(text.begin(), text.end(), [](char c) {
           return std::isxdigit(static_cast<unsigned char>(c));
         });
}

const std::string& LocalPushMessaging::Token() {
  if (!m_Token.empty()) return m_Token;
  // A file above 4096 bytes counts as unreadable, so it is replaced without the warning below.
  auto stored = FileSystem::ReadText(m_TokenFile, 4096);
  if (stored.ok()) {
    std::string text = stored.value;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (IsToken(text)) return m_Token = text;
    Log::Warning("push: " + m_TokenFile + " holds no token; a new one is made");
  }
  std::random_device random;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string token;
  // 64 digits of 4 bits each make 256 bits.
  for (size_t i = 0; i < kTokenLength; ++i) token += kHex[random() % 16];
  FileStatus written = FileSystem::WriteAtomic(m_TokenFile, token + "\n");
  // A failed write still leaves a token usable for this run.
  if (!written.ok())
    Log::Error("push: the token cannot be kept in " + m_TokenFile + ": " + written.error);
  return m_Token = token;
}

void LocalPushMessaging::SubscribeTokenReceived(
    std::function<void(const std::string& token)> handler) {
  if (!handler) return;
  const std::string& token = Token();
  if (m_Log) m_Log->Write("push", "token_delivered");
  handler(token);
}

void LocalPushMessaging::SubscribeMessageReceived(std::function<void(const std::string& sender)>) {}

}  // namespace engine
