#pragma once
// One pending or pooled delayed call of ScheduleSystem.

#include <any>
#include <functional>

namespace lumatoy {

class ScheduleTask {
 public:
  using Action = std::function<void(const std::any&)>;

  /// Back to the free state, ready for reuse from the pool.
  void Release();

  int ID = -1;  ///< task number while scheduled; -1 while free
  bool m_Start = false;
  bool m_IgnoreTimeScale = false;
  float m_CreateTime = 0;
  float m_HandleTime = 0;
  std::any m_HandleArgs;
  Action m_HandleAction;
};

}  // namespace lumatoy
