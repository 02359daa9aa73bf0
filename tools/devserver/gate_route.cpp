// The gate login: checks the signed token and that its timestamp is recent, then answers with
// the account, a gate token and the WebSocket address.
#include <openssl/crypto.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "net/gate_login.h"
#include "tools/devserver/routes.h"

namespace lumatoy::devserver {
namespace {

HttpReply JsonReply(int status, const nlohmann::json& body) {
  return {status, "application/json", body.dump()};
}

// The status goes out twice, as the HTTP status and as "code" in the JSON. GateLoginRoute sends
// its refusals through here, which keeps gateRefusals complete.
HttpReply Refuse(ServerState& state, int status, const std::string& why) {
  ++state.counters.gateRefusals;
  engine::Log::Info("gate: login refused: " + why);
  return JsonReply(status, {{"code", status}, {"message", why}});
}

// CRYPTO_memcmp takes the same time wherever the texts differ, so timing does not tell how much of
// a signature matched. The sizes are compared first because it reads a.size() bytes from both.
bool SameText(const std::string& a, const std::string& b) {
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

/// Forgets used tokens whose timestamp can no longer pass the clock check.
void ForgetOldTokens(ServerState& state, int64_t nowMs) {
  auto& used = state.usedLoginTokens;
  // With the default skew of 300000 ms an entry goes once its timestamp is more than 600000 ms
  // old, while the clock check already refuses it beyond 300000. Entries stand in the order they
  // were accepted, so the loop stops at the first one still to be kept.
  while (!used.empty() && used.front().first < nowMs - 2 * state.config.maxClockSkewMs) {
    // The set entry goes first, since its key is read from the front of the deque.
    state.usedLoginTokenSet.erase(used.front().second);
    used.pop_front();
  }
}

std::string OwnGamePath(const HttpRequest& request) {
  std::string host = request.localAddress.find(':') != std::string::npos
                         ? "[" + request.localAddress + "]"
                         : request.localAddress;
  return "ws://" + host + ":" + std::to_string(request.localPort) + kGamePath;
}

}  // namespace

HttpReply GateLoginRoute(const HttpRequest& request, const Target& target, ServerState& state) {
  const std::string *openId = Param(target, "openId"), *token = Param(target, "token"),
                    *channelText = Param(target, "channel");
  int64_t channel = 0;
  if (!openId || openId->empty() || !token || !channelText || !ParseInteger(*channelText, channel))
    return Refuse(state, 400, "openId, channel and token are required");
  std::optional<GateToken> parsed = GateLogin::ParseToken(*token);
  // The signature covers the open id inside the token, while the player is looked up by the
  // parameter; this check ties the two together.
  if (!parsed || parsed->openId != *openId)
    return Refuse(state, 403, "the token does not match the open id");
  const int64_t now = ServerState::NowMs();
  // The limit holds in both directions, so a timestamp too far in the future is refused as well.
  if (std::llabs(now - parsed->timestamp) > state.config.maxClockSkewMs)
    return Refuse(state, 403, "the token's timestamp is not recent");
  if (!SameText(parsed->signature,
                GateLogin::Signature(parsed->openId, parsed->timestamp, state.config.gateKey)))
    return Refuse(state, 403, "bad signature");
  ForgetOldTokens(state, now);
  // A token is marked as used only after its signature has passed, so forged ones never enter the
  // two lists.
  const std::string tokenHash = ServerState::Sha256Hex(*token);
  if (!state.usedLoginTokenSet.insert(tokenHash).second)
    return Refuse(state, 403, "the token was used before");
  // The set answers the lookup and the deque gives the order for forgetting; both must receive the
  // same hash.
  state.usedLoginTokens.emplace_back(parsed->timestamp, tokenHash);

  PlayerRow player = state.store->FindOrCreatePlayer(*openId, int32_t(channel), now);
  std::string gateToken = ServerState::NewToken();
  // OnLogin checks this entry and does not remove it, so the client can reconnect with the same
  // gate token.
  state.gateTokens[gateToken] = player.id;
  ++state.counters.gateLogins;
  const std::string* terminal = Param(target, "terminal");
  engine::Log::Info("gate: account " + std::to_string(player.id) + " logged in from " +
                    (terminal ? *terminal : ""));
  std::string loginPath =
      state.config.loginPath.empty() ? OwnGamePath(request) : state.config.loginPath;
  return JsonReply(200, {{"code", 200},
                         {"message", "ok"},
                         {"data",
                          {{"maintainValue", 0},
                           {"accountId", player.id},
                           {"gateToken", gateToken},
                           {"serverId", state.config.serverId},
                           {"loginPath", loginPath}}}});
}

}  // namespace lumatoy::devserver
