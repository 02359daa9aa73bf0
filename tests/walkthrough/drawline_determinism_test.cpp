// The outcome of a draw-line attempt is physics: the same stroke must give the same motion,
// to the bit, on every run, or a solution could win once and fail the next time.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "drawline/line.h"
#include "engine/core/game_object.h"
#include "level/game_mgr.h"
#include "walkthrough/support/draw.h"

namespace lumatoy::test {
namespace {

/// The ball's, the finish's and the line's placement every frame for `seconds` after the stroke.
std::vector<float> Record(int level, float seconds) {
  GameRunner runner;
  StartDrawLineLevel(runner, level);
  DrawStroke(runner, HintPath(runner));
  std::vector<float> track;
  GameMgr& game = runner.game();
  for (int frame = 0; frame < seconds * 60 && game.m_CurLevel == level; ++frame) {
    runner.Frames(1);
    std::vector<engine::Transform*> moving{&game.m_Player->transform(),
                                           &game.m_Finish->transform()};
    if (auto* line = runner.engine().FindObjectOfType<Line>()) moving.push_back(&line->transform());
    for (engine::Transform* t : moving) {
      engine::Vec3 p = t->position();
      track.insert(track.end(), {p.x, p.y, t->localEulerAngles().z});
    }
  }
  return track;
}

TEST(DrawLineDeterminism, TheSameStrokeGivesTheSameMotionToTheBitOnEveryRun) {
  for (int level : {6, 8, 10}) {  // a tipping plank, a swinging hook, a long slide of many points
    SCOPED_TRACE(level);
    std::vector<float> first = Record(level, 2.5f), second = Record(level, 2.5f);
    ASSERT_GT(first.size(), 60u);
    ASSERT_EQ(first.size(), second.size());
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
  }
}

}  // namespace
}  // namespace lumatoy::test
