#pragma once
// Player moves of the draw-line mode: opening it from the main menu, entering a level by its
// row, and drawing a stroke as a finger does — down, then one pointer move a frame along the
// path at a finger's pace, then up — on a screen of a given size in pixels. The pixels go
// through the same mapping onto the play area as the desktop's pointer does.

#include <vector>

#include "engine/core/math.h"
#include "walkthrough/support/game_runner.h"

namespace lumatoy::test {

/// A phone-shaped screen wider than the play area (the play area sits centred on it).
inline constexpr engine::Vec2Int kWideScreen{2400, 1080};
inline constexpr engine::Vec2Int kPlayScreen{1920, 1080};
/// Canvas units a finger travels per frame while drawing.
inline constexpr float kFingerPace = 12;

/// Launches a game past its first launch with trick level `mainMaxLevel` reached and the
/// draw-line mode at `lineMaxLevel`, and opens the draw-line level select from the main menu.
void StartAtDrawLineSelect(GameRunner& runner, int lineMaxLevel, int mainMaxLevel = 21);
/// Clicks the row of draw-line level `level` and waits for the panel's fade-in.
void EnterDrawLineLevel(GameRunner& runner, int level);
/// The same play from a fresh launch: select, row, fade-in.
void StartDrawLineLevel(GameRunner& runner, int level);

/// Draws `path` (play-area units) with finger 0 on a screen of `screen` pixels.
void DrawStroke(GameRunner& runner, const std::vector<engine::Vec2>& path,
                engine::Vec2Int screen = kPlayScreen);
/// The world points of the current level's hint drawing (empty when it has none).
std::vector<engine::Vec2> HintPath(GameRunner& runner);
/// Runs frames until the level changes or `seconds` pass; the level the game is on then.
int WaitForOutcome(GameRunner& runner, float seconds);

}  // namespace lumatoy::test
