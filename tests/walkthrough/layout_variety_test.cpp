// Every trick level stands on its own ground: no two levels share a layout with different
// tricks. A layout here is what a player recognises at a glance — the solid and spiked cells
// inside the frame and where the door is — read from the shipped level files. Two levels count
// as the same layout when fewer than four cells tell them apart, a door moved by n cells (at
// most four) counting n.

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "level/game_type.h"
#include "level/level_config.h"

namespace lumatoy::test {
namespace {

constexpr int kFirstLevel = 1;
constexpr int kLastLevel = 80;
constexpr int kMinDistance = 4;
/// The first levels teach one control each on the same plain floor, on purpose.
constexpr int kLastTutorialLevel = 5;

struct Cell {
  int x, y;
  bool spiked;
  auto operator<=>(const Cell&) const = default;
};

struct Layout {
  int level = 0;
  int width = 0, height = 0;
  std::set<Cell> cells;
  std::optional<std::pair<int, int>> door;
};

bool IsTerrain(GridType type) {
  switch (type) {
    case GridType::wall:
    case GridType::ground:
    case GridType::board:
    case GridType::box:
    case GridType::nail:
      return true;
    default:
      return false;
  }
}

Layout ReadLayout(int level) {
  const LevelConfig config = LevelConfig::Load(LevelConfig::PathFor(LUMATOY_CONTENT_DIR, level));
  Layout layout{level, config.X, config.Y, {}, {}};
  for (const SceneObj& obj : config.SceneObjList) {
    const bool frame = obj.X == 0 || obj.X == config.X - 1;  // the off-screen side walls
    if (IsTerrain(obj.type) && !frame) layout.cells.insert({obj.X, obj.Y, obj.type == GridType::nail});
    if (obj.type == GridType::door && !layout.door) layout.door = {obj.X, obj.Y};
  }
  return layout;
}

int Distance(const Layout& a, const Layout& b) {
  std::vector<Cell> differing;
  std::set_symmetric_difference(a.cells.begin(), a.cells.end(), b.cells.begin(), b.cells.end(),
                                std::back_inserter(differing));
  int doors = 0;
  if (a.door.has_value() != b.door.has_value()) {
    doors = kMinDistance;
  } else if (a.door) {
    doors = std::min(kMinDistance, std::abs(a.door->first - b.door->first) + std::abs(a.door->second - b.door->second));
  }
  return static_cast<int>(differing.size()) + doors;
}

TEST(LayoutVariety, NoTwoTrickLevelsShareAGroundLayout) {
  std::vector<Layout> layouts;
  for (int level = kFirstLevel; level <= kLastLevel; ++level) layouts.push_back(ReadLayout(level));
  std::vector<std::string> alike;
  for (size_t i = 0; i < layouts.size(); ++i) {
    for (size_t j = i + 1; j < layouts.size(); ++j) {
      const Layout& a = layouts[i];
      const Layout& b = layouts[j];
      if (b.level <= kLastTutorialLevel) continue;
      if (a.width != b.width || a.height != b.height) continue;
      const int distance = Distance(a, b);
      if (distance < kMinDistance)
        alike.push_back("levels " + std::to_string(a.level) + " and " + std::to_string(b.level) +
                        " differ by " + std::to_string(distance));
    }
  }
  std::string report;
  for (const std::string& line : alike) report += "\n  " + line;
  EXPECT_TRUE(alike.empty()) << "levels with the same layout:" << report;
}

// The measure itself: a level against a copy of itself, a moved door and a dug pit.
TEST(LayoutVariety, DistanceCountsCellsAndTheDoorsMove) {
  Layout floor{6, 18, 9, {}, std::pair{15, 1}};
  for (int x = 1; x <= 16; ++x) floor.cells.insert({x, 0, false});
  Layout movedDoor = floor;
  movedDoor.door = std::pair{13, 1};
  Layout pit = floor;
  for (int x = 7; x <= 9; ++x) pit.cells.erase({x, 0, false});
  Layout spikes = floor;
  spikes.cells.insert({8, 1, true});
  Layout noDoor = floor;
  noDoor.door.reset();

  EXPECT_EQ(Distance(floor, floor), 0);
  EXPECT_EQ(Distance(floor, movedDoor), 2);
  EXPECT_EQ(Distance(floor, pit), 3);
  EXPECT_EQ(Distance(floor, spikes), 1);
  EXPECT_EQ(Distance(floor, noDoor), kMinDistance);
}

}  // namespace
}  // namespace lumatoy::test
