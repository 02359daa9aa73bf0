#pragma once
// One WebSocket client of the game server, free of the transport: each received frame gives
// the frames to send back and whether to end the connection. The first frame must be a login
// with the gate token the gate handed out for that account; then heartbeats, the server time,
// module data and updates, the event-log token, player updates and the push token are served.
// Every reply fits the client's 4096-byte receive buffer, or it is not sent.

#include <google/protobuf/message_lite.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tools/devserver/server_state.h"

namespace lumatoy::devserver {

class GameConnection {
 public:
  struct Outcome {
    std::vector<std::vector<uint8_t>> replies;
    bool close = false;
  };

  explicit GameConnection(ServerState& state) : m_State(state) {}
  Outcome OnFrame(std::span<const uint8_t> frame);
  bool loggedIn() const { return m_Player.has_value(); }

 private:
  Outcome OnLogin(const std::string& body);
  void Reply(Outcome& out, int32_t cmd, const google::protobuf::MessageLite& message);
  Outcome Serve(int32_t cmd, const std::string& body);

  ServerState& m_State;
  std::optional<int64_t> m_Player;
};

}  // namespace lumatoy::devserver
