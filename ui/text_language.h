#pragma once
// Puts a localized text into the Text on the same object: the text number LanguageID of kind
// LanguageType in the current language, optionally a format filled with arguments, with "\n"
// (backslash, n) turned into line breaks when CanLine is set and spaces made non-breaking by
// SetText when CanBestfit is set. The font follows the language (m_Font, one name per
// language). Registers with LanguageMgr when created, shows its text on its first frame and
// unregisters when destroyed.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/text.h"

namespace lumatoy {

class TextLanguage : public engine::Component {
  LUMATOY_COMPONENT(TextLanguage)

 public:
  /// The font bundle every language uses for now.
  static constexpr const char* kDefaultFont = "font";

  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  /// The text element, looked up on this object if not found yet (nullptr when there is none).
  engine::Text* Text();
  /// Stores the number and kind and shows the text; `args` fill a Dynamic text's format.
  void SetText(int id, int type, const std::vector<std::string>& args = {});
  /// Shows the stored number and kind again in the current language, then UpdateFont.
  void UpdateText();
  /// Sets the text's font to m_Font[current language].
  void UpdateFont();

  /// The text as it would be shown for `id` and `type` now (format, line breaks; no
  /// non-breaking spaces); nothing, logged, when a format needs more arguments than given.
  std::optional<std::string> Compose(int id, int type, const std::vector<std::string>* args) const;

  bool Dynamic = false;
  bool CanLine = false;
  bool CanBestfit = false;
  int LanguageType = 1;
  int LanguageID = 0;
  std::vector<std::string> m_Font{kDefaultFont, kDefaultFont, kDefaultFont};
  engine::Ref<engine::Text> m_Text;
  /// Arguments of a Dynamic text; unset until SetText gives some.
  std::optional<std::vector<std::string>> m_Args;

 private:
  void Show(const std::string& text);
  bool m_Registered = false;
};

}  // namespace lumatoy
