#include "app/boot.h"

#include "startup/game_scene.h"

namespace lumatoy {

void BootGame(engine::Engine& engine) { StartGame(engine); }

}  // namespace lumatoy
