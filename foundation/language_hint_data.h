#pragma once
// The text table "Language_hint.txt": the hint texts, one per ID in each of the three languages.

#include "foundation/language_text_data.h"

namespace lumatoy {

inline constexpr char kLanguage_hintFile[] = "Language_hint.txt";
using Language_hintData = LanguageTextData<kLanguage_hintFile>;

}  // namespace lumatoy
