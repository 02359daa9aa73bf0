/*
 * Fills a text element from the language tables. SetText, called by code, and UpdateText, run from
 * Start, both build the string in Compose and hand it to the private Show. Compose turns
 * exceptions into a logged empty result, and the callers then leave the displayed text alone.
 * LanguageID, LanguageType and m_Args keep the last request so that it can be composed again in
 * another language.
 */
#include "ui/text_language.h"

#include <exception>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "ui/composite_format.h"
#include "ui/language_mgr.h"

namespace lumatoy {
namespace {

// The search goes on after the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty, or the loop would not end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

constexpr const char* kNoBreakSpace = "\xC2\xA0";

}  // namespace

void TextLanguage::Reflect(engine::FieldVisitor& v) {
  v.Field("Dynamic", Dynamic);
  v.Field("CanLine", CanLine);
  v.Field("CanBestfit", CanBestfit);
  v.Field("LanguageType", LanguageType);
  v.Field("LanguageID", LanguageID);
  v.Field("m_Font", m_Font);
}

void TextLanguage::Awake() {
  Text();
  try {
    LanguageMgr::RegisterText(this);
    // Set only once RegisterText has returned, so OnDestroy does not remove a text that was never
    // registered.
    m_Registered = true;
  } catch (const std::exception& e) {  // the language tables could not be read
    engine::Log::Error("TextLanguage on " + gameObject().Path() + ": " + e.what());
  }
}

void TextLanguage::Start() { UpdateText(); }

void TextLanguage::OnDestroy() {
  if (m_Registered) LanguageMgr::RemoveText(this);
  m_Registered = false;
}

engine::Text* TextLanguage::Text() {
  // Looked up again as long as nothing is found, so a Text added later is still picked up.
  if (!m_Text) m_Text = gameObject().GetComponent<engine::Text>();
  return m_Text.Get();
}

std::optional<std::string> TextLanguage::Compose(int id, int type, const std::vector<std::string>* args) const {
  try {
    std::string text = LanguageMgr::GetLanguageText(id, type);
    // Null `args` skips formatting, so braces in a text that is not Dynamic stay literal. Line
    // breaks come afterwards, so a backslash and n inside an argument are converted too.
    if (args) text = FormatComposite(text, *args);
    if (CanLine) ReplaceAll(text, "\\n", "\n");
    return text;
  } catch (const std::exception& e) {
    engine::Log::Error("TextLanguage on " + gameObject().Path() + ": text " + std::to_string(type) + "/" +
                       std::to_string(id) + ": " + e.what());
    return std::nullopt;
  }
}

void TextLanguage::SetText(int id, int type, const std::vector<std::string>& args) {
  // Stored before composing: if this attempt fails, UpdateText can still retry the new number.
  LanguageType = type;
  LanguageID = id;
  std::optional<std::string> text;
  if (Dynamic) {
    m_Args = args;
    text = Compose(id, type, &args);
  } else {
    text = Compose(id, type, nullptr);
  }
  if (!text) return;
  if (CanBestfit) ReplaceAll(*text, " ", kNoBreakSpace);
  Show(*text);
}

void TextLanguage::UpdateText() {
  if (Dynamic) {
    // A dynamic text without arguments keeps what it shows.
    if (m_Args && !m_Args->empty())
      if (auto text = Compose(LanguageID, LanguageType, &*m_Args)) Show(*text);
  } else if (auto text = Compose(LanguageID, LanguageType, nullptr)) {
    Show(*text);
  }
  UpdateFont();
}

void TextLanguage::UpdateFont() {
  engine::Text* text = Text();
  if (!text) return;
  int language = 0;
  try {
    language = static_cast<int>(LanguageMgr::CurrentLanguage());
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("TextLanguage: ") + e.what());
    return;
  }
  // The language serves as an index, so language 2 needs at least three entries; with two, the
  // current font is kept.
  if (language >= static_cast<int>(m_Font.size())) {
    engine::Log::Error("TextLanguage on " + gameObject().Path() + ": m_Font has " + std::to_string(m_Font.size()) +
                       " entries, one per language (3) is needed; the font stays");
    return;
  }
  text->SetFont(m_Font[static_cast<size_t>(language)]);
}

void TextLanguage::Show(const std::string& text) {
  if (engine::Text* element = Text()) {
    element->SetText(text);
  } else {
    engine::Log::Error("TextLanguage on " + gameObject().Path() + " has no Text to show its text in");
  }
}

}  // namespace lumatoy
