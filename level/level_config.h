#pragma once
// The level file "Level_<n>.json" from which the grid builder composes a trick level: the grid
// size, the position of the builder's grid overlay and the placed objects in building order.

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "level/scene_obj.h"

namespace lumatoy {

class LevelConfig {
 public:
  /// Parses a level file's text; `source` names it in errors. Throws LevelFormatError.
  static LevelConfig Parse(const std::string& text, const std::string& source);
  /// Reads and parses the file at `path`. Throws LevelFormatError.
  static LevelConfig Load(const std::string& path);
  /// `<contentDir>/DownLoad/JsonConfig/Level_<level>.json`.
  static std::string PathFor(const std::string& contentDir, int level);

  engine::Vec3 GetPos() const { return m_ParsedPos; }

  int X = 0;
  int Y = 0;
  std::string Pos;
  std::vector<SceneObj> SceneObjList;

 private:
  engine::Vec3 m_ParsedPos{};
};

}  // namespace lumatoy
