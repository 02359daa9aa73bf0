#pragma once
// A list of callbacks (onClick, onValueChanged…). Invoking walks a copy, so a listener may add
// or remove listeners, or destroy the object that owns the event.

#include <functional>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;
  void AddListener(Listener listener) { m_Listeners.push_back(std::move(listener)); }
  void RemoveAllListeners() { m_Listeners.clear(); }
  size_t listenerCount() const { return m_Listeners.size(); }
  void Invoke(Args... args) const {
    std::vector<Listener> snapshot = m_Listeners;
    for (auto& l : snapshot) l(args...);
  }

 private:
  std::vector<Listener> m_Listeners;
};

}  // namespace engine
