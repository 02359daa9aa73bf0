#pragma once
// The small static tables several parts of the game read: mode names and content folders,
// level scroll widths, the number-lock symbol sets, the hero's start points, and the names of
// the main-bus events, the stored keys and the sounds.

#include <map>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "level/game_type.h"

namespace lumatoy {

class Config {
 public:
  static const std::map<GameType, std::string> GameDic;
  static const std::map<GameType, std::string> GamePathDic;
  /// Level number → scroll width in ground tiles.
  static const std::map<int, int> MoveDic;
  /// Lock symbol type → its symbols (0: digits, 1: capital letters).
  static const std::map<int, std::vector<std::string>> PassDic;

  /// Hero start points; zero until the trick-level panel copies them from its markers.
  inline static engine::Vec3 StarPos{};
  inline static engine::Vec3 StarPos2{};  ///< levels 28 and 29
  inline static engine::Vec3 StarPos3{};  ///< level 74
  /// The start point of a trick level.
  static engine::Vec3 StartPointFor(int level);

  static constexpr int MainTopLevel = 80;
  static constexpr int LineTopLevel = 10;
  /// The screen after the last level of either mode.
  static constexpr int EndLevel = 999;

  /// Template name of a level: "main_level_7"; level 999 is always "main_level_999".
  static std::string LevelName(GameType type, int level);
  /// Content folder of a level's template: "Prefabs/Level/" or "Prefabs/Drawline/".
  static std::string LevelFolder(GameType type, int level);
  /// Highest level of a mode.
  static int TopLevel(GameType type);
  /// "Level_12.json".
  static std::string LevelFileName(int level);
  /// Folder of the level files inside the packaged content.
  static constexpr const char* LevelFileFolder = "DownLoad/JsonConfig/";

  // Main-bus events.
  static constexpr const char* GotoLevel = "GotoLevel";
  static constexpr const char* CreatePlayer = "CreatePlayer";
  static constexpr const char* StopGame = "StopGame";
  static constexpr const char* PlayerMove = "PlayerMove";
  static constexpr const char* EatHint = "EatHint";
  static constexpr const char* ChangeAlpha = "ChangeAlpha";
  static constexpr const char* ChangeLanguage = "ChangeLanguage";
  static constexpr const char* EndDraw = "EndDraw";
  static constexpr const char* ShowHint = "ShowHint";

  // Stored keys.
  static constexpr const char* Audio = "SetModelSound";
  static constexpr const char* MainMaxLevel = "MainMaxLevel";
  static constexpr const char* LineMaxLevel = "LineMaxLevel";
  static constexpr const char* Light = "Light";
  static constexpr const char* FirstIn = "FirstIn_";
  static constexpr const char* FirstMainLogin = "FirstMainLogin";
  static constexpr const char* FirstLineLogin = "FirstLineLogin";

  // Sound names.
  static constexpr const char* LevelMenu = "levelmenu";
  static constexpr const char* Jump = "jump";
  static constexpr const char* Hit = "hit";
  static constexpr const char* GameOver = "gameover";
  static constexpr const char* Level1 = "level1";
  static constexpr const char* Level2 = "level2";
};

}  // namespace lumatoy
