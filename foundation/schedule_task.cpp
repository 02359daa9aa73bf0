/*
 * Resets each field of a task, so a pooled one holds on to no callback or argument.
 */
#include "foundation/schedule_task.h"

namespace lumatoy {

void ScheduleTask::Release() {
  m_Start = false;
  m_IgnoreTimeScale = false;
  m_CreateTime = 0;
  m_HandleTime = 0;
  ID = -1;
  m_HandleArgs.reset();
  m_HandleAction = nullptr;
}

}  // namespace lumatoy
