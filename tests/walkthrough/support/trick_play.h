#pragma once
// What the trick-level walkthroughs share: whether a level has content, what winning a level
// must lead to, the game panel's paths, and touches on the level's own objects.

#include <gtest/gtest.h>

#include <string>

#include "walkthrough/support/route.h"

namespace lumatoy::test {

inline constexpr const char* kGamePanel = "Canvas/Panels/GamePanel/";
inline constexpr const char* kStopCard = "Canvas/Panels/StopPanel/Card/";

/// Whether the packaged content holds trick level `level`'s template.
bool HasLevelContent(int level);
/// After `level` is won: the next level plays, or (while it has no content yet) the pop-up that
/// says so comes up with the level select.
void ExpectNextLevelEntered(GameRunner& runner, int level);
/// A finger held on the centre of the level object at `path` for `seconds`, then lifted.
void HoldLevelObject(GameRunner& runner, const std::string& path, float seconds);
/// The text shown by the level object at `path` ("" without one).
std::string LevelText(GameRunner& runner, const std::string& path);
/// The child of the level's group `group` whose centre lies within a few units of `point`.
engine::GameObject* LevelObjectAt(GameRunner& runner, const std::string& group, engine::Vec2 point);

class TrickWalkthrough : public ::testing::Test {
 protected:
  /// A tap on the centre of the level object at `path`.
  void TapLevelObject(const std::string& path) {
    if (engine::GameObject* object = LevelObject(runner, path)) runner.Tap(ScreenCenter(*object));
  }
  GameRunner runner;
};

}  // namespace lumatoy::test
