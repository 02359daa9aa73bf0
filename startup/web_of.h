#pragma once
// The engine's web-request service, added on first use when the platform did not install it.

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/engine.h"
#include "engine/platform/web_request.h"

namespace lumatoy {

inline engine::WebRequest& WebOf(engine::Engine& engine) {
  if (auto* web = engine.GetSystem<engine::WebRequest>()) return *web;
  return engine.AddSystem<engine::WebRequest>();
}

/// A GET of `url` with these limits (the reply cap and the connect and total time limits).
inline engine::WebRequestSpec FetchSpec(std::string url, std::uint64_t maxBytes,
                                        double connectSeconds = 10, double totalSeconds = 60) {
  engine::WebRequestSpec spec;
  spec.url = std::move(url);
  spec.maxResponseBytes = maxBytes;
  spec.connectTimeoutSeconds = connectSeconds;
  spec.totalTimeoutSeconds = totalSeconds;
  return spec;
}

}  // namespace lumatoy
