#pragma once
// Small null-safe helpers shared by the panels: template references may be missing from a
// damaged or older template, and a panel then logs once at set-up instead of crashing later.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace lumatoy::PanelUtil {

inline engine::GameObject& detail_ObjectOf(engine::GameObject* o) { return *o; }
inline engine::GameObject& detail_ObjectOf(engine::Component* c) { return c->gameObject(); }

/// Shows or hides the referenced object when it exists.
template <class T>
void SetActive(const engine::Ref<T>& ref, bool active) {
  if (T* t = ref.Get()) detail_ObjectOf(t).SetActive(active);
}

/// Whether the referenced object exists and is shown.
template <class T>
bool IsActive(const engine::Ref<T>& ref) {
  T* t = ref.Get();
  return t && detail_ObjectOf(t).activeSelf();
}

/// Logs a missing template reference of `panel`; true when it is present.
template <class T>
bool Require(const engine::Ref<T>& ref, const std::string& panel, const char* field) {
  if (ref) return true;
  engine::Log::Error(panel + ": the template does not set " + field);
  return false;
}

}  // namespace lumatoy::PanelUtil
