#pragma once
// A short message shown to the player for a moment.

#include <string>

#include "engine/core/engine_system.h"

namespace engine {

class Toast : public EngineSystem {
 public:
  virtual void Show(const std::string& message) = 0;
};

}  // namespace engine
