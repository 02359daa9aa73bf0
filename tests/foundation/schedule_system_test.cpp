/*
 * Checks delayed callbacks that run on either the game clock or the real clock. HandScheduleTask
 * queues an action with its argument and delay and returns a number; the engine's frames then
 * advance the clocks and run what is due. At most one task per clock runs in a frame, and finished
 * task objects go back to a pool for reuse.
 */
#include "foundation/schedule_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/support/test_engine.h"

namespace lumatoy {
namespace {

class ScheduleSystemTest : public ::testing::Test {
 protected:
  test::TestEngine env;
  std::vector<std::string> ran;
  ScheduleTask::Action Note(std::string name) {
    return [this, name](const std::any&) { ran.push_back(name); };
  }
  void Frame(float seconds = 0.1f) { env.engine().Frame(seconds); }
};

// Both clocks draw from one counter, so a number identifies a task without naming its clock.
TEST_F(ScheduleSystemTest, NumbersStartAtOneAndCountAcrossClocks) {
  EXPECT_EQ(ScheduleSystem::HandScheduleTask(nullptr, {}, false, 1), 1);
  EXPECT_EQ(ScheduleSystem::HandScheduleTask(nullptr, {}, true, 1), 2);
  EXPECT_EQ(ScheduleSystem::HandScheduleTask(nullptr, {}, false, 1), 3);
}

// Even with no delay the action does not run inside the scheduling call; it waits for a frame.
TEST_F(ScheduleSystemTest, ZeroDelayRunsOnTheFirstStepThatAdvancesTheClock) {
  std::any seen;
  ScheduleSystem::HandScheduleTask([&](const std::any& a) { seen = a; }, 42, false, 0);
  EXPECT_FALSE(seen.has_value());
  Frame();
  ASSERT_TRUE(seen.has_value());
  EXPECT_EQ(std::any_cast<int>(seen), 42);
}

// At scale 0 the five frames add 0.5 s to the real clock and nothing to the game clock. One more
// frame of 0.1 s then passes the 0.05 s delay.
TEST_F(ScheduleSystemTest, GameClockStopsAtTimeScaleZeroRealClockDoesNot) {
  ScheduleSystem::HandScheduleTask(Note("game"), {}, false, 0.05f);
  ScheduleSystem::HandScheduleTask(Note("real"), {}, true, 0.05f);
  env.engine().time().SetTimeScale(0);
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(ran, (std::vector<std::string>{"real"}));
  env.engine().time().SetTimeScale(1);
  Frame();
  EXPECT_EQ(ran, (std::vector<std::string>{"real", "game"}));
}

// After 0.3 s both game tasks are due, but the one scheduled first runs first, even though the
// other's time came earlier. The second waits a frame.
TEST_F(ScheduleSystemTest, DueTasksRunOnePerClockPerFrameInSchedulingOrder) {
  ScheduleSystem::HandScheduleTask(Note("late-due"), {}, false, 0.2f);
  ScheduleSystem::HandScheduleTask(Note("early-due"), {}, false, 0.01f);
  ScheduleSystem::HandScheduleTask(Note("real"), {}, true, 0.01f);
  Frame(0.3f);
  EXPECT_EQ(ran, (std::vector<std::string>{"real", "late-due"}));
  Frame(0.01f);
  EXPECT_EQ(ran, (std::vector<std::string>{"real", "late-due", "early-due"}));
}

TEST_F(ScheduleSystemTest, TaskScheduledFromACallbackWaitsForALaterFrameAndTasksArePooled) {
  ScheduleSystem::HandScheduleTask(
      [&](const std::any&) {
        ran.push_back("outer");
        ScheduleSystem::HandScheduleTask(Note("inner"), {}, false, 0);
      },
      {}, false, 0);
  Frame();
  EXPECT_EQ(ran, (std::vector<std::string>{"outer"}));
  Frame();
  EXPECT_EQ(ran, (std::vector<std::string>{"outer", "inner"}));
  ScheduleSystem* system = ScheduleSystem::Instance();
  EXPECT_TRUE(system->m_TaskList.empty());
  // One object served both tasks, so "outer" must have been back in the pool before its callback
  // scheduled "inner".
  ASSERT_EQ(system->m_PoolList.size(), 1u);  // the run task was reused, not a second one made
  EXPECT_EQ(system->m_PoolList[0]->ID, -1);
  // Clearing the action frees whatever the callback captured while the task waits in the pool.
  EXPECT_FALSE(system->m_PoolList[0]->m_HandleAction);
}

}  // namespace
}  // namespace lumatoy
