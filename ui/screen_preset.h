#pragma once
// Named screens the game can be started on, so screenshots and manual checks reach a panel
// without clicking through the menus: "<screen>[:<level>][/<language>]", where screen is one of
// menu, levels, play, hint, pause, settings (level: a trick level, 1 by default), or line,
// linehint, linedraw (level: a draw-line level; linehint shows its hint drawing, linedraw has
// its solving line drawn by a finger that has not lifted yet); language is zh, zh-Hant or en
// (this run only). For example "hint:3/en" or "linedraw:4".
#include <string>

#include "ui/language_mgr.h"

namespace engine {
class Engine;
}

namespace lumatoy {

struct ScreenPreset {
  enum class Screen { Menu, Levels, Play, Hint, Pause, Settings, Line, LineHint, LineDraw };

  Screen screen = Screen::Menu;
  int level = 1;
  bool setLanguage = false;
  LanguageMgr::LanguageEnum language = LanguageMgr::LanguageEnum::English;

  /// Reads a preset; "" when it is valid, else what is wrong with it.
  static std::string Parse(const std::string& text, ScreenPreset& out);
  /// Shows the screen over the started game (the main menu is already up).
  void Apply() const;

 private:
  void ApplyDrawLine() const;
};

}  // namespace lumatoy
