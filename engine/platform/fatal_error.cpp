/*
 * Keeps the first fault that ends the game and logs each one reported.
 */
#include "engine/platform/fatal_error.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

void FatalError::Report(const std::string& message) {
  Log::Error("the game cannot go on: " + message);
  // raised() tests for a non-empty message, so an empty one needs this substitute text.
  if (m_Message.empty()) m_Message = message.empty() ? "unknown fault" : message;
}

void FatalError::Raise(Engine& engine, const std::string& message) {
  FatalError* fatal = engine.GetSystem<FatalError>();
  if (!fatal) fatal = &engine.AddSystem<FatalError>();
  fatal->Report(message);
}

}  // namespace engine
