/*
 * Formats events as JSON lines and appends them to a file that is opened anew for each event. The
 * services hold the log by shared pointer, so several can write to one file, with its mutex
 * keeping lines whole. Analytics events are dropped until collection is enabled, while attribution
 * records from construction on.
 */
#include "engine/platform/local_event_log.h"

#include <ctime>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"

namespace engine {

namespace {

std::string UtcNow() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

}  // namespace

void JsonLineLog::Write(const std::string& service, const std::string& event,
                        nlohmann::json fields) {
  nlohmann::json line = {{"time", UtcNow()}, {"service", service}, {"event", event}};
  // Copied after the fixed fields, so a caller's field named "event" or "time" replaces the
  // built-in one.
  for (auto& [key, value] : fields.items()) line[key] = value;
  // Invalid UTF-8 in a name is replaced rather than making the line unwritable.
  std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // Taken after formatting, so only the file work and `m_Failed` are serialized.
  std::lock_guard lock(m_Lock);
  std::error_code ec;
  // `ec` is not examined: if the folder is missing, opening the file fails and is reported below.
  std::filesystem::create_directories(std::filesystem::path(m_Path).parent_path(), ec);
  std::ofstream out(m_Path, std::ios::app | std::ios::binary);
  out << text << '\n';
  out.flush();
  if (!out && !m_Failed) {
    m_Failed = true;
    Log::Error("the service event log " + m_Path + " cannot be written; events are dropped");
  }
}

void LocalAnalytics::CheckDependencies(std::function<void(const std::string& status)> onResult) {
  if (onResult) onResult(kAvailable);
}

void LocalAnalytics::EnableCollection() {
  // Repeated calls write no second session_start.
  if (m_Collecting) return;
  m_Collecting = true;
  m_Log->Write("analytics", "session_start");
}

// Recorded even before collection starts, unlike LogEvent.
void LocalAnalytics::SetSessionTimeoutSeconds(int seconds) {
  m_Log->Write("analytics", "session_timeout_set", {{"seconds", seconds}});
}

void LocalAnalytics::LogEvent(const std::string& name) {
  if (!m_Collecting) return;  // as a real service: nothing is recorded before collection starts
  m_Log->Write("analytics", name);
}

LocalAttribution::LocalAttribution(std::shared_ptr<JsonLineLog> log) : m_Log(std::move(log)) {
  m_Log->Write("attribution", "session_start");
}

void LocalAttribution::TrackEvent(const std::string&, const std::string& eventName) {
  m_Log->Write("attribution", eventName);
}

}  // namespace engine
