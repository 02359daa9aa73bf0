#pragma once
// A clickable control: runs its onClick listeners when a press is released over it, unless it
// or a canvas group above it is not interactable. Tints its target graphic while pressed and
// while not interactable.

#include "engine/input/pointer_events.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
  LUMATOY_COMPONENT(Button)

 public:
  void Reflect(FieldVisitor& v) override;
  void Update() override { ApplyTint(); }
  void OnDisable() override;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;

  bool interactable() const { return m_Interactable; }
  void SetInteractable(bool on);
  /// Interactable itself and through every canvas group above it.
  bool IsInteractable() const;
  /// The graphic tinted by the button state (its own graphic when unset).
  void SetTargetGraphic(Graphic* g) { m_TargetGraphic = g; }
  Graphic* targetGraphic() const;
  void SetPressedColor(Color c) { m_PressedColor = c; }
  void SetDisabledColor(Color c) { m_DisabledColor = c; }
  bool pressed() const { return m_Pressed; }

  UiEvent<> onClick;

 private:
  void ApplyTint();

  bool m_Interactable = true;
  Ref<Graphic> m_TargetGraphic;
  Color m_PressedColor{0.78f, 0.78f, 0.78f, 1};
  Color m_DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  bool m_Pressed = false;
};

}  // namespace engine
