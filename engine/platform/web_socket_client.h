#pragma once
// WebSocket connections (ws:// and wss://) run on one worker thread owned by this service.
// A wss connection checks the server's certificate against the system's trusted authorities
// (plus an extra file when given) and the certificate's host name against the address.
// Every connection step has a time limit, and a message larger than the receive limit ends
// the connection instead of being buffered. Handlers run on the worker thread: they must only
// hand what they get to a locked queue or an atomic flag.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/engine_system.h"

namespace engine {

struct WebSocketOptions {
  /// Larger received messages end the connection.
  size_t maxMessageBytes = 4096;
  /// For the TCP connect, the TLS handshake and the WebSocket upgrade together.
  double handshakeTimeoutSeconds = 10;
  /// After this long without any data from the server a ping is sent; a server that stays
  /// silent for as long again loses the connection. 0 waits for ever.
  double idleTimeoutSeconds = 60;
  /// An extra file of trusted certificates in PEM form (wss only).
  std::string caFile;
};

class WebSocketConnection;

struct WebSocketHandlers {
  /// The connection is open; what it sends here leaves before anything sent later.
  std::function<void(WebSocketConnection&)> onOpen;
  /// One whole received message; false ends the connection (a message the receiver refuses).
  std::function<bool(std::span<const uint8_t>)> onMessage;
  /// The connection failed or ended; called once, and nothing follows it.
  std::function<void(const std::string& reason)> onClosed;
};

namespace detail {
class WebSocketSession;
}

/// A handle on one connection. It reads as closed once the connection has ended, and stays
/// safe to use after the service is gone.
class WebSocketConnection {
 public:
  WebSocketConnection() = default;
  bool IsOpen() const;
  /// Sends one binary message after the ones already started; `done` (worker thread, may be
  /// empty) hears whether it was written. Dropped when the connection is not open.
  void Send(std::vector<uint8_t> message, std::function<void(bool)> done = {});
  /// Ends the connection; its onClosed follows.
  void Close();

 private:
  friend class WebSocketClient;
  friend class detail::WebSocketSession;
  explicit WebSocketConnection(std::weak_ptr<detail::WebSocketSession> session)
      : m_Session(std::move(session)) {}
  std::weak_ptr<detail::WebSocketSession> m_Session;
};

class WebSocketClient : public EngineSystem {
 public:
  WebSocketClient();
  ~WebSocketClient() override;
  WebSocketClient(const WebSocketClient&) = delete;
  WebSocketClient& operator=(const WebSocketClient&) = delete;

  /// Starts connecting to a ws:// or wss:// address. A malformed address fails at once: its
  /// onClosed runs on the worker thread like any other failure.
  WebSocketConnection Connect(const std::string& url, WebSocketHandlers handlers,
                              WebSocketOptions options = {});
  /// Connections not yet ended.
  size_t openCount() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> m_Impl;
};

/// The parts of a ws:// or wss:// address.
struct WebSocketUrl {
  bool secure = false;
  std::string host;
  std::string port;
  /// Path and query, at least "/".
  std::string target = "/";
};
/// False for anything but ws:// or wss:// with a host (and a numeric port when one is given).
bool ParseWebSocketUrl(const std::string& url, WebSocketUrl& out);

}  // namespace engine
