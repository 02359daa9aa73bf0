#pragma once
// Gestures of the later trick levels, all through the engine's input and pointer routing:
// entering any level from its page of the level select, finger drags and pinches, holding a
// key while watching for a condition.

#include <functional>
#include <string>
#include <vector>

#include "walkthrough/support/game_runner.h"
#include "walkthrough/support/play.h"

namespace lumatoy::test {

/// Launches a game with `level` as the highest level reached and enters it from its row on
/// the level select (which opens on the page of that level).
void EnterFromLevelSelect(GameRunner& runner, int level);
/// A finger put down at `from`, moved in even steps, one a frame, to `to` over `seconds`, and
/// lifted there.
void Drag(GameRunner& runner, engine::Vec2 from, engine::Vec2 to, float seconds, int finger = 0);
/// A drag that starts on the centre of the object at `path` and moves by `delta`.
bool DragObject(GameRunner& runner, const std::string& path, engine::Vec2 delta, float seconds);
/// Two fingers put down `startGap` apart about `center`, moved apart (or together) to `endGap`
/// over `seconds`, and lifted.
void Pinch(GameRunner& runner, engine::Vec2 center, float startGap, float endGap, float seconds);
/// Holds `direction` (D or A) and makes `jumps` in order until the level changes or `seconds`
/// pass, like Walk, but a jump passed in the air waits until the hero has landed and may jump
/// again (the landing frame itself has no jump yet). Places are along the level as it was at
/// the call, so they hold across a scroll. Returns the level at the end.
int RunAlong(GameRunner& runner, engine::Key direction, const std::vector<Jump>& jumps,
             float seconds);
/// The centre of the object at `path` (a failure at the caller's line when it is not shown).
engine::Vec2 CenterOf(GameRunner& runner, const std::string& path);
/// The shown text of the object at `path` (empty when there is none).
std::string TextOf(GameRunner& runner, const std::string& path);
/// The root of the current level's content ("Canvas/.../main_level_N/level/").
std::string LevelPath(GameRunner& runner);

}  // namespace lumatoy::test
