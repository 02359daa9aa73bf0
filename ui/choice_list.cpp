/*
 * Makes the rows of a choice list and turns a clicked row back into a choice. Build writes the
 * index into the row's name and RowNumber reads it from there, so renaming a row breaks the link.
 * ChooseLanguage uses that number to store and apply a language.
 */
#include "ui/choice_list.h"

#include <charconv>

#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "foundation/prefs_keys.h"
#include "foundation/prefs_util.h"
#include "ui/language_mgr.h"
#include "ui/text_language.h"

namespace lumatoy {

// Rows from an earlier call are not removed; a second call with the same template adds another set
// with the same names.
void ChoiceList::Build(UIPanelBase& panel, engine::GameObject* rowTemplate, int count, int firstText,
                       const ButtonClick& action) {
  if (!rowTemplate) {
    engine::Log::Error(panel.UIPanelName() + ": the template has no list row to copy");
    return;
  }
  for (int i = 0; i < count; ++i) {
    engine::GameObject* row = engine::Instantiate(*rowTemplate, rowTemplate->parent());
    row->SetActive(true);
    row->SetName(std::to_string(i));
    if (auto* text = row->GetComponentInChildren<TextLanguage>(true)) text->SetText(firstText + i, 1);
    panel.OnClickBtn(row->GetComponent<engine::Button>(), action);
  }
}

std::optional<int> ChoiceList::RowNumber(const engine::Transform& row, int count) {
  const std::string& name = row.gameObject().name();
  int value = -1;
  auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
  // The whole name must be a number below count: with 3 rows "2" passes, while "", "2x", "-1" and
  // "3" are logged and give nothing.
  if (error != std::errc() || end != name.data() + name.size() || value < 0 || value >= count) {
    engine::Log::Error("a list row named \"" + name + "\" is not one of the choices");
    return std::nullopt;
  }
  return value;
}

bool ChoiceList::ChooseLanguage(const engine::Transform& row) {
  std::optional<int> number = RowNumber(row, kLanguageRows);
  if (!number) return false;
  LanguageMgr::LanguageEnum language = LanguageMgr::ListRowLanguage(*number);
  // A player expects the language picked to stay picked when the game starts again.
  PrefsUtil::SetInt(PrefsKeys::SetModelLanguageId, static_cast<int>(language));
  LanguageMgr::SetCurrentLanguage(language);
  return true;
}

}  // namespace lumatoy
