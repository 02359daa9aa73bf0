#pragma once
// One-shot delayed calls on the game clock (scaled time: stops while the time scale is 0) or on
// the real-time clock. Each frame at most one due task runs per clock: the first task in
// scheduling order whose due time has passed. Run tasks are pooled and reused.

#include <any>
#include <memory>
#include <vector>

#include "foundation/schedule_task.h"
#include "foundation/singleton_mono.h"

namespace lumatoy {

class ScheduleSystem : public SingletonMono<ScheduleSystem> {
  LUMATOY_COMPONENT(ScheduleSystem)

 public:
  /// Runs `handleAction(handleArgs)` once, `handleTime` seconds from now on the chosen clock.
  /// Returns the task number (informational: tasks cannot be cancelled).
  static int HandScheduleTask(ScheduleTask::Action handleAction, std::any handleArgs, bool ignoreTimeScale,
                              float handleTime);

  void Update() override;

  int TaskID = 0;
  float m_IgnoreTimer = 0;
  float m_Timer = 0;
  std::vector<std::unique_ptr<ScheduleTask>> m_IgnoreTimeTaskList;
  std::vector<std::unique_ptr<ScheduleTask>> m_TaskList;
  std::vector<std::unique_ptr<ScheduleTask>> m_PoolList;

 private:
  int Schedule(ScheduleTask::Action action, std::any args, bool ignoreTimeScale, float delay);
  std::unique_ptr<ScheduleTask> TakeFreeTask();
  void RunFirstDue(std::vector<std::unique_ptr<ScheduleTask>>& list, float clock);
};

}  // namespace lumatoy
