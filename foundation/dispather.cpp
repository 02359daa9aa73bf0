/*
 * Handles listeners without arguments, kept in actionList apart from the typed ones; a typed
 * TriggerEvent ends by calling the one here, so they hear both kinds of raise.
 */
#include "foundation/dispather.h"

namespace lumatoy {

void Dispather::AddEventListener(const std::string& name, Delegate<> listener) {
  auto& slot = actionList[name];
  // A new name has a null slot and the cast of null is null, so the first listener creates the
  // record.
  if (auto* info = dynamic_cast<EventInfo<>*>(slot.get()))
    info->actions.push_back(std::move(listener));
  else
    slot = std::make_unique<EventInfo<>>(std::move(listener));
}

void Dispather::RemoveEventListener(const std::string& name, const Delegate<>& listener) {
  auto it = actionList.find(name);
  if (it == actionList.end()) return;
  if (auto* info = dynamic_cast<EventInfo<>*>(it->second.get())) info->Remove(listener);
}

void Dispather::TriggerEvent(const std::string& name) {
  auto it = actionList.find(name);
  if (it == actionList.end()) return;
  auto* info = dynamic_cast<EventInfo<>*>(it->second.get());
  if (!info || info->actions.empty()) return;
  auto snapshot = info->actions;  // listeners changed by a listener count from the next raise
  for (auto& listener : snapshot) listener();
}

}  // namespace lumatoy
