#pragma once
// The game's entry into the engine: builds the first scene once the engine's services exist.

#include "engine/core/engine.h"

namespace lumatoy {

void BootGame(engine::Engine& engine);

}  // namespace lumatoy
