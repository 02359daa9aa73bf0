// Trick levels 6 to 30 that are courses of running and jumping, played from the level select:
// the way through ends in the next level, the obvious wrong move does not.

#include <gtest/gtest.h>

#include "level/game_mgr.h"
#include "walkthrough/support/trick_play.h"

namespace lumatoy::test {
namespace {

using engine::Key;

/// A level solved by running and jumping alone.
struct Course {
  int level;
  std::vector<Leg> solve;  ///< reaches the next level
  std::vector<Leg> wrong;  ///< the obvious wrong move: stays on the level
  const char* wrongMove;
};

void PrintTo(const Course& course, std::ostream* out) { *out << "level " << course.level; }

class CourseWalkthrough : public ::testing::TestWithParam<Course> {
 protected:
  GameRunner runner;
};

TEST_P(CourseWalkthrough, TheWayThroughEndsInTheNextLevel) {
  const Course& course = GetParam();
  EnterLevel(runner, course.level);
  ASSERT_EQ(runner.game().m_CurLevel, course.level);
  EXPECT_EQ(FollowRoute(runner, course.solve), course.level + 1)
      << "hero at " << runner.heroPos().x << "," << runner.heroPos().y;
  ExpectNextLevelEntered(runner, course.level);
}

TEST_P(CourseWalkthrough, TheObviousWrongMoveDoesNotWin) {
  const Course& course = GetParam();
  SCOPED_TRACE(course.wrongMove);
  EnterLevel(runner, course.level);
  EXPECT_EQ(FollowRoute(runner, course.wrong), course.level);
  EXPECT_EQ(runner.game().m_MaxLevel, course.level);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, CourseWalkthrough,
    ::testing::Values(
        Course{7,
               {{Key::D, NAN, {{650}, {925}, {1290}}}},
               {{Key::D, NAN, {}, 4}},
               "walking into the spikes"},
        Course{9,
               {{Key::A, NAN, {}, 0.7f},
                {Key::A, 170, {{330}}},
                {Key::D, NAN, {}, 1.2f},
                {Key::D, NAN, {{520}, {760}, {1170}}}},
               {{Key::D, NAN, {{520}, {760}, {1170}}, 6}},
               "going forward to the locked door"},
        Course{10,
               {{Key::D, NAN, {{500}, {800}, {1160}, {1520}}}},
               {{Key::D, NAN, {}, 5}},
               "running along the floor"},
        Course{17,
               {{Key::D, NAN, {{400}, {560}, {700}, {900}}}},
               {{Key::D, NAN, {}, 4}},
               "walking straight to the door"},
        Course{25,
               {{Key::D, 1510, {{370}, {490}}}, {Key::A, 1360, {{1520}}}, {Key::D, NAN, {{1350}}}},
               {{Key::D, NAN, {{370}, {490}, {1290}}, 6}},
               "jumping over the pit"},
        Course{27,
               {{Key::D, NAN, {{760}, {930}}}},
               {{Key::D, NAN, {{760}}, 5}},
               "the short way under the roof"},
        Course{28, {{Key::D, NAN, {{440}}}}, {{Key::D, NAN, {}, 5}}, "walking off the cliff"}),
    [](const ::testing::TestParamInfo<Course>& info) {
      return "Level" + std::to_string(info.param.level);
    });

}  // namespace
}  // namespace lumatoy::test
