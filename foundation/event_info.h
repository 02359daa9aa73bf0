#pragma once
// The records of the main event bus: one ordered multicast list of listeners per event name and
// argument signature. IEventInfo is the common marker so one map can hold every signature.

#include <algorithm>
#include <vector>

#include "foundation/delegate.h"

namespace lumatoy {

class IEventInfo {
 public:
  virtual ~IEventInfo() = default;
};

/// Listeners of one signature (zero to three arguments) under one event name.
template <class... Args>
class EventInfo : public IEventInfo {
 public:
  explicit EventInfo(Delegate<Args...> first) { actions.push_back(std::move(first)); }

  /// Removes the last occurrence of `listener`, as multicast subtraction does.
  void Remove(const Delegate<Args...>& listener) {
    auto it = std::find(actions.rbegin(), actions.rend(), listener);
    if (it != actions.rend()) actions.erase(std::next(it).base());
  }

  std::vector<Delegate<Args...>> actions;
};

}  // namespace lumatoy
