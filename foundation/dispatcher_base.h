#pragma once
// Generic keyed event hub: handlers of one argument type per key, in registration order,
// duplicates allowed. Dispatch walks by index and re-reads the list after every call, so a
// handler added during the walk runs in the same walk, and removing a handler during the walk
// makes the one right after it miss that walk. Each concrete hub has one instance for the
// process; tests reset it with ResetInstance().

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "foundation/delegate.h"

namespace lumatoy {

template <class TSelf, class TParam, class TKey>
class DispatcherBase {
 public:
  using OnActionHandler = Delegate<TParam>;

  virtual ~DispatcherBase() = default;

  static TSelf& Instance() {
    if (!s_instance) s_instance = std::make_unique<TSelf>();
    return *s_instance;
  }
  /// Drops the hub of this kind (tests only; the game keeps it for the process).
  static void ResetInstance() { s_instance.reset(); }

  void AddEventListener(const TKey& key, OnActionHandler handler) { dic[key].push_back(std::move(handler)); }

  /// Removes the first equal handler; a key left without handlers is removed.
  void RemoveEventListener(const TKey& key, const OnActionHandler& handler) {
    auto it = dic.find(key);
    if (it == dic.end()) return;
    auto& list = it->second;
    auto found = std::find(list.begin(), list.end(), handler);
    if (found != list.end()) list.erase(found);
    if (list.empty()) dic.erase(it);
  }

  void Dispatch(const TKey& key, TParam p) {
    for (size_t i = 0;; ++i) {
      auto it = dic.find(key);  // a handler may have removed the key's last entry
      if (it == dic.end() || i >= it->second.size()) return;
      OnActionHandler handler = it->second[i];  // the list may grow under the call
      handler(p);
    }
  }
  void Dispatch(const TKey& key) { Dispatch(key, TParam{}); }

  virtual void Dispose() {}

  std::map<TKey, std::vector<OnActionHandler>> dic;

 private:
  inline static std::unique_ptr<TSelf> s_instance;
};

}  // namespace lumatoy
