#pragma once
// One placed object of a level file, with the defaults an absent key leaves.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/math.h"
#include "level/game_type.h"

namespace lumatoy {

class SceneObj {
 public:
  /// Reads entry `index` of "SceneObjList"; LevelFormatError naming `source` and the entry.
  static SceneObj FromJson(const nlohmann::json& json, const std::string& source, size_t index);

  /// The "Pos" vector; every component within 0.00001 of zero means: place by cell.
  engine::Vec3 GetPos() const { return m_ParsedPos; }
  bool HasExplicitPos() const;
  /// Collider size and offset (only read when the object has a collider).
  engine::Vec2 GetBoxSize() const { return m_ParsedBoxSize; }
  engine::Vec2 GetBoxOffset() const { return m_ParsedBoxOffset; }
  /// A width of 1 or less means the collider takes the object's own size.
  bool UsesOwnSize() const { return m_ParsedBoxSize.x <= 1.0f; }
  bool HasCollider() const { return isCollider || isTrigger; }

  int X = 0;
  int Y = 0;
  std::string Scale = "1";
  std::string Pos = "0,0,0";
  std::string boxSize = "0,0,0";
  std::string boxOffset = "0,0,0";
  GridType type = GridType::none;
  GameType gametype = GameType::maozi;
  bool isCollider = false;
  bool isTrigger = false;
  bool addClass = false;

 private:
  engine::Vec3 m_ParsedPos{};
  engine::Vec2 m_ParsedBoxSize{};
  engine::Vec2 m_ParsedBoxOffset{};
};

}  // namespace lumatoy
