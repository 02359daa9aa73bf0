// Named start screens: what is accepted and what is refused.

#include "ui/screen_preset.h"

#include <gtest/gtest.h>

namespace lumatoy::test {
namespace {

using Screen = ScreenPreset::Screen;
using Language = LanguageMgr::LanguageEnum;

// Parse returns an empty string on success and otherwise a non-empty message, which is why the
// results are compared with "". A text without ":" keeps level 1, and one without "/" leaves
// setLanguage false: "hint:80/zh-Hant" gives Hint, 80 and OldChinese, while "menu" gives Menu, 1
// and no language.
TEST(ScreenPresetParse, AcceptsScreensLevelsAndLanguages) {
  struct Case { const char* text; Screen screen; int level; bool setLanguage; Language language; };
  const Case cases[] = {{"menu", Screen::Menu, 1, false, Language::English},
                        {"levels/zh", Screen::Levels, 1, true, Language::Chinese},
                        {"play:5", Screen::Play, 5, false, Language::English},
                        {"hint:80/zh-Hant", Screen::Hint, 80, true, Language::OldChinese},
                        {"pause/en", Screen::Pause, 1, true, Language::English},
                        {"settings", Screen::Settings, 1, false, Language::English},
                        {"line:10", Screen::Line, 10, false, Language::English},
                        {"linehint:3/zh", Screen::LineHint, 3, true, Language::Chinese},
                        {"linedraw", Screen::LineDraw, 1, false, Language::English}};
  for (const Case& c : cases) {
    ScreenPreset p;
    EXPECT_EQ(ScreenPreset::Parse(c.text, p), "") << c.text;
    EXPECT_EQ(p.screen, c.screen) << c.text;
    EXPECT_EQ(p.level, c.level) << c.text;
    EXPECT_EQ(p.setLanguage, c.setLanguage) << c.text;
    // Rows that set no language carry English only as filler, so it is not compared.
    if (c.setLanguage) {
      EXPECT_EQ(p.language, c.language) << c.text;
    }
  }
}

// The bad texts sit next to good ones: 0 and 81 lie just outside the accepted 80, "line:11" just
// past "line:10", "play:3x" has a tail after its number, and "hint:2/" has a slash with no
// language.
TEST(ScreenPresetParse, RefusesAnythingElseAndKeepsThePreviousPreset) {
  for (const char* bad : {"", "Menu", "play:0", "play:81", "play:x", "play:3x", "settings:2", "menu/fr", "hint:2/", "line:11", "linedraw:0"}) {
    ScreenPreset p;
    // 7 differs from the default of 1, so a preset that was reset or half filled before the
    // refusal would show.
    p.level = 7;
    EXPECT_NE(ScreenPreset::Parse(bad, p), "") << bad;
    EXPECT_EQ(p.level, 7) << bad;
  }
}

}  // namespace
}  // namespace lumatoy::test
