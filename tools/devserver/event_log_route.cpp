// The event-log endpoint: one report per request, recorded in the database. A report carries
// the event-log token the game server issued, or "null" before it; a token this server never
// issued is refused rather than recorded under nobody.
#include "engine/core/log.h"
#include "tools/devserver/routes.h"

namespace lumatoy::devserver {
namespace {

struct Kind {
  const char* cmd;
  /// Whether the report names an id, a type and a count (absent ones are recorded as 0).
  bool hasId, hasType, hasCount;
};

constexpr Kind kKinds[] = {
    {"addLoading", false, true, false},
    {"addPointRecord", true, false, false},
    {"addLevels", true, true, true},
    {"addAdRecord", true, true, false},
};

HttpReply Text(int status, const std::string& text) {
  return {status, "text/plain; charset=utf-8", text + "\n"};
}

/// Reads the decimal parameter `key` when `wanted`; false when it is wanted and missing or bad.
bool ReadNumber(const Target& target, const char* key, bool wanted, int64_t& out) {
  out = 0;
  if (!wanted) return true;
  const std::string* text = Param(target, key);
  return text && ParseInteger(*text, out);
}

}  // namespace

HttpReply EventLogRoute(const std::string& cmd, const Target& target, ServerState& state) {
  const Kind* kind = nullptr;
  for (const Kind& k : kKinds)
    if (cmd == k.cmd) kind = &k;
  if (!kind) return Text(400, "unknown cmd");
  ReportRow row;
  row.cmd = cmd;
  if (!ReadNumber(target, "id", kind->hasId, row.id) ||
      !ReadNumber(target, "type", kind->hasType, row.type) ||
      !ReadNumber(target, "count", kind->hasCount, row.count) ||
      !ReadNumber(target, "channel", true, row.channel))
    return Text(400, "malformed report");
  const std::string* token = Param(target, "token");
  if (token && *token != "null" && !token->empty()) {
    auto found = state.logTokens.find(*token);
    if (found == state.logTokens.end()) return Text(403, "unknown event-log token");
    row.player = found->second;
  }
  row.receivedMs = ServerState::NowMs();
  state.store->AddReport(row);
  ++state.counters.reports;
  return Text(200, "ok");
}

}  // namespace lumatoy::devserver
