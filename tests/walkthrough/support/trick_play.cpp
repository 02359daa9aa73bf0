/*
 * Checks and touches shared by the trick-level tests, built on the object lookup of the route
 * helpers. A missing object is recorded as a test failure by LevelObject, so the functions here
 * only have to avoid using the null pointer.
 */
#include "walkthrough/support/trick_play.h"

#include <cmath>
#include <filesystem>

#include "engine/input/input.h"
#include "engine/ui/text.h"

namespace lumatoy::test {

bool HasLevelContent(int level) {
  return std::filesystem::exists(std::string(LUMATOY_CONTENT_DIR) +
                                 "/DownLoad/AssetBundles/Prefabs/Level/main_level_" +
                                 std::to_string(level) + ".bytes");
}

// The expected outcome depends on the content folder: with a file for level + 1 the game must have
// logged no errors, without one the level select must be shown.
void ExpectNextLevelEntered(GameRunner& runner, int level) {
  runner.Frames(2);
  if (HasLevelContent(level + 1))
    EXPECT_TRUE(runner.errors().empty()) << runner.errors().front();
  else
    EXPECT_TRUE(runner.PanelShown("LevelPanel"));
}

void HoldLevelObject(GameRunner& runner, const std::string& path, float seconds) {
  engine::GameObject* object = LevelObject(runner, path);
  if (!object) return;
  // The point is taken once, so the finger stays there even if the object moves.
  engine::Vec2 point = ScreenCenter(*object);
  runner.input().TouchDown(0, point);
  runner.Wait(seconds);
  runner.input().TouchUp(0, point);
  runner.Frames(1);
}

std::string LevelText(GameRunner& runner, const std::string& path) {
  engine::GameObject* object = LevelObject(runner, path);
  auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
  return text ? text->text() : "";
}

engine::GameObject* LevelObjectAt(GameRunner& runner, const std::string& group,
                                  engine::Vec2 point) {
  engine::GameObject* parent = LevelObject(runner, group);
  for (size_t i = 0; parent && i < parent->childCount(); ++i) {
    engine::GameObject* child = parent->GetChild(i);
    engine::Vec2 centre = ScreenCenter(*child);
    // The first child less than 5 units away on both axes wins: for x 100, a centre at 104 fits
    // and one at 105 does not.
    if (std::fabs(centre.x - point.x) < 5 && std::fabs(centre.y - point.y) < 5) return child;
  }
  ADD_FAILURE() << "nothing of " << group << " at " << point.x << "," << point.y;
  return nullptr;
}

}  // namespace lumatoy::test
