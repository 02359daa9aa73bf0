/*
 * Remembers which engine the set-up ran in, so a set-up from an earlier engine does not count.
 */
#include "sdk/game_tools.h"

#include "engine/core/engine.h"

namespace lumatoy {

void GameTools::InitJavaObject() {
  if (s_Engine == engine::Engine::Current()) return;
  s_Engine = engine::Engine::Current();
}

bool GameTools::Initialized() { return s_Engine && s_Engine == engine::Engine::Current(); }

}  // namespace lumatoy
