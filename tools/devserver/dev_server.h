#pragma once
// The development server: one listener for HTTP (gate login, event log, content files) and the
// WebSocket game server on kGamePath, on one I/O thread. Requests and frames over their limits
// are refused, not buffered.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "tools/devserver/game_connection.h"
#include "tools/devserver/server_state.h"

namespace lumatoy::devserver {

class DevServer {
 public:
  /// Sees every frame a client sends before the game server does; returning true makes
  /// `out` the answer instead (tests stand in for a misbehaving server with it).
  using FrameFilter =
      std::function<bool(std::span<const uint8_t> frame, GameConnection::Outcome& out)>;

  explicit DevServer(DevServerConfig config);
  ~DevServer();
  DevServer(const DevServer&) = delete;
  DevServer& operator=(const DevServer&) = delete;

  /// Opens the database, binds and starts serving; the error, or "" once it listens.
  std::string Start();
  /// Stops serving and waits for the I/O thread.
  void Stop();
  /// The port it listens on (the chosen one when the configuration said 0).
  uint16_t port() const;
  /// Ends every WebSocket connection, as a server that goes away does.
  void DropConnections();
  /// Set before clients connect.
  void SetFrameFilter(FrameFilter filter);
  const DevServerCounters& counters() const;
  /// Runs `work` on the server's thread and waits for it (to read the state safely).
  void RunOnServer(const std::function<void(ServerState&)>& work);

  struct Impl;

 private:
  std::unique_ptr<Impl> m_Impl;
};

}  // namespace lumatoy::devserver
