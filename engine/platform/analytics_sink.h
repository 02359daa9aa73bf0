#pragma once
// Where named analytics events go (a phone's analytics SDK; the desktop writes a local log).

#include <functional>
#include <string>

#include "engine/core/engine_system.h"

namespace engine {

class AnalyticsSink : public EngineSystem {
 public:
  /// The text a ready service reports from CheckDependencies.
  static constexpr const char* kAvailable = "available";

  /// Checks (and fixes where it can) what the service needs; `onResult` gets kAvailable or the
  /// reason it is not, on the main thread.
  virtual void CheckDependencies(std::function<void(const std::string& status)> onResult) = 0;
  virtual void EnableCollection() = 0;
  /// Sessions end after this long without activity.
  virtual void SetSessionTimeoutSeconds(int seconds) = 0;
  /// Records the event without parameters.
  virtual void LogEvent(const std::string& name) = 0;
};

}  // namespace engine
