#pragma once
// The game's access to the engine's Prefs: integers natively, booleans as the texts "true" and
// "false" (only the exact text "true" reads as true). Reads of an absent key give the default.
// The store is the Prefs system of the current engine; without one every call throws
// std::logic_error, since losing a setting silently would be worse.

#include <string>

namespace engine {
class Prefs;
}

namespace lumatoy::PrefsUtil {

int GetInt(const std::string& key, int defaultValue);
void SetInt(const std::string& key, int value);
bool GetBool(const std::string& key, bool defaultValue);
void SetBool(const std::string& key, bool value);
std::string GetString(const std::string& key, const std::string& defaultValue);
void SetString(const std::string& key, const std::string& value);

/// The language id stored, or the one the device's language implies.
int GetLanguageId();

/// The store of the current engine.
engine::Prefs& Store();

}  // namespace lumatoy::PrefsUtil
