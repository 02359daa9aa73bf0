#pragma once
// The engine's web-request service, added on first use when the platform did not install it.

#include "engine/core/engine.h"
#include "engine/platform/web_request.h"

namespace lumatoy {

inline engine::WebRequest& WebOf(engine::Engine& engine) {
  if (auto* web = engine.GetSystem<engine::WebRequest>()) return *web;
  return engine.AddSystem<engine::WebRequest>();
}

}  // namespace lumatoy
