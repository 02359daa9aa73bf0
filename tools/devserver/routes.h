#pragma once
// The development server's HTTP routes. The gate and the event log share the base address:
// "/?cmd=loginAccount&…" is the gate login, "/?cmd=addLoading|addPointRecord|addLevels|
// addAdRecord&…" an event-log report; "/Android/StreamingAssets/<file>" serves the content
// update. Only GET is served.

#include "tools/devserver/http_types.h"
#include "tools/devserver/server_state.h"

namespace lumatoy::devserver {

/// The folder below which the content update is served.
inline constexpr const char* kContentPrefix = "/Android/StreamingAssets/";
/// The path of the WebSocket game server.
inline constexpr const char* kGamePath = "/ws";

HttpReply Route(const HttpRequest& request, ServerState& state);

HttpReply GateLoginRoute(const HttpRequest& request, const Target& target, ServerState& state);
HttpReply EventLogRoute(const std::string& cmd, const Target& target, ServerState& state);
/// `relative` is the path below kContentPrefix.
HttpReply ContentRoute(const std::string& relative, ServerState& state);

}  // namespace lumatoy::devserver
