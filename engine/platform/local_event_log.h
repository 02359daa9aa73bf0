#pragma once
// A local stand-in for the analytics and attribution services: every event becomes one JSON
// line in a file of the data folder ({"time": ..., "service": ..., "event": ...}), which a
// developer can follow while playing (tail -f). Tokens and ids never go into it.

#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/analytics_sink.h"
#include "engine/platform/attribution.h"

namespace engine {

class JsonLineLog {
 public:
  explicit JsonLineLog(std::string path) : m_Path(std::move(path)) {}
  /// Appends `fields` with the time and the service name as one line; a write failure is
  /// logged once and the event is dropped.
  void Write(const std::string& service, const std::string& event,
             nlohmann::json fields = nlohmann::json::object());
  const std::string& path() const { return m_Path; }

 private:
  std::mutex m_Lock;
  std::string m_Path;
  bool m_Failed = false;
};

class LocalAnalytics : public AnalyticsSink {
 public:
  explicit LocalAnalytics(std::shared_ptr<JsonLineLog> log) : m_Log(std::move(log)) {}
  void CheckDependencies(std::function<void(const std::string& status)> onResult) override;
  void EnableCollection() override;
  void SetSessionTimeoutSeconds(int seconds) override;
  void LogEvent(const std::string& name) override;

 private:
  std::shared_ptr<JsonLineLog> m_Log;
  bool m_Collecting = false;
};

class LocalAttribution : public Attribution {
 public:
  /// Starts the attribution session (written as "session_start").
  explicit LocalAttribution(std::shared_ptr<JsonLineLog> log);
  void TrackEvent(const std::string& eventToken, const std::string& eventName) override;

 private:
  std::shared_ptr<JsonLineLog> m_Log;
};

}  // namespace engine
