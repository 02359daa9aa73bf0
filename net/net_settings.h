#pragma once
// Settings of the build that the game-server clients use. The gate signing key is shared with
// the gate server (the development server is built with the same value); it is never logged.
// A packaging step or a test may replace the values before the session starts.

#include <string>

#ifndef LUMATOY_GATE_KEY
#error "LUMATOY_GATE_KEY is a setting of the build (CMake cache variable of the same name)"
#endif
#ifndef LUMATOY_APP_VERSION
#define LUMATOY_APP_VERSION "0.0.0"
#endif

namespace lumatoy {

struct NetSettings {
  /// The 24-character ASCII key that signs the gate login.
  inline static std::string GateKey = LUMATOY_GATE_KEY;
  /// The application's version text, sent to the gate and in the login message.
  inline static std::string AppVersion = LUMATOY_APP_VERSION;
};

}  // namespace lumatoy
