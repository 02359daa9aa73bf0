#pragma once
// Alpha, raycast blocking and interactability for an object and everything below it.

#include "engine/core/component.h"
#include "engine/input/pointer_events.h"

namespace engine {

class CanvasGroup : public Component, public IRaycastFilter {
  LUMATOY_COMPONENT(CanvasGroup)

 public:
  void Reflect(FieldVisitor& v) override;
  float alpha() const { return m_Alpha; }
  void SetAlpha(float a) { m_Alpha = Clamp01(a); }
  bool interactable() const { return m_Interactable; }
  void SetInteractable(bool on) { m_Interactable = on; }
  bool blocksRaycasts() const { return m_BlocksRaycasts; }
  void SetBlocksRaycasts(bool on) { m_BlocksRaycasts = on; }
  /// Stops the walk up: groups above this one no longer apply.
  bool ignoreParentGroups() const { return m_IgnoreParentGroups; }
  void SetIgnoreParentGroups(bool on) { m_IgnoreParentGroups = on; }

  bool BlocksRaycasts() const override { return !isActiveAndEnabled() || m_BlocksRaycasts; }

  /// Product of the alphas of the enabled groups on `object` and above it.
  static float AlphaAt(const GameObject& object);
  /// False when an enabled group on `object` or above it is not interactable.
  static bool InteractableAt(const GameObject& object);

 private:
  float m_Alpha = 1;
  bool m_Interactable = true;
  bool m_BlocksRaycasts = true;
  bool m_IgnoreParentGroups = false;
};

}  // namespace engine
