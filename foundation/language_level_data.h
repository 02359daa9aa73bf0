#pragma once
// The text table "Language_level.txt": the level texts, one per ID in each of the three languages.

#include "foundation/language_text_data.h"

namespace lumatoy {

inline constexpr char kLanguage_levelFile[] = "Language_level.txt";
using Language_levelData = LanguageTextData<kLanguage_levelFile>;

}  // namespace lumatoy
