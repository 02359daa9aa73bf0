/*
 * Builds the report address and sends it as a fire-and-forget request whose outcome is only
 * logged.
 */
#include "startup/start_report.h"

#include "engine/core/log.h"
#include "foundation/global.h"
#include "startup/web_of.h"

namespace lumatoy {

// Step 3 on channel 1 appends "?cmd=addLoading&type=3&channel=1" to the base as it stands; no
// slash is added.
std::string StartReportUrl(const std::string& serverBase, int step, int channel) {
  return serverBase + "?cmd=addLoading&type=" + std::to_string(step) +
         "&channel=" + std::to_string(channel);
}

void SendStartReport(engine::Engine& engine, int step, int channel) {
  const std::string base = Global::ServerIP();
  if (base.empty()) return;
  engine::WebRequestSpec spec = FetchSpec(StartReportUrl(base, step, channel), 64 << 10, 5, 10);
  // Copied because the spec is moved into Send, while the callback still needs the address for its
  // warning.
  const std::string url = spec.url;
  WebOf(engine).Send(std::move(spec), [url](const engine::WebResponse& response) {
    if (response.ok()) {
      engine::Log::Info(response.text());
      return;
    }
    engine::Log::Warning("<color=red>" + url + "</color>");
    engine::Log::Warning("<color=red>" + response.error + "</color>");
  });
}

}  // namespace lumatoy
