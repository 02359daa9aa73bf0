#pragma once
// The two game modes and the cell kinds of a trick-level grid.

#include <cstdint>

namespace lumatoy {

enum class GameType : int32_t {
  maozi = 0,     ///< trick levels: mode name "main", folder "Level/", 80 levels
  drawline = 1,  ///< draw-line levels: mode name "line", folder "Drawline/", 10 levels
};

enum class GridType : int32_t {
  none = 0,
  wall = 1,
  ground = 2,
  door = 3,   ///< occupies its cell and the one above
  board = 4,  ///< occupies its cell and the one above; stands like ground
  text = 5,
  pass = 6,   ///< invisible sensor to the next level
  key = 7,
  nail = 8,   ///< touching it resets the level
  wind = 9,   ///< touching it resets the level
  box = 10,   ///< stands like ground
};

/// Highest valid GridType value.
inline constexpr int32_t kGridTypeMax = static_cast<int32_t>(GridType::box);

}  // namespace lumatoy
