#pragma once
// Vibrates the device (or whatever the platform has that can shake).

#include "engine/core/engine_system.h"

namespace engine {

class Vibration : public EngineSystem {
 public:
  /// Vibrates for about `milliseconds`; nothing when there is nothing to vibrate.
  virtual void Vibrate(int milliseconds) = 0;
};

}  // namespace engine
