/*
 * Builds the per-level Prefs keys, so level 12 gives "main_Level_12" and "FirstIn_12", and maps
 * the device language to the game's language id.
 */
#include "foundation/prefs_keys.h"

namespace lumatoy::PrefsKeys {

std::string HintKey(int level) { return "main_Level_" + std::to_string(level); }

std::string FirstInKey(int level) { return "FirstIn_" + std::to_string(level); }

int DefaultLanguageId(engine::SystemLanguage language) {
  switch (language) {
    case engine::SystemLanguage::ChineseTraditional: return 2;
    case engine::SystemLanguage::ChineseSimplified: return 0;
    default: return 1;
  }
}

}  // namespace lumatoy::PrefsKeys
