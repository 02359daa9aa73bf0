#pragma once
// Starts the game on a desktop: storage places and the log file in the data folder, the engine
// with its services (prefs, the desktop device, audio, input, physics, tweens, UI), the game's
// boot function, and then the window, or a headless run of a number of frames.

#include <functional>

#include "engine/core/engine.h"
#include "engine/platform/sdl/desktop_options.h"

namespace engine {

using GameBoot = std::function<void(Engine&)>;

/// Returns the process exit code: 0 after a clean quit or the asked frames, 1 when the data
/// folder cannot be used or the window cannot be opened (with a log line saying why).
int RunDesktop(const DesktopOptions& options, const GameBoot& boot);

/// The service event log (analytics, attribution, push) in the data folder, one JSON line each.
inline constexpr const char* kServiceEventLog = "service-events.log";

/// The desktop's platform services: the test ad network, the local analytics, attribution and
/// push stand-ins, toast, store and share, and game-controller vibration.
void InstallDesktopPlatformServices(Engine& engine, const std::string& dataDir);

/// Adds the engine services every desktop run has (no window-bound ones). Exposed for tests.
void InstallDesktopServices(Engine& engine, const DesktopOptions& options,
                            const std::string& dataDir);

}  // namespace engine
