#pragma once
// A component that writes every life-cycle call it receives into a shared journal as
// "<object>.<call>", and can run an action from any of them.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace engine::testing {

using Journal = std::vector<std::string>;

class Recorder : public Component {
  LUMATOY_COMPONENT(Recorder)
 public:
  explicit Recorder(Journal* journal = nullptr) : m_Journal(journal) {}

  std::function<void()> onAwake, onStart, onUpdate, onFixedUpdate, onDestroy, onDisable;

  void Awake() override { Note("Awake", onAwake); }
  void OnEnable() override { Note("OnEnable", nullptr); }
  void Start() override { Note("Start", onStart); }
  void Update() override { Note("Update", onUpdate); }
  void FixedUpdate() override { Note("FixedUpdate", onFixedUpdate); }
  void OnDisable() override { Note("OnDisable", onDisable); }
  void OnDestroy() override { Note("OnDestroy", onDestroy); }

 private:
  void Note(const char* call, const std::function<void()>& action) {
    if (m_Journal) m_Journal->push_back(gameObject().name() + "." + call);
    if (action) action();
  }
  Journal* m_Journal;
};

/// The entries of `journal` that mention `object` (keeps the order).
inline Journal Only(const Journal& journal, const std::string& object) {
  Journal out;
  for (auto& entry : journal)
    if (entry.rfind(object + ".", 0) == 0) out.push_back(entry);
  return out;
}

}  // namespace engine::testing
