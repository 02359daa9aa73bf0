/*
 * Turns game events into query strings and sends them through NetGet, where Offline is the switch
 * that stops every request. The identity fields start with defaults and are filled by handlers
 * registered with SocketDispatcher, so the socket login feeds the HTTP reports. A report sent
 * before that login still goes out, with the defaults in it.
 */
#include "net/game_net_work_http.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/web_request.h"
#include "foundation/global.h"
#include "net/game_web_socket.h"
#include "net/proto/cmd_enum.pb.h"
#include "net/proto/login.pb.h"
#include "net/protobuf_helper.h"

namespace lumatoy {
namespace {

namespace Log = engine::Log;
using engine::WebRequest;
using Handler = SocketDispatcher::Handler;

// Shared by the query builders and WithoutToken, so the text searched for is the text that was put
// in.
constexpr const char* kTokenKey = "&token=";

// Escaping keeps an & or = inside a value from starting another parameter; numbers from N need
// none.
std::string E(const std::string& value) { return WebRequest::EscapeQueryValue(value); }
std::string N(int64_t value) { return std::to_string(value); }

/// The address with the value of its token parameter left out (the parameter is always last).
std::string WithoutToken(const std::string& url) {
  // Cuts just after the key: "?cmd=x&token=abc" is logged as "?cmd=x&token=". Whatever follows the
  // token is lost from the log line too.
  size_t at = url.find(kTokenKey);
  return at == std::string::npos ? url : url.substr(0, at + std::string(kTokenKey).size());
}

}  // namespace

void GameNetWorkHttp::OnAwake() {
  // A second instance stops here unregistered, so each message is handled once; its later
  // Register(false) does nothing.
  if (Existing() != this) return;
  ServerIP = Global::ServerIP();
  // With no server address there is nothing to report to.
  if (ServerIP.empty() || !engine().GetSystem<WebRequest>()) Offline = true;
  Register(true);
}

void GameNetWorkHttp::BeforOnDestroy() { Register(false); }

void GameNetWorkHttp::Register(bool add) {
  // Makes repeated calls harmless: handlers are added once, and removed only if they were added.
  if (m_Registered == add) return;
  m_Registered = add;
  SocketDispatcher& hub = SocketDispatcher::Instance();
  const std::pair<std::string, Handler> handlers[] = {
      {SocketDispatcher::MessageKey(com::proto::TIP),
       Handler(this, &GameNetWorkHttp::On1001Message)},
      {SocketDispatcher::MessageKey(com::proto::LOGIN_SUCCESS),
       Handler(this, &GameNetWorkHttp::OnLogin2002Message)},
      {SocketDispatcher::MessageKey(com::proto::PLAYER_LOG_TOKEN),
       Handler(this, &GameNetWorkHttp::OnLogin3004Message)},
      {"OffLineLogin", Handler(this, &GameNetWorkHttp::OnOffLineLogin)},
  };
  // Adding and removing walk the same table, so a new entry in it is covered both ways.
  for (const auto& [key, handler] : handlers) {
    if (add)
      hub.AddEventListener(key, handler);
    else
      hub.RemoveEventListener(key, handler);
  }
}

void GameNetWorkHttp::NetGet(const std::string& url, Callback callBack) {
  // Looked up at each call because Offline can change after the start: GameWebSocket sets it when
  // the gate is unreachable.
  auto* web = Offline ? nullptr : engine().GetSystem<WebRequest>();
  if (!web) {
    if (callBack) callBack(NetError);
    return;
  }
  // The lambda owns copies of the address and the callback and does not capture this, so it can
  // run after the caller's string or this component is gone.
  web->Get(url, [url, callBack = std::move(callBack)](const engine::WebResponse& response) {
    if (!response.ok()) {
      Log::Warning("<color=red>" + WithoutToken(url) + "</color>");
      Log::Warning("<color=red>" + response.error + "</color>");
      if (callBack) callBack(NetError);
      return;
    }
    if (callBack) callBack(response.text());
  });
}

void GameNetWorkHttp::Report(const std::string& query, ReplyLog replyLog) {
  Callback logReply;
  // Silent leaves the callback empty, which NetGet tests before calling. Warnings about a failed
  // request are logged in both cases.
  if (replyLog == ReplyLog::Logged) logReply = [](const std::string& reply) { Log::Info(reply); };
  NetGet(ServerIP + query, std::move(logReply));
}

// The token must stay last, since WithoutToken cuts from there to the end. Callers put their own
// values in front of this part.
std::string GameNetWorkHttp::Identity() const {
  return "&serverId=" + N(serverId) + "&openId=" + E(openId) + "&playerId=" + N(playerId) +
         "&operatorId=" + N(operatorId) + "&regTime=" + N(regTime) +
         "&isInternal=" + N(isInternal) + "&channel=" + N(channel) + kTokenKey + E(token);
}

void GameNetWorkHttp::SendEventLoadGame(int32_t loadType) {
  Log::Info("LoadGame:" + N(loadType));
  GameNetWorkHttp* client = Instance();
  client->Report("?cmd=addLoading&type=" + N(loadType) + "&channel=" + N(client->channel),
                 ReplyLog::Logged);
}

void GameNetWorkHttp::SendEventPointRecord(int32_t id) {
  GameNetWorkHttp* client = Instance();
  client->Report("?cmd=addPointRecord&id=" + N(id) + client->Identity(), ReplyLog::Silent);
}

void GameNetWorkHttp::SendEventLevels(int32_t id, int32_t type, int32_t count) {
  // Called before the request, so the observer hears of level events even when offline.
  if (s_LevelsObserver) s_LevelsObserver(id, type, count);
  GameNetWorkHttp* client = Instance();
  client->Report("?cmd=addLevels&id=" + N(id) + "&type=" + N(type) + "&channel=" +
                     N(client->channel) + "&count=" + N(count) + kTokenKey + E(client->token),
                 ReplyLog::Logged);
}

void GameNetWorkHttp::SendEventADRecord(int32_t id, int32_t type) {
  GameNetWorkHttp* client = Instance();
  client->Report("?cmd=addAdRecord&id=" + N(id) + "&type=" + N(type) + client->Identity(),
                 ReplyLog::Logged);
}

void GameNetWorkHttp::SendMessage3002(int32_t level) {
  // The update carries the whole stored player with only the level changed; before a login that
  // record would hold nothing but defaults.
  if (!m_HasPlayer) return;
  m_MPlayer.set_level(level);
  Log::Info("SendMessage3002 level: " + N(level));
  com::proto::Msg_3002 update;
  *update.mutable_player() = m_MPlayer;
  GameWebSocket::SendNetWorkMessage(com::proto::PLAYER_UPDATE, update);
}

void GameNetWorkHttp::On1001Message(SocketDispatcher::Buffer) {}

void GameNetWorkHttp::OnLogin2002Message(SocketDispatcher::Buffer buffer) {
  Log::Info("玩家登入成功");
  // A null buffer is passed on as zero bytes instead of being dereferenced.
  auto reply =
      ProtobufHelper::FromBytes<com::proto::Msg_2002_>(buffer ? *buffer : std::vector<uint8_t>{});
  const com::proto::MPlayer& player = reply.logindata().player();
  channel = player.channel();
  serverId = player.serverid();
  openId = player.openid();
  playerId = player.id();
  regTime = player.createtime();
  isInternal = player.isinternal();
  // Only the first login fills m_MPlayer. A login after a reconnect refreshes the fields above but
  // keeps the level stored here by SendMessage3002.
  if (!m_HasPlayer) {
    m_MPlayer = player;
    m_HasPlayer = true;
  }
}

void GameNetWorkHttp::OnLogin3004Message(SocketDispatcher::Buffer buffer) {
  auto reply =
      ProtobufHelper::FromBytes<com::proto::Msg_3004_>(buffer ? *buffer : std::vector<uint8_t>{});
  token = reply.logtoken();
  Log::Info("event-log token received");
  // The first token ends the listening. If the body cannot be read, the exception leaves before
  // this line and the handler stays for another message.
  SocketDispatcher::Instance().RemoveEventListener(
      SocketDispatcher::MessageKey(com::proto::PLAYER_LOG_TOKEN),
      Handler(this, &GameNetWorkHttp::OnLogin3004Message));
}

void GameNetWorkHttp::OnOffLineLogin(SocketDispatcher::Buffer) {}

}  // namespace lumatoy
