#pragma once
// Player moves for the later trick levels: entering a level from any page of the level select,
// dragging a finger, pressing the on-screen controls, opening and closing the in-game panels.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "walkthrough/support/game_runner.h"
#include "walkthrough/support/play.h"

namespace lumatoy::test {

/// Starts at the level select with `maxLevel` reached, turns to the page of `level` with the
/// page arrows and taps its row. The level select opens on the page of the highest level.
/// `beforeTap` runs on the level select just before the row is tapped (to hold the phone a way).
void EnterFromLevelSelect(GameRunner& runner, int level, int maxLevel, const std::function<void()>& beforeTap = {});
inline void EnterFromLevelSelect(GameRunner& runner, int level) { EnterFromLevelSelect(runner, level, level); }

/// The screen centre of the object at `path` (fails the caller when it is not shown).
engine::Vec2 CentreOf(GameRunner& runner, const std::string& path);

/// A finger put down at `from`, moved in `steps` frames to `to`, and lifted there.
void DragFinger(GameRunner& runner, engine::Vec2 from, engine::Vec2 to, int steps = 20);

/// Holds the game panel's on-screen control `name` ("btn_Left", "btn_Right", "btn_Jump").
void HoldControl(GameRunner& runner, const std::string& name, float seconds);

/// Taps the game panel's pause button and waits until the pause panel is shown.
bool OpenPause(GameRunner& runner);
/// Taps the pause panel's resume button.
bool ClosePause(GameRunner& runner);

/// The hero walks with `key` held until `done` or `seconds` pass; returns the level then.
int WalkUntilLevelChanges(GameRunner& runner, engine::Key key, float seconds);

/// Holds `key` (A or D), making `jumps` as the hero passes their places, until `done` holds, the
/// level changes or `seconds` pass; true when `done` held.
bool WalkUntil(GameRunner& runner, engine::Key key, const std::vector<Jump>& jumps, const std::function<bool()>& done,
               float seconds);
/// Holds `key` with `jumps` until the level changes or `seconds` pass; the level then.
int Go(GameRunner& runner, engine::Key key, const std::vector<Jump>& jumps, float seconds);
/// Walks with `key` until the hero has passed `x` (rightwards with D, leftwards with A).
bool WalkTo(GameRunner& runner, engine::Key key, float x, const std::vector<Jump>& jumps = {}, float seconds = 8);

/// The screen centres of the shown wheels of the level's number lock ("Other/Lock"), left to right.
std::vector<engine::Vec2> LockWheels(GameRunner& runner);
/// Taps each wheel of the lock forward from its first symbol to `symbols[i]` (wheels at 0).
void DialLock(GameRunner& runner, const std::vector<int>& symbols);

/// Paths of the level's objects below the play container.
std::string LevelPath(const std::string& inLevel);

}  // namespace lumatoy::test
