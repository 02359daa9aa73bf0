#pragma once
// A one-line editable text: shows its text in a Text child, or the placeholder while empty;
// takes keyboard text while focused (a click focuses it); limits length and, for integer
// content, accepts only digits with an optional leading minus.

#include <string>

#include "engine/input/pointer_events.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"

namespace engine {

class InputField : public Component, public IPointerClickHandler {
  LUMATOY_COMPONENT(InputField)

 public:
  enum class ContentType { Standard, IntegerNumber };

  void Reflect(FieldVisitor& v) override;
  void Start() override { Refresh(); }
  void OnDisable() override;
  void OnPointerClick(PointerEventData& e) override;

  const std::string& text() const { return m_Text; }
  /// Sets the text (filtered and cut to the limit); onValueChanged runs when it changed.
  void SetText(const std::string& text);
  void SetTextComponent(Text* t) { m_TextComponent = t; Refresh(); }
  void SetPlaceholder(Graphic* g) { m_Placeholder = g; Refresh(); }
  /// Maximum number of characters; 0 for no limit.
  void SetCharacterLimit(int limit) { m_CharacterLimit = std::max(0, limit); }
  void SetContentType(ContentType t) { m_ContentType = t; }
  bool isFocused() const { return m_Focused; }

  // Called by TextInput.
  void InsertText(const std::string& utf8);
  void Backspace();
  void EndEdit();
  void SetFocused(bool on) { m_Focused = on; }

  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;

 private:
  std::string Filter(const std::string& current, const std::string& added) const;
  void Refresh();

  std::string m_Text;
  Ref<Text> m_TextComponent;
  Ref<Graphic> m_Placeholder;
  int m_CharacterLimit = 0;
  ContentType m_ContentType = ContentType::Standard;
  bool m_Focused = false;
};

}  // namespace engine
