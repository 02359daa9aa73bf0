#pragma once
// The game's entry into the engine: builds the first scene once the engine's services exist.

#include "engine/core/engine.h"

namespace lumatoy {

/// Builds the game scene and shows the main menu (until the start-up sequence takes this
/// place, the game starts straight into it).
void BootGame(engine::Engine& engine);

}  // namespace lumatoy
