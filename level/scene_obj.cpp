/*
 * Builds a placed object from one JSON entry in two stages: raw fields are read over the defaults,
 * then the vector strings are parsed into the values the getters return. Source and entry index
 * are joined up front, so each error can name the entry it came from.
 */
#include "level/scene_obj.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "level/level_format_error.h"
#include "level/level_json.h"
#include "level/vector_string.h"

namespace lumatoy {

SceneObj SceneObj::FromJson(const nlohmann::json& json, const std::string& source, size_t index) {
  const std::string where = source + ": SceneObjList[" + std::to_string(index) + "]";
  if (!json.is_object()) throw LevelFormatError(where, "entry is not an object");
  SceneObj obj;
  LevelJson::Read(json, "X", obj.X, where);
  LevelJson::Read(json, "Y", obj.Y, where);
  LevelJson::Read(json, "Scale", obj.Scale, where);
  LevelJson::Read(json, "Pos", obj.Pos, where);
  LevelJson::Read(json, "boxSize", obj.boxSize, where);
  LevelJson::Read(json, "boxOffset", obj.boxOffset, where);
  int type = 0;
  int gametype = 0;
  LevelJson::Read(json, "type", type, where);
  LevelJson::Read(json, "gametype", gametype, where);
  LevelJson::Read(json, "isCollider", obj.isCollider, where);
  LevelJson::Read(json, "isTrigger", obj.isTrigger, where);
  LevelJson::Read(json, "addClass", obj.addClass, where);
  // The cast below would accept numbers that name no cell kind, so the range is checked first;
  // kGridTypeMax itself is still valid.
  if (type < 0 || type > kGridTypeMax) throw LevelFormatError(where, "\"type\" " + std::to_string(type) + " is no cell kind");
  obj.type = static_cast<GridType>(type);
  obj.gametype = static_cast<GameType>(gametype);  // carried, never read
  obj.m_ParsedPos = LevelJson::Vector3(obj.Pos, "Pos", where);
  // Without a collider or trigger the box strings are not parsed, and both parsed vectors stay
  // zero.
  if (obj.HasCollider()) {
    obj.m_ParsedBoxSize = LevelJson::Vector2(obj.boxSize, "boxSize", where);
    obj.m_ParsedBoxOffset = LevelJson::Vector2(obj.boxOffset, "boxOffset", where);
  }
  return obj;
}

// One component is enough: "0,0.5,0" counts as a position, "0,0,0" does not.
bool SceneObj::HasExplicitPos() const {
  constexpr float kZero = 0.00001f;
  return std::fabs(m_ParsedPos.x) > kZero || std::fabs(m_ParsedPos.y) > kZero || std::fabs(m_ParsedPos.z) > kZero;
}

}  // namespace lumatoy
