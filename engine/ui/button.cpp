/*
 * Tracks whether a button is pressed and shows its state as a tint on the target graphic. Presses,
 * releases and SetInteractable retint at once; Update retints as well, because a canvas group
 * above can change without telling the button.
 */
#include "engine/ui/button.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"

namespace engine {

void Button::Reflect(FieldVisitor& v) {
  v.Field("interactable", m_Interactable);
  v.Field("targetGraphic", m_TargetGraphic);
  v.Field("pressedColor", m_PressedColor);
  v.Field("disabledColor", m_DisabledColor);
}

Graphic* Button::targetGraphic() const {
  if (Graphic* g = m_TargetGraphic.Get()) return g;
  return gameObject().GetComponent<Graphic>();
}

bool Button::IsInteractable() const {
  return m_Interactable && CanvasGroup::InteractableAt(gameObject());
}

void Button::SetInteractable(bool on) {
  m_Interactable = on;
  // Drops the press, so that switching the button on again does not show it still held.
  if (!on) m_Pressed = false;
  ApplyTint();
}

void Button::OnDisable() {
  m_Pressed = false;
  if (Graphic* g = targetGraphic()) g->SetTint(Color::White());
}

void Button::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  m_Pressed = true;
  ApplyTint();
}

void Button::OnPointerUp(PointerEventData&) {
  // No interactable check here: a release must end the press even if the button was blocked
  // meanwhile.
  m_Pressed = false;
  ApplyTint();
}

void Button::OnPointerClick(PointerEventData&) {
  if (!IsInteractable() || !isActiveAndEnabled()) return;
  onClick.Invoke();
}

void Button::ApplyTint() {
  Graphic* g = targetGraphic();
  if (!g) return;
  if (!IsInteractable())
    g->SetTint(m_DisabledColor);
  else
    g->SetTint(m_Pressed ? m_PressedColor : Color::White());
}

}  // namespace engine
