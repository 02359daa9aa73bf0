/*
 * Runs the game server session in stages: LoginSever asks the gate over HTTP, LoginCallBack stores
 * its answer, and WebSocketRequest opens the socket and sends the login frame. The socket handlers
 * touch only the shared Link, and Update carries its contents over to the game: log lines, the
 * failure flag and received envelopes. Outgoing messages go at once through Send or wait in a
 * queue that Update empties at a fixed pace. A gate failure leads to OffLineLogin instead of the
 * socket, while a lost socket leads to a timed reconnect.
 */
#include "net/game_web_socket.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/web_request.h"
#include "foundation/global.h"
#include "foundation/sdk_event_dispatcher.h"
#include "foundation/util/util_tools.h"
#include "net/frame_codec.h"
#include "net/game_net_work_http.h"
#include "net/gate_login.h"
#include "net/net_settings.h"
#include "net/proto/cmd_enum.pb.h"
#include "net/proto/firebase.pb.h"
#include "net/proto/login.pb.h"
#include "net/socket_dispatcher.h"

namespace lumatoy {
namespace {

namespace Log = engine::Log;
using SDK::Common::SDKEventDispatcher;

constexpr const char* kNetError = "NetError";

}  // namespace

// Built afresh for adding and for removing, so that both name the same object and method.
Delegate<std::any> GameWebSocket::TokenHandler() {
  return Delegate<std::any>(this, &GameWebSocket::UpdateFirebaseToken);
}

// For the socket handlers, which may run outside the main thread; the lines wait here until
// FlushWorkerLog prints them.
void GameWebSocket::Link::Log(std::string line) {
  std::lock_guard lock(logMutex);
  logLines.push_back(std::move(line));
}

void GameWebSocket::OnAwake() {
  if (Existing() != this) return;
  m_Key = NetSettings::GateKey;
  m_Version = NetSettings::AppVersion;
  if (auto* device = engine().GetSystem<engine::Device>()) m_Terminal = device->deviceModel();
  SDKEventDispatcher::Instance().AddEventListener(SDKEventDispatcher::UpdateFirebaseToken,
                                                  TokenHandler());
}

void GameWebSocket::BeforOnDestroy() {
  SDKEventDispatcher::Instance().RemoveEventListener(SDKEventDispatcher::UpdateFirebaseToken,
                                                     TokenHandler());
}

void GameWebSocket::LoginSever(const std::string& openid) {
  GateRequestFields fields;
  fields.openId = GateLogin::OpenIdOf(openid);
  fields.operatorId = m_OperatorId;
  fields.version = m_Version;
  fields.terminal = m_Terminal;
  fields.terminalType = m_TerminalType;
  fields.channel = m_Channel;
  const std::string base = Global::ServerIP();
  auto* web = engine().GetSystem<engine::WebRequest>();
  if (base.empty() || !web) {
    // Must be set before the call below, which reads it to decide whether the event log goes
    // offline as well.
    m_GateUnreachable = true;
    LoginCallBack(kNetError);  // no server to talk to: the game runs offline
    return;
  }
  GateRequest request = GateLogin::BuildRequest(base, fields, UtilTools::GetTimestamp(true), m_Key);
  Log::Info(request.loggedUrl);
  // The reply may come up to 15 seconds later, when this component may be destroyed; Get then
  // gives null and the reply is dropped.
  engine::Ref<GameWebSocket> self = this;
  engine::WebRequestSpec spec;
  spec.url = request.url;
  spec.connectTimeoutSeconds = 5;
  spec.totalTimeoutSeconds = 15;
  spec.maxResponseBytes = 64 * 1024;
  web->Send(spec, [self](const engine::WebResponse& response) {
    GameWebSocket* session = self.Get();
    if (!session) return;
    // No reply at all: nothing listens at the server address.
    session->m_GateUnreachable = !response.ok() && response.status == 0;
    // An HTTP error such as 500 also ends as kNetError, but its status is not 0, so the event log
    // stays online.
    session->LoginCallBack(response.ok() ? response.text() : kNetError);
  });
}

void GameWebSocket::LoginCallBack(const std::string& message) {
  // A failed request, an unreadable reply and a code other than 200 all take the same offline
  // path.
  std::optional<GateReply> reply =
      message == kNetError ? std::nullopt : GateLogin::ParseReply(message);
  if (!reply || reply->code != 200) {
    // Nothing answers at the server address: the event log, at the same address, is not
    // tried either, so offline play stays quiet.
    if (m_GateUnreachable)
      if (auto* reports = GameNetWorkHttp::Existing()) reports->Offline = true;
    OffLineLogin();
    return;
  }
  Log::Info("code: " + std::to_string(reply->code));
  Log::Info("message: " + reply->message);
  Log::Info("=====================");
  Log::Info("maintainValue: " + std::to_string(reply->maintainValue));
  Log::Info("accountId: " + std::to_string(reply->accountId));
  Log::Info("serverId: " + std::to_string(reply->serverId));
  Log::Info("loginPath: " + reply->loginPath);
  // Stored before WebSocketRequest because LoginFrame and Connect read these fields. They stay for
  // reconnects, which do not ask the gate again.
  m_AccountId = reply->accountId;
  m_ServerId = reply->serverId;
  m_ServerUrl = reply->loginPath;
  m_GateToken = reply->gateToken;
  WebSocketRequest();
}

void GameWebSocket::OffLineLogin() {
  m_Offline = true;
  // Listeners get a null buffer here, so they must not dereference it unchecked.
  SocketDispatcher::Instance().Dispatch("OffLineLogin", nullptr);
}

// Rebuilt for each connection from the stored gate answer, so a reconnect logs in with the same
// account and gate token, and with relogin still 0.
std::vector<uint8_t> GameWebSocket::LoginFrame() const {
  com::proto::Msg_2001 login;
  login.set_accountid(m_AccountId);
  login.set_serverid(m_ServerId);
  com::proto::MClient* client = login.mutable_client();
  client->set_relogin(0);
  client->set_channel(m_Channel);
  client->set_currchannel(m_Channel);
  client->set_version(m_Version);
  client->set_terminal(m_Terminal);
  client->set_terminaltype(m_TerminalType);
  login.set_operatorid(m_OperatorId);
  login.set_loginip(m_LoginIp);
  login.set_gatetoken(m_GateToken);
  return FrameCodec::EncodeMessage(com::proto::LOGIN, login, /*alwaysZip=*/true);
}

void GameWebSocket::WebSocketRequest() {
  m_Reconnect = false;
  // Both marks of an earlier failure are cleared first; a leftover one would make Update start
  // another reconnect while this connection is opening.
  m_Link->failed = false;
  Log::Info("WebSocketRequest1 ");
  auto* client = engine().GetSystem<engine::WebSocketClient>();
  if (!client) {
    Log::Info("连接关闭");
    // With no client there is no handler to report a failure, so the retry is requested here.
    m_Reconnect = true;
    return;
  }
  std::vector<uint8_t> frame = LoginFrame();
  // The handlers hold the Link by shared pointer and never this, so they stay valid if the
  // component is destroyed while the connection winds down.
  std::shared_ptr<Link> link = m_Link;
  engine::WebSocketHandlers handlers;
  // The login frame is copied into the handler in advance, so the handler need not read the
  // component's fields from another thread.
  handlers.onOpen = [link, frame](engine::WebSocketConnection& connection) {
    link->Log("WebSockett Connect success");
    link->Log("发送长度: " + std::to_string(frame.size()));
    connection.Send(frame, [link](bool sent) {
      if (sent) link->Log("connecting  true");
    });
  };
  handlers.onMessage = [link](std::span<const uint8_t> bytes) {
    try {
      // Decodes here and only queues the envelope; its handlers run later from DispatchOne. A
      // refused frame is logged and answered with false.
      FrameCodec::ReadDataByte(bytes, link->incoming);
      return true;
    } catch (const FrameError& e) {
      link->Log(std::string("received frame refused: ") + e.what());
      return false;
    }
  };
  handlers.onClosed = [link](const std::string& reason) {
    link->Log("连接关闭");
    link->Log("connection ended: " + reason);
    // Only raises the flag; Update picks it up and the reconnect starts from there.
    link->failed = true;
  };
  m_ClientWebSocket = client->Connect(m_ServerUrl, std::move(handlers), m_SocketOptions);
}

bool GameWebSocket::IsConnected() const { return m_ClientWebSocket.IsOpen(); }

void GameWebSocket::Send(int32_t cmd, const google::protobuf::MessageLite& message) {
  // Without an open connection the message is dropped silently. Messages that should wait for one
  // go through SendMessageToQueue.
  if (!IsConnected()) return;
  Log::Info("发送协议: " + std::to_string(cmd));
  m_ClientWebSocket.Send(FrameCodec::EncodeMessage(cmd, message));
}

void GameWebSocket::SendNetWorkMessage(int32_t cmd, const google::protobuf::MessageLite& message) {
  if (GameWebSocket* session = Existing()) session->Send(cmd, message);
}

void GameWebSocket::SendMessageToQueue(
    int32_t cmd, std::shared_ptr<const google::protobuf::MessageLite> message) {
  GameWebSocket* session = Existing();
  if (!session || !message) return;
  Log::Info("m_WebSocketMessageQueque   Enqueue");
  std::lock_guard lock(session->m_QueueMutex);
  // The message is stored by pointer and serialized only when SendQueued takes it, so the caller
  // must not alter it in the meantime.
  session->m_WebSocketMessageQueque.push_back({cmd, std::move(message)});
}

size_t GameWebSocket::PendingQueued() const {
  std::lock_guard lock(m_QueueMutex);
  return m_WebSocketMessageQueque.size();
}

void GameWebSocket::GetServerTime() {
  Log::Info("GetServerTime");
  SendNetWorkMessage(com::proto::SERVER_TIME, com::proto::Msg_1004());
}

void GameWebSocket::UpdateFirebaseToken(std::any p) {
  std::string text;
  // The pointer form of any_cast gives null on a type mismatch instead of throwing. Both string
  // forms are accepted; another type or a null character pointer sends nothing.
  if (const auto* token = std::any_cast<std::string>(&p))
    text = *token;
  else if (const auto* chars = std::any_cast<const char*>(&p); chars && *chars)
    text = *chars;
  else
    return;
  com::proto::Msg_82001 message;
  message.set_os(0);
  message.set_language(0);
  message.set_token(text);
  SendNetWorkMessage(com::proto::FIREBASE_UPDATE, message);
}

void GameWebSocket::Update() {
  if (Existing() != this) return;
  const float dt = engine().time().unscaledDeltaTime();
  FlushWorkerLog();
  // Reads and clears the flag in one atomic step, so a failure raised by another thread at this
  // moment is not lost. It comes before RunTimers, which then starts the wait in this same frame.
  if (m_Link->failed.exchange(false)) m_Reconnect = true;
  SendQueued(dt);
  DispatchOne();
  RunTimers(dt);
}

void GameWebSocket::FlushWorkerLog() {
  std::vector<std::string> lines;
  {
    std::lock_guard lock(m_Link->logMutex);
    // Swapping keeps the lock short: the lines are printed after it is released, so socket
    // handlers do not wait for the logging.
    lines.swap(m_Link->logLines);
  }
  for (const std::string& line : lines) Log::Info(line);
}

void GameWebSocket::SendQueued(float dt) {
  std::lock_guard lock(m_QueueMutex);
  // An empty queue leaves before the countdown, so the delay runs only while something waits.
  if (m_WebSocketMessageQueque.empty()) return;
  m_SendCheckCD -= dt;
  if (m_SendCheckCD >= 0) return;
  m_SendCheckCD = kSendInterval;
  // While disconnected the head stays in the queue and is tried again after another interval.
  if (!IsConnected()) return;
  // A reference into the queue, so the pop must come after the send. The lock is held throughout,
  // so Send must not take m_QueueMutex.
  const WebSocketMessage& head = m_WebSocketMessageQueque.front();
  Send(head.cmdid, *head.message);
  m_WebSocketMessageQueque.pop_front();
}

void GameWebSocket::DispatchOne() {
  // Takes one envelope per frame, so a burst of ten is spread over ten frames.
  std::optional<com::proto::CMsg> envelope = m_Link->incoming.TryPop();
  if (!envelope) return;
  if (envelope->cmd() != com::proto::TIP)
    Log::Info("接收协议ID: " + std::to_string(envelope->cmd()));
  const std::string& body = envelope->body();
  // Lives only for this dispatch; a handler that needs the bytes later must copy them.
  const std::vector<uint8_t> bytes(body.begin(), body.end());
  try {
    SocketDispatcher::Instance().Dispatch(SocketDispatcher::MessageKey(envelope->cmd()), &bytes);
  } catch (const std::exception& e) {
    // A body its handler cannot read ends that dispatch only; the session goes on.
    Log::Warning("message " + std::to_string(envelope->cmd()) + " not handled: " + e.what());
  }
}

void GameWebSocket::RunTimers(float dt) {
  if (m_Reconnect) {
    m_ReconnectTimer += dt;
    if (m_ReconnectTimer > kReconnectInterval) {
      m_ReconnectTimer = 0;
      m_Reconnect = false;
      // May set m_Reconnect again when there is no socket client, which starts another full wait.
      WebSocketRequest();
    }
    // Heartbeat time stands still while a reconnect is pending.
    return;
  }
  m_Timer += dt;
  if (m_Timer > kHeartbeatInterval) {
    m_Timer = 0;
    // The timer restarts even when Send drops the heartbeat for want of a connection.
    Send(com::proto::HEART_BEAT, m_HeartPackage);
  }
}

}  // namespace lumatoy
