#pragma once
// The grid builder's in-memory record of one cell.

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "level/game_type.h"

namespace lumatoy {

struct AreaItem {
  int X = 0;
  int Y = 0;
  /// The object made for the cell, or none.
  engine::Ref<engine::GameObject> obj;
  /// Its local position once placed.
  engine::Vec3 pos{};
  bool isCollider = false;
  bool isTrigger = false;
  bool addClass = false;
  engine::Vec2 boxsize{};
  engine::Vec2 boxoffset{};
  GridType type = GridType::none;
  GameType gametype = GameType::maozi;  ///< carried, not used by the builder
};

}  // namespace lumatoy
