#pragma once
// The text table "Language_ui.txt": the interface texts, one per ID in each of the three languages.

#include "foundation/language_text_data.h"

namespace lumatoy {

inline constexpr char kLanguage_uiFile[] = "Language_ui.txt";
using Language_uiData = LanguageTextData<kLanguage_uiFile>;

}  // namespace lumatoy
