/*
 * Sends one HTTP request to its route: the method and the target's form are checked first, then
 * the content prefix, and last the cmd parameter on "/".
 */
#include "tools/devserver/routes.h"

namespace lumatoy::devserver {

HttpReply Route(const HttpRequest& request, ServerState& state) {
  if (request.method != "GET") return {405, "text/plain; charset=utf-8", "only GET is served\n"};
  Target target;
  if (!ParseTarget(request.target, target))
    return {400, "text/plain; charset=utf-8", "malformed address\n"};
  const std::string prefix = kContentPrefix;
  if (target.path.compare(0, prefix.size(), prefix) == 0)
    return ContentRoute(target.path.substr(prefix.size()), state);
  if (target.path != "/") return {404, "text/plain; charset=utf-8", "not found\n"};
  const std::string* cmd = Param(target, "cmd");
  // A bare "/" just shows that the server is up.
  if (!cmd) return {200, "text/plain; charset=utf-8", "lumatoy-devserver\n"};
  if (*cmd == "loginAccount") return GateLoginRoute(request, target, state);
  // An unknown cmd also ends up here, and EventLogRoute answers it with 400.
  return EventLogRoute(*cmd, target, state);
}

}  // namespace lumatoy::devserver
