/*
 * Holds the fixed level tables and builds template names, folders and file names from a game type
 * and level number. LevelName and LevelFolder both pass the type through ModeOf, so they agree on
 * the end level.
 */
#include "level/config.h"

#include <stdexcept>

namespace lumatoy {
namespace {

// Both ends are included. `last` must be below the largest char value, or c <= last would never
// turn false.
std::vector<std::string> Symbols(char first, char last) {
  std::vector<std::string> out;
  for (char c = first; c <= last; ++c) out.emplace_back(1, c);
  return out;
}

// The end level belongs to the main game whatever type is passed in.
GameType ModeOf(GameType type, int level) { return level == Config::EndLevel ? GameType::maozi : type; }

const std::string& Lookup(const std::map<GameType, std::string>& table, GameType type) {
  auto it = table.find(type);
  if (it == table.end()) throw std::invalid_argument("unknown game type " + std::to_string(static_cast<int>(type)));
  return it->second;
}

}  // namespace

const std::map<GameType, std::string> Config::GameDic{{GameType::maozi, "main"}, {GameType::drawline, "line"}};
const std::map<GameType, std::string> Config::GamePathDic{{GameType::maozi, "Level/"},
                                                          {GameType::drawline, "Drawline/"}};
const std::map<int, int> Config::MoveDic{{9, 5}, {13, 11}, {33, 11}, {36, 9}, {55, 16}, {72, 8}};
const std::map<int, std::vector<std::string>> Config::PassDic{{0, Symbols('0', '9')}, {1, Symbols('A', 'Z')}};

engine::Vec3 Config::StartPointFor(int level) {
  if (level == 28 || level == 29) return StarPos2;
  if (level == 74) return StarPos3;
  return StarPos;
}

// Drawline level 3 gives "line_level_3"; at EndLevel the same type gives a "main_level_" name.
std::string Config::LevelName(GameType type, int level) {
  return Lookup(GameDic, ModeOf(type, level)) + "_level_" + std::to_string(level);
}

std::string Config::LevelFolder(GameType type, int level) {
  return "Prefabs/" + Lookup(GamePathDic, ModeOf(type, level));
}

// Unlike Lookup, this does not throw on an unknown type but gives it the main game's top level.
int Config::TopLevel(GameType type) { return type == GameType::drawline ? LineTopLevel : MainTopLevel; }

std::string Config::LevelFileName(int level) { return "Level_" + std::to_string(level) + ".json"; }

}  // namespace lumatoy
