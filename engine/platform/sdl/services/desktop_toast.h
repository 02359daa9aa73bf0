#pragma once
// A toast on the desktop: the message in a dark strip near the bottom of the window for a
// couple of seconds (real time), drawn over everything; a new toast replaces the one showing.

#include "engine/core/game_object.h"
#include "engine/platform/toast.h"

namespace engine {

class DesktopToast : public Toast {
 public:
  explicit DesktopToast(Engine& engine) : m_Engine(engine) {}
  void Show(const std::string& message) override;

  static constexpr float kSeconds = 2.5f;
  static constexpr int kSortingOrder = 990;
  /// The toast showing now, if any (tests, screenshots).
  GameObject* current() const { return m_Current.Get(); }

 private:
  Engine& m_Engine;
  Ref<GameObject> m_Current;
};

}  // namespace engine
