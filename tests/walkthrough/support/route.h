#pragma once
// Routes through a level as a player plays them: entering any level from its page of the level
// select, legs of running with jumps that end at a place, drags through the pointer, and the
// screen place of a level object.

#include <cmath>
#include <string>
#include <vector>

#include "walkthrough/support/play.h"

namespace lumatoy::test {

/// Opens the level select with `level` as the highest level reached (its page is shown) and
/// clicks its row.
void EnterLevel(GameRunner& runner, int level);

/// Holding `key` (A or D) until the hero passes `untilX` (NaN: until the level changes), with
/// jumps on the way; at most `seconds`.
struct Leg {
  engine::Key key = engine::Key::D;
  float untilX = NAN;
  std::vector<Jump> jumps;
  float seconds = 8;
};
/// Runs the legs in order, stopping early when the level changes. Returns the level at the end.
int FollowRoute(GameRunner& runner, const std::vector<Leg>& legs);

/// The object at `path` below the current level's "level" node ("Door/Door", "Text/Text").
engine::GameObject* LevelObject(GameRunner& runner, const std::string& path);
/// The centre of an object in screen units.
engine::Vec2 ScreenCenter(engine::GameObject& object);
/// One finger pressed at `from`, moved to `to` in `steps` frames, lifted there.
void Drag(GameRunner& runner, engine::Vec2 from, engine::Vec2 to, int steps = 15);

}  // namespace lumatoy::test
