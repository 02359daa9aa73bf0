/*
 * Runs delayed callbacks from two lists, one for each clock, where a clock is the running sum of
 * frame deltas. Schedule() takes a free task from the pool or makes one, stamps its due time and
 * appends it to the list of its clock. Update() advances both clocks before it looks for due
 * tasks, and a task goes back to the pool before its callback runs.
 */
#include "foundation/schedule_system.h"

#include <algorithm>

namespace lumatoy {

int ScheduleSystem::HandScheduleTask(ScheduleTask::Action handleAction, std::any handleArgs, bool ignoreTimeScale,
                                     float handleTime) {
  return Instance()->Schedule(std::move(handleAction), std::move(handleArgs), ignoreTimeScale, handleTime);
}

int ScheduleSystem::Schedule(ScheduleTask::Action action, std::any args, bool ignoreTimeScale, float delay) {
  ++TaskID;
  std::unique_ptr<ScheduleTask> task = TakeFreeTask();
  // Stays valid after the push_back below, which moves the pointer and not the task.
  ScheduleTask& t = *task;
  (ignoreTimeScale ? m_IgnoreTimeTaskList : m_TaskList).push_back(std::move(task));
  t.m_IgnoreTimeScale = ignoreTimeScale;
  t.m_CreateTime = ignoreTimeScale ? m_IgnoreTimer : m_Timer;
  t.m_HandleTime = t.m_CreateTime + delay;
  t.m_HandleAction = std::move(action);
  t.m_HandleArgs = std::move(args);
  t.m_Start = true;
  t.ID = TaskID;
  return TaskID;
}

std::unique_ptr<ScheduleTask> ScheduleSystem::TakeFreeTask() {
  auto it = std::find_if(m_PoolList.begin(), m_PoolList.end(), [](const auto& t) { return !t->m_Start; });
  if (it == m_PoolList.end()) return std::make_unique<ScheduleTask>();
  std::unique_ptr<ScheduleTask> task = std::move(*it);
  m_PoolList.erase(it);
  return task;
}

void ScheduleSystem::Update() {
  const engine::Time& time = engine().time();
  m_IgnoreTimer += time.unscaledDeltaTime();
  m_Timer += time.deltaTime();
  RunFirstDue(m_IgnoreTimeTaskList, m_IgnoreTimer);
  RunFirstDue(m_TaskList, m_Timer);
}

void ScheduleSystem::RunFirstDue(std::vector<std::unique_ptr<ScheduleTask>>& list, float clock) {
  // List order decides, not the due time: at clock 10, with due times 9 and then 4, the first runs
  // now and the second waits for a later frame. The comparison is strict, so a delay of 0 still
  // needs the clock to advance.
  auto it = std::find_if(list.begin(), list.end(), [clock](const auto& t) { return clock > t->m_HandleTime; });
  if (it == list.end()) return;
  // Taken out before the call: a callback that schedules appends behind it and cannot shift it.
  std::unique_ptr<ScheduleTask> task = std::move(*it);
  list.erase(it);
  // Moved out before Release() clears them; the callback may schedule again and be given this same
  // task object.
  ScheduleTask::Action action = std::move(task->m_HandleAction);
  std::any args = std::move(task->m_HandleArgs);
  task->Release();
  m_PoolList.push_back(std::move(task));
  if (action) action(args);
}

}  // namespace lumatoy
