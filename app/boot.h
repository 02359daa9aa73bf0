#pragma once
// The game's entry into the engine: builds the first scene once the engine's services exist.

#include <string>

#include "engine/core/engine.h"

namespace lumatoy {

/// Builds the game scene and shows the main menu (until the start-up sequence takes this
/// place, the game starts straight into it).
void BootGame(engine::Engine& engine);

/// Starts the game on a named screen instead of the main menu (see ui/screen_preset.h); "" when
/// the name is valid, else what is wrong with it.
std::string SetStartScreen(const std::string& preset);

#ifdef LUMATOY_WITH_GM
/// Shows the developer console once the game has started.
void EnableGMConsole();
/// Runs a console command once it can take effect; "" when the name is valid.
std::string SetGMAutoRun(const std::string& command);
#endif

}  // namespace lumatoy
