#pragma once
// The small drop-down lists of the settings and pause panels: rows copied from one hidden
// template row, named "0", "1", ... and captioned with consecutive interface texts. A row's
// button hands its own transform to the handler, which reads the choice from the row's name.
#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "ui/ui_panel_base.h"

namespace lumatoy {

class ChoiceList {
 public:
  /// Copies `rowTemplate` `count` times under its own parent; row i shows interface text
  /// `firstText` + i and clicks call `action`. Logged and skipped when the template is
  /// missing or has no button.
  static void Build(UIPanelBase& panel, engine::GameObject* rowTemplate, int count, int firstText,
                    const ButtonClick& action);
  /// The row number of a row's name; nothing (logged) when the name is not a row number.
  static std::optional<int> RowNumber(const engine::Transform& row, int count);
  /// Applies a row of a language list ("0" simplified Chinese, "1" traditional Chinese, "2"
  /// English) and keeps the choice for the next launch; false for a row that is no choice.
  static bool ChooseLanguage(const engine::Transform& row);
  /// Rows of a language list.
  static constexpr int kLanguageRows = 3;
};

}  // namespace lumatoy
