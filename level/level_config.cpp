/*
 * Turns the JSON text of a level into a checked LevelConfig. Load reads the file and passes its
 * text to Parse, which reads the grid size first because the cell of each placed object is tested
 * against it. Problems found here are thrown as LevelFormatError, so no half-filled level is
 * returned.
 */
#include "level/level_config.h"

#include <nlohmann/json.hpp>

#include "engine/platform/file_system.h"
#include "level/config.h"
#include "level/level_format_error.h"
#include "level/level_json.h"

namespace lumatoy {
namespace {

void CheckCell(const SceneObj& obj, const LevelConfig& level, const std::string& source, size_t index) {
  // Cells count from zero: a 10 x 5 grid accepts (9, 4) and rejects (10, 4). If X or Y was absent
  // it stays 0 and no cell fits.
  if (obj.X >= 0 && obj.X < level.X && obj.Y >= 0 && obj.Y < level.Y) return;
  throw LevelFormatError(source + ": SceneObjList[" + std::to_string(index) + "]",
                         "cell (" + std::to_string(obj.X) + ", " + std::to_string(obj.Y) + ") lies outside the " +
                             std::to_string(level.X) + " x " + std::to_string(level.Y) + " grid");
}

}  // namespace

LevelConfig LevelConfig::Parse(const std::string& text, const std::string& source) {
  nlohmann::json json;
  try {
    json = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    // parse_error for bad syntax, out_of_range for a number no double holds (1e999)
    throw LevelFormatError(source, std::string("not valid JSON (") + e.what() + ")");
  }
  // Without this test an array or a number would look like an object without keys and be reported
  // as a missing "Pos".
  if (!json.is_object()) throw LevelFormatError(source, "the top level is not an object");
  LevelConfig level;
  LevelJson::Read(json, "X", level.X, source);
  LevelJson::Read(json, "Y", level.Y, source);
  LevelJson::Read(json, "Pos", level.Pos, source);
  if (level.Pos.empty()) throw LevelFormatError(source, "\"Pos\" is missing or empty");
  // Parsed now so that a bad vector fails the load and GetPos can simply return the result.
  level.m_ParsedPos = LevelJson::Vector3(level.Pos, "Pos", source);
  auto list = json.find("SceneObjList");
  // A level without placed objects is valid, whether the key is absent or null.
  if (list == json.end() || list->is_null()) return level;
  if (!list->is_array()) throw LevelFormatError(source, "\"SceneObjList\" must be an array");
  for (size_t i = 0; i < list->size(); ++i) {
    SceneObj obj = SceneObj::FromJson((*list)[i], source, i);
    CheckCell(obj, level, source, i);
    level.SceneObjList.push_back(std::move(obj));
  }
  return level;
}

LevelConfig LevelConfig::Load(const std::string& path) {
  engine::FileResult<std::string> text = engine::FileSystem::ReadText(path);
  if (!text.ok()) throw LevelFormatError(path, "cannot be read: " + text.error);
  return Parse(text.value, path);
}

// The only slash added here follows contentDir, so LevelFileFolder must end with its own.
std::string LevelConfig::PathFor(const std::string& contentDir, int level) {
  return contentDir + "/" + Config::LevelFileFolder + Config::LevelFileName(level);
}

}  // namespace lumatoy
