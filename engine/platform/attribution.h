#pragma once
// An install-attribution service: reports named moments by the event token the service issued.

#include <string>

#include "engine/core/engine_system.h"

namespace engine {

class Attribution : public EngineSystem {
 public:
  /// `eventName` is only for local records; the service knows the event by `eventToken`.
  virtual void TrackEvent(const std::string& eventToken, const std::string& eventName) = 0;
};

}  // namespace engine
