// Draw-line levels 1 to 10 played from the main menu: the level's hint drawing, traced by a
// finger, wins it — on the play area's own screen, on a wider phone screen, and by a hand that
// misses the drawing by a little — and the obvious stroke, straight from the ball to the
// finish, does not.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "drawline/line.h"
#include "engine/core/game_object.h"
#include "foundation/dispather.h"
#include "level/config.h"
#include "level/game_mgr.h"
#include "walkthrough/support/draw.h"

namespace lumatoy::test {
namespace {

// An aggregate, so Plays can leave out the last member and get a stroke exactly on the drawing.
struct Play {
  int level;
  engine::Vec2Int screen;
  engine::Vec2 miss{0, 0};  ///< how far the hand draws from the hint drawing
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages; without it a
// Play would be printed as raw bytes.
void PrintTo(const Play& play, std::ostream* out) {
  *out << "level " << play.level << " on " << play.screen.x << " off by " << play.miss.x << ","
       << play.miss.y;
}

// Each level gets three plays: exact on the play screen, exact on the wide one, and shifted on the
// play screen. The shift goes round the four diagonals by level % 4, so level 1 uses {-12, 12} and
// level 4 uses {12, 12}.
std::vector<Play> Plays() {
  const engine::Vec2 misses[] = {{12, 12}, {-12, 12}, {12, -12}, {-12, -12}};
  std::vector<Play> plays;
  for (int level = 1; level <= Config::LineTopLevel; ++level) {
    plays.push_back({level, kPlayScreen});
    plays.push_back({level, kWideScreen});
    plays.push_back({level, kPlayScreen, misses[level % 4]});
  }
  return plays;
}

/// With LUMATOY_DRAW_TRACE set, where the ball and the finish are every 0.1 s (to tune a level).
void Trace(GameRunner& runner, float seconds) {
  GameMgr& game = runner.game();
  int start = game.m_CurLevel;
  // Tracing runs the game itself, up to 300 frames for 5 s, and stops early once the current level
  // changes.
  for (int frame = 0; frame < seconds * 60 && game.m_CurLevel == start; ++frame) {
    runner.Frames(1);
    // Every sixth frame at 60 frames a second is one row per 0.1 s. Rows are skipped while the
    // ball or the finish is absent.
    if (frame % 6 != 0 || !game.m_Player || !game.m_Finish) continue;
    std::printf("t=%.1f ball=(%.0f, %.0f) finish=(%.0f, %.0f)", frame / 60.0,
                game.m_Player->transform().position().x, game.m_Player->transform().position().y,
                game.m_Finish->transform().position().x, game.m_Finish->transform().position().y);
    // The count is checked first because front() and back() need a point. The points are local to
    // the line, so they are transformed to show where its ends are after it has moved.
    if (auto* line = runner.engine().FindObjectOfType<Line>(); line && line->pointCount > 0) {
      engine::Vec2 a = line->transform().TransformPoint(line->points.front());
      engine::Vec2 b = line->transform().TransformPoint(line->points.back());
      std::printf(" line=(%.0f, %.0f)-(%.0f, %.0f)", a.x, a.y, b.x, b.y);
    }
    std::printf("\n");
  }
}

class DrawLineWalkthrough : public ::testing::TestWithParam<Play> {
 protected:
  GameRunner runner;
};

TEST_P(DrawLineWalkthrough, TracingTheHintDrawingWinsTheLevel) {
  const Play& play = GetParam();
  StartDrawLineLevel(runner, play.level);
  ASSERT_EQ(runner.game().m_CurLevel, play.level);
  ASSERT_TRUE(runner.PanelShown("DrawLinePanel"));
  std::vector<engine::Vec2> path = HintPath(runner);
  ASSERT_GE(path.size(), 2u) << "the level has no hint drawing";
  // Every point gets the same offset, so the stroke keeps its shape and only its place is wrong.
  for (engine::Vec2& p : path) p = p + play.miss;
  DrawStroke(runner, path, play.screen);
  if (std::getenv("LUMATOY_DRAW_TRACE")) Trace(runner, 5);
  // Level 3 leads to 4, but the last level has no successor and leads to EndLevel. The highest
  // level reached still goes up by one there.
  EXPECT_EQ(WaitForOutcome(runner, 5),
            play.level < Config::LineTopLevel ? play.level + 1 : Config::EndLevel);
  EXPECT_EQ(runner.game().m_MaxLevel, play.level + 1);
}

// Test names must be unique within the suite, hence the suffixes: Level3, Level3Wide,
// Level3OffTheDrawing. Checking miss.x is enough because no shift in Plays has a zero x.
INSTANTIATE_TEST_SUITE_P(Levels, DrawLineWalkthrough, ::testing::ValuesIn(Plays()),
                         [](const ::testing::TestParamInfo<Play>& info) {
                           const Play& p = info.param;
                           return "Level" + std::to_string(p.level) +
                                  (p.screen.x > 1920 ? "Wide" : "") +
                                  (p.miss.x != 0 ? "OffTheDrawing" : "");
                         });

class DrawLineWrongMove : public ::testing::TestWithParam<int> {
 protected:
  GameRunner runner;
};

TEST_P(DrawLineWrongMove, AStraightStrokeFromTheBallToTheFinishDoesNotWin) {
  const int level = GetParam();
  StartDrawLineLevel(runner, level);
  int resets = 0;
  // Added after the level has started, so the first entry is not counted and each count is a later
  // one.
  Dispather::Instance()->AddEventListener(Config::GotoLevel,
                                          Delegate<>(&resets, [&resets] { ++resets; }));
  engine::Vec2 ball = runner.game().m_Player->transform().position().xy();
  engine::Vec2 finish = runner.game().m_Finish->transform().position().xy();
  // A unit vector, used to keep the stroke 60 units clear of both ends. With the ball at x 300 and
  // the finish at x 1300 on one height, the stroke runs from 360 to 1240.
  engine::Vec2 toward = (finish - ball) / engine::Vec2::Distance(ball, finish);
  DrawStroke(runner, {ball + toward * 60, finish - toward * 60});
  if (std::getenv("LUMATOY_DRAW_TRACE")) Trace(runner, 5);
  // The result is the same level whether the attempt failed or is still running, so the reset
  // count is needed to tell them apart. The wait is a little over five seconds to let the failed
  // attempt run out.
  EXPECT_EQ(WaitForOutcome(runner, 5.5f), level);
  EXPECT_GE(resets, 1) << "the level starts over once the attempt has failed";
  EXPECT_EQ(runner.game().m_MaxLevel, level);
}

// The end of Range is exclusive, so this covers levels 1 to 10.
INSTANTIATE_TEST_SUITE_P(Levels, DrawLineWrongMove, ::testing::Range(1, 11),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Level" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace lumatoy::test
