#pragma once
// The best-effort session with the game server. A signed gate login over HTTP names the
// WebSocket address, the account and a gate token; the connection then sends the login frame
// first and carries framed messages: a heartbeat every 30 s, queued messages at most one per
// 0.5 s, and whatever other code sends. Received envelopes wait in a locked queue and are
// dispatched on the main thread through SocketDispatcher, one per frame. A lost connection is
// made again every 10 s with the same gate data; a refused gate login leaves the game offline
// for the run. Timers count unscaled time. No token is ever written to the log.

#include <google/protobuf/message_lite.h>

#include <any>
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/web_socket_client.h"
#include "foundation/delegate.h"
#include "foundation/singleton_mono.h"
#include "net/envelope_queue.h"
#include "net/proto/common.pb.h"

namespace lumatoy {

struct GateReply;

/// An entry of the outgoing queue.
struct WebSocketMessage {
  int32_t cmdid = 0;
  std::shared_ptr<const google::protobuf::MessageLite> message;
};

class GameWebSocket : public SingletonMono<GameWebSocket> {
  LUMATOY_COMPONENT(GameWebSocket)

 public:
  static constexpr float kSendInterval = 0.5f;
  static constexpr float kHeartbeatInterval = 30;
  static constexpr float kReconnectInterval = 10;

  /// Starts the gate login for the device identifier `openid`.
  void LoginSever(const std::string& openid);
  /// Sends at once when connected (the framing of FrameCodec); otherwise drops it silently.
  static void SendNetWorkMessage(int32_t cmd, const google::protobuf::MessageLite& message);
  /// Queues the message; queued messages leave in order, one per 0.5 s, while connected.
  static void SendMessageToQueue(int32_t cmd,
                                 std::shared_ptr<const google::protobuf::MessageLite> message);
  static void GetServerTime();
  bool IsConnected() const;
  /// The push token of the SDK event "UpdateFirebaseToken" (a text): sent when connected.
  void UpdateFirebaseToken(std::any p);
  /// The gate reply's text, or "NetError".
  void LoginCallBack(const std::string& message);
  void OffLineLogin();
  /// One connection attempt: connect, send the login frame, receive until it fails.
  void WebSocketRequest();

  void OnAwake() override;
  void BeforOnDestroy() override;
  void Update() override;

  /// Limits of each connection attempt (tests shorten them).
  engine::WebSocketOptions m_SocketOptions;

  float m_SendCheckCD = 0;
  std::string m_Key;
  std::string m_ServerUrl;
  std::string m_GateToken;
  int64_t m_AccountId = 0;
  int32_t m_ServerId = 0;
  std::string m_OperatorId = "1";
  std::string m_Version;
  std::string m_Terminal;
  std::string m_TerminalType = "2";
  std::string m_LoginIp;
  int32_t m_Channel = 2;
  float m_Timer = 0;
  com::proto::Msg_1002 m_HeartPackage;
  bool m_Reconnect = false;
  float m_ReconnectTimer = 0;

  /// Received envelopes not yet dispatched.
  size_t PendingReceived() const { return m_Link->incoming.Size(); }
  size_t PendingQueued() const;
  /// Whether the gate login was refused or failed (the session stays offline).
  bool offline() const { return m_Offline; }

 private:
  /// What the worker thread shares with the main thread.
  struct Link {
    EnvelopeQueue incoming;  // m_CMsgQueque
    std::atomic<bool> failed{false};
    std::mutex logMutex;
    std::vector<std::string> logLines;
    void Log(std::string line);
  };

  Delegate<std::any> TokenHandler();
  void FlushWorkerLog();
  void SendQueued(float dt);
  void DispatchOne();
  void RunTimers(float dt);
  std::vector<uint8_t> LoginFrame() const;
  void Send(int32_t cmd, const google::protobuf::MessageLite& message);

  std::shared_ptr<Link> m_Link = std::make_shared<Link>();
  engine::WebSocketConnection m_ClientWebSocket;
  bool m_Offline = false;
  bool m_GateUnreachable = false;
  mutable std::mutex m_QueueMutex;
  std::deque<WebSocketMessage> m_WebSocketMessageQueque;
};

}  // namespace lumatoy
