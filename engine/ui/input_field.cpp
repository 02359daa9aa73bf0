/*
 * Edits one line of UTF-8 text and routes keyboard events to whichever field has focus. New text
 * passes through Filter, and a real change refreshes the display before onValueChanged runs.
 * TextInput holds the single focused field: it ends the old field's edit before focusing another,
 * and hands out queued events once per frame.
 */
#include "engine/ui/input_field.h"

#include "engine/core/engine.h"
#include "engine/ui/text_input.h"

namespace engine {

void InputField::Reflect(FieldVisitor& v) {
  v.Field("text", m_Text);
  v.Field("textComponent", m_TextComponent);
  v.Field("placeholder", m_Placeholder);
  v.Field("characterLimit", m_CharacterLimit);
  v.Field("contentType", m_ContentType);
  m_CharacterLimit = std::max(0, m_CharacterLimit);
}

static size_t CodePoints(const std::string& s) {
  size_t n = 0;
  for (size_t pos = 0; pos < s.size(); ++n) NextCodePoint(s, pos);
  return n;
}

// Appends `added` to `current` one code point at a time, so the limit counts characters rather
// than bytes and never splits one. `current` itself is taken as already filtered.
std::string InputField::Filter(const std::string& current, const std::string& added) const {
  std::string out = current;
  size_t count = CodePoints(current);
  for (size_t pos = 0; pos < added.size();) {
    size_t start = pos;
    char32_t cp = NextCodePoint(added, pos);
    if (m_CharacterLimit > 0 && count >= static_cast<size_t>(m_CharacterLimit)) break;
    if (cp < 0x20 || cp == 0x7F || cp == U'\uFFFD') continue;  // control and broken bytes
    if (m_ContentType == ContentType::IntegerNumber) {
      bool digit = cp >= U'0' && cp <= U'9';
      // A minus counts only while nothing precedes it, so "-1-2" becomes "-12".
      bool sign = cp == U'-' && out.empty();
      if (!digit && !sign) continue;
    }
    out += added.substr(start, pos - start);
    ++count;
  }
  return out;
}

void InputField::SetText(const std::string& text) {
  std::string filtered = Filter("", text);
  if (filtered == m_Text) return;
  m_Text = std::move(filtered);
  Refresh();
  onValueChanged.Invoke(m_Text);
}

void InputField::InsertText(const std::string& utf8) {
  std::string next = Filter(m_Text, utf8);
  if (next == m_Text) return;
  m_Text = std::move(next);
  Refresh();
  onValueChanged.Invoke(m_Text);
}

void InputField::Backspace() {
  if (m_Text.empty()) return;
  // Steps back over UTF-8 continuation bytes (10xxxxxx) to the lead byte, so a whole code point
  // goes: "aé" is 61 C3 A9, the cut moves from 2 to 1, and "a" remains.
  size_t cut = m_Text.size() - 1;
  while (cut > 0 && (static_cast<unsigned char>(m_Text[cut]) & 0xC0) == 0x80) --cut;
  m_Text.erase(cut);
  Refresh();
  onValueChanged.Invoke(m_Text);
}

void InputField::EndEdit() {
  if (!m_Focused) return;
  m_Focused = false;
  onEndEdit.Invoke(m_Text);
}

void InputField::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled()) return;
  if (auto* input = engine().GetSystem<TextInput>()) input->Focus(this);
}

void InputField::OnDisable() {
  auto* input = engine().GetSystem<TextInput>();
  // Another field may hold the focus by now, and disabling this one must not end that edit.
  if (input && input->focused() == this) input->Unfocus();
}

void InputField::Refresh() {
  if (Text* t = m_TextComponent.Get()) t->SetText(m_Text);
  if (Graphic* p = m_Placeholder.Get()) p->gameObject().SetActive(m_Text.empty());
}

void TextInput::Focus(InputField* field) {
  if (m_Focused.Get() == field) return;
  Unfocus();
  m_Focused = field;
  if (field) field->SetFocused(true);
}

void TextInput::Unfocus() {
  InputField* f = m_Focused.Get();
  // Cleared before EndEdit, so an onEndEdit listener that calls Unfocus finds nothing focused.
  m_Focused.Reset();
  if (f) f->EndEdit();
}

void TextInput::BeginFrame(Engine&) {
  std::vector<Event> events;
  // Taking the whole queue first means events queued by listeners during the loop wait for the
  // next frame.
  events.swap(m_Queue);
  for (const Event& e : events) {
    // Looked up again for each event, since a submit or a listener may have moved the focus.
    InputField* f = m_Focused.Get();
    if (!f || !f->isActiveAndEnabled()) break;  // keys typed with nothing focused go nowhere
    if (e.kind == Kind::Text) f->InsertText(e.text);
    if (e.kind == Kind::Backspace) f->Backspace();
    if (e.kind == Kind::Submit) Unfocus();
  }
}

}  // namespace engine
