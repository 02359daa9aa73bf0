#pragma once
// A fault the game cannot go on from (its content is missing or broken). The game reports it
// here instead of running on with a blank screen; the platform's runner then shows the message
// to the player (a plain error screen in the window, or a system message box when no window
// exists) and ends the process with a non-zero exit code. Only the first report is kept: later
// faults are usually consequences of it.

#include <string>

#include "engine/core/engine_system.h"

namespace engine {

class Engine;

class FatalError : public EngineSystem {
 public:
  /// Records the fault (the first one wins) and logs it.
  void Report(const std::string& message);
  bool raised() const { return !m_Message.empty(); }
  /// What the player is told; "" when nothing was reported.
  const std::string& message() const { return m_Message; }

  /// Reports through `engine`'s FatalError, adding the system when it is missing.
  static void Raise(Engine& engine, const std::string& message);

 private:
  std::string m_Message;
};

}  // namespace engine
