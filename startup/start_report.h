#pragma once
// The start reports to the event-log server: a GET of ServerIP + "?cmd=addLoading&type=" + step +
// "&channel=" + channel. Best effort: the reply is logged, a failure is logged in red, nothing
// waits for it.

#include <string>

namespace engine {
class Engine;
}

namespace lumatoy {

/// The address of a start report (the base ends with "/").
std::string StartReportUrl(const std::string& serverBase, int step, int channel);
/// Sends start report `step`; does nothing without a server address.
void SendStartReport(engine::Engine& engine, int step, int channel = 1);

}  // namespace lumatoy
