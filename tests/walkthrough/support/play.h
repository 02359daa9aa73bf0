#pragma once
// Player moves shared by the walkthrough scripts: starting at the level select, entering a
// level by its row, and running right with jumps at given places.

#include <vector>

#include "walkthrough/support/game_runner.h"

namespace lumatoy::test {

/// A jump made while running right: when the hero passes `x`, and a second one in the air
/// `airDelay` seconds later when that is above 0.
struct Jump {
  float x = 0;
  float airDelay = 0;
};

/// Launches a game that is past its first launch, with `maxLevel` reached, and opens the
/// level select of trick play from the main menu.
void StartAtLevelSelect(GameRunner& runner, int maxLevel);
/// Clicks the row of `level` on the level select's first page.
void ClickLevelRow(GameRunner& runner, int level);
/// Holds `direction` (D or A), making `jumps` in order, until the level changes or `seconds`
/// pass. Returns the level the game is on at the end. With LUMATOY_WALK_TRACE set in the
/// environment the hero's place is printed every 0.1 s ("2": every frame), to tune a route.
int Walk(GameRunner& runner, engine::Key direction, const std::vector<Jump>& jumps, float seconds);
inline int RunRight(GameRunner& runner, const std::vector<Jump>& jumps, float seconds) {
  return Walk(runner, engine::Key::D, jumps, seconds);
}

}  // namespace lumatoy::test
