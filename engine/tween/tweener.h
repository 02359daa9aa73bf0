#pragma once
// A tween of one property: reads its start value when it begins, then sets the eased blend of
// start and end on every render. The property is reached through two closures made by the
// Tween factories, so one class serves positions, scales, rotations, colours and paths.

#include <functional>

#include "engine/core/component.h"
#include "engine/tween/tween_node.h"

namespace engine::detail {

class Tweener final : public TweenNode {
 public:
  /// `begin` reads the start values; `apply` sets the value for an eased share 0..1.
  Tweener(double duration, std::function<void()> begin, std::function<void(float)> apply)
      : m_Duration(duration), m_Begin(std::move(begin)), m_Apply(std::move(apply)) {}

  double Duration() const override { return m_Duration; }
  /// Also dies with this component (a colour tween on an image that is removed).
  void SetComponent(Component* component) {
    m_Component = component;
    m_HasComponent = component != nullptr;
  }

 protected:
  void OnBegin() override {
    if (m_Begin) m_Begin();
  }
  void Render(double from, double to) override;
  bool TargetAlive() const override { return !m_HasComponent || m_Component; }

 private:
  double m_Duration;
  std::function<void()> m_Begin;
  std::function<void(float)> m_Apply;
  Ref<Component> m_Component;
  bool m_HasComponent = false;
};

}  // namespace engine::detail
