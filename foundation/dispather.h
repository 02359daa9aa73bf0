#pragma once
// The game's main event bus: listeners meet by event name, with zero to three typed
// arguments, and run at once inside the raising call. A raise walks a copy of the listener list,
// so listeners added or removed during a raise take effect from the next one. One name carries
// one typed signature at a time: adding a listener of another signature replaces the record.

#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include "foundation/base_mgr.h"
#include "foundation/event_info.h"

namespace lumatoy {

class Dispather : public BaseMgr<Dispather> {
  LUMATOY_COMPONENT(Dispather)

 public:
  void AddEventListener(const std::string& name, Delegate<> listener);
  void RemoveEventListener(const std::string& name, const Delegate<>& listener);
  void TriggerEvent(const std::string& name);

  template <class R>
  void AddEventListener(const std::string& name, std::type_identity_t<R>* receiver, void (R::*method)()) {
    AddEventListener(name, Delegate<>(receiver, method));
  }
  template <class R>
  void RemoveEventListener(const std::string& name, std::type_identity_t<R>* receiver, void (R::*method)()) {
    RemoveEventListener(name, Delegate<>(receiver, method));
  }

  template <class... Args>
    requires(sizeof...(Args) >= 1 && sizeof...(Args) <= 3)
  void AddEventListener(const std::string& name, Delegate<Args...> listener) {
    auto& slot = actionsList[name];
    if (auto* info = dynamic_cast<EventInfo<Args...>*>(slot.get()))
      info->actions.push_back(std::move(listener));
    else
      slot = std::make_unique<EventInfo<Args...>>(std::move(listener));
  }
  template <class R, class... Args>
    requires(sizeof...(Args) >= 1 && sizeof...(Args) <= 3)
  void AddEventListener(const std::string& name, std::type_identity_t<R>* receiver, void (R::*method)(Args...)) {
    AddEventListener<Args...>(name, Delegate<Args...>(receiver, method));
  }

  template <class... Args>
    requires(sizeof...(Args) >= 1 && sizeof...(Args) <= 3)
  void RemoveEventListener(const std::string& name, const Delegate<Args...>& listener) {
    auto it = actionsList.find(name);
    if (it == actionsList.end()) return;
    if (auto* info = dynamic_cast<EventInfo<Args...>*>(it->second.get())) info->Remove(listener);
  }
  template <class R, class... Args>
    requires(sizeof...(Args) >= 1 && sizeof...(Args) <= 3)
  void RemoveEventListener(const std::string& name, std::type_identity_t<R>* receiver, void (R::*method)(Args...)) {
    RemoveEventListener<Args...>(name, Delegate<Args...>(receiver, method));
  }

  /// Calls the listeners of exactly this signature, then the argument-less ones of the name.
  template <class... Args>
    requires(sizeof...(Args) >= 1 && sizeof...(Args) <= 3)
  void TriggerEvent(const std::string& name, Args... args) {
    auto it = actionsList.find(name);
    if (it != actionsList.end()) {
      if (auto* info = dynamic_cast<EventInfo<Args...>*>(it->second.get())) {
        auto snapshot = info->actions;
        for (auto& listener : snapshot) listener(args...);
      }
    }
    TriggerEvent(name);
  }

  /// Listeners without arguments, by event name.
  std::map<std::string, std::unique_ptr<IEventInfo>> actionList;
  /// Listeners with one to three arguments, by event name (one signature per name).
  std::map<std::string, std::unique_ptr<IEventInfo>> actionsList;
};

}  // namespace lumatoy
