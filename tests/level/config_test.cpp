/*
 * Checks Config's level names, fixed tables and start points; the start points are shared statics,
 * so the last test clears them when it is done.
 */
#include "level/config.h"

#include <gtest/gtest.h>

namespace lumatoy {
namespace {

TEST(Config, LevelNamesAndFolders) {
  struct Case {
    GameType type;
    int level;
    const char* name;
    const char* folder;
  };
  // Level 999 has the main mode's name and folder for both types, so drawline 999 is not
  // "line_level_999".
  for (Case c : {Case{GameType::maozi, 10, "main_level_10", "Prefabs/Level/"},
                 Case{GameType::drawline, 3, "line_level_3", "Prefabs/Drawline/"},
                 Case{GameType::maozi, 999, "main_level_999", "Prefabs/Level/"},
                 Case{GameType::drawline, 999, "main_level_999", "Prefabs/Level/"}}) {
    EXPECT_EQ(Config::LevelName(c.type, c.level), c.name);
    EXPECT_EQ(Config::LevelFolder(c.type, c.level), c.folder);
  }
  // A game type outside the known ones is refused with an exception, not given a made-up name.
  EXPECT_THROW(Config::LevelName(static_cast<GameType>(5), 1), std::invalid_argument);
  EXPECT_EQ(Config::LevelFileName(7), "Level_7.json");
}

TEST(Config, Tables) {
  EXPECT_EQ(Config::MoveDic, (std::map<int, int>{{9, 5}, {13, 11}, {33, 11}, {36, 9}, {55, 16}, {72, 8}}));
  ASSERT_EQ(Config::PassDic.at(0).size(), 10u);
  EXPECT_EQ(Config::PassDic.at(0).back(), "9");
  ASSERT_EQ(Config::PassDic.at(1).size(), 26u);
  EXPECT_EQ(Config::PassDic.at(1).front(), "A");
  EXPECT_EQ(Config::PassDic.at(1).back(), "Z");
  EXPECT_EQ(Config::TopLevel(GameType::maozi), 80);
  EXPECT_EQ(Config::TopLevel(GameType::drawline), 10);
}

TEST(Config, StartPointsByLevel) {
  // Distinct x values tell which point came back: 28 and 29 use the second, 74 the third, and 30
  // falls back to the first.
  Config::StarPos = {1, 0, 0};
  Config::StarPos2 = {2, 0, 0};
  Config::StarPos3 = {3, 0, 0};
  EXPECT_EQ(Config::StartPointFor(28).x, 2);
  EXPECT_EQ(Config::StartPointFor(29).x, 2);
  EXPECT_EQ(Config::StartPointFor(74).x, 3);
  EXPECT_EQ(Config::StartPointFor(30).x, 1);
  Config::StarPos = Config::StarPos2 = Config::StarPos3 = {};
}

}  // namespace
}  // namespace lumatoy
