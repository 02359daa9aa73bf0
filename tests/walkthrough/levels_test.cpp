// Trick levels 1 to 5 played from the level select: the way through ends in the next level,
// the obvious wrong move does not.

#include <filesystem>

#include <gtest/gtest.h>

#include "level/game_mgr.h"
#include "walkthrough/support/play.h"

namespace lumatoy::test {
namespace {

// An empty solve means that holding right is enough to win, as on level 1. An empty wrong means
// that walking in the wrongWay direction without a jump is itself the wrong move, as on level 2.
struct Route {
  int level;
  engine::Key wrongWay;
  std::vector<Jump> solve;  ///< reaches the next level
  std::vector<Jump> wrong;  ///< the obvious wrong move: stays on the level
  const char* wrongMove;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Route's namespace.
// Without it a failing case would be reported as the raw bytes of the struct.
void PrintTo(const Route& route, std::ostream* out) { *out << "level " << route.level; }

bool HasLevelContent(int level) {
  return std::filesystem::exists(std::string(LUMATOY_CONTENT_DIR) + "/DownLoad/AssetBundles/Prefabs/Level/main_level_" +
                                 std::to_string(level) + ".bytes");
}

class LevelWalkthrough : public ::testing::TestWithParam<Route> {
 protected:
  // GoogleTest builds a new fixture for each case, so progress stored while playing one route does
  // not reach the next.
  GameRunner runner;
};

TEST_P(LevelWalkthrough, TheWayThroughEndsInTheNextLevel) {
  const Route& route = GetParam();
  StartAtLevelSelect(runner, route.level);
  ClickLevelRow(runner, route.level);
  ASSERT_EQ(runner.game().m_CurLevel, route.level);
  ASSERT_TRUE(runner.PanelShown("GamePanel"));
  ASSERT_NE(runner.hero(), nullptr);
  EXPECT_EQ(RunRight(runner, route.solve, 12), route.level + 1)
      << "hero at " << runner.heroPos().x << "," << runner.heroPos().y << " near:\n"
      << runner.CollidersIn({runner.heroPos().x - 80, runner.heroPos().y - 80, 160, 160});
  EXPECT_EQ(runner.game().m_MaxLevel, route.level + 1);
  runner.Frames(2);
  if (HasLevelContent(route.level + 1)) {
    EXPECT_TRUE(runner.PanelShown("GamePanel"));
    // The message is evaluated only when the check fails, and then errors() holds at least one
    // line, so front() is not called on an empty list.
    EXPECT_TRUE(runner.errors().empty()) << runner.errors().front();
  } else {
    // A level without content yet: a pop-up says so and the level select comes back.
    EXPECT_TRUE(runner.PanelShown("LevelPanel"));
    EXPECT_FALSE(runner.PanelShown("GamePanel"));
    EXPECT_NE(runner.Find("Canvas/Panels/messageitem"), nullptr);
  }
}

TEST_P(LevelWalkthrough, TheObviousWrongMoveDoesNotWin) {
  const Route& route = GetParam();
  SCOPED_TRACE(route.wrongMove);
  StartAtLevelSelect(runner, route.level);
  ClickLevelRow(runner, route.level);
  EXPECT_EQ(Walk(runner, route.wrongWay, route.wrong, 8), route.level);
  EXPECT_EQ(runner.game().m_MaxLevel, route.level);
}

// Level 5 jumps at 700 in both scripts; the 0.3 in the winning one, the delay to a second jump in
// the air, is the whole difference. The lambda names the cases, such as Level3, for test filters.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelWalkthrough,
    ::testing::Values(
        Route{1, engine::Key::A, {}, {{150}}, "walking and jumping left, away from the door"},
        Route{2, engine::Key::D, {{480}, {960}}, {}, "walking without jumping"},
        Route{3, engine::Key::D, {{560}, {820}}, {{560}}, "hopping onto the step and running on without the key"},
        Route{4, engine::Key::D, {{440}, {560}, {780}}, {{440}, {560}}, "climbing past the key"},
        Route{5, engine::Key::D, {{700, 0.3f}}, {{700}}, "a single jump at the wall"}),
    [](const ::testing::TestParamInfo<Route>& info) { return "Level" + std::to_string(info.param.level); });

}  // namespace
}  // namespace lumatoy::test
