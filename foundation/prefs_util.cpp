/*
 * Passes the game's setting reads and writes to the Prefs system found by Store(). The lookup is
 * made anew on each call and nothing is cached here, so a change of the current engine takes
 * effect at once.
 */
#include "foundation/prefs_util.h"

#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/platform/device.h"
#include "engine/platform/prefs.h"
#include "foundation/prefs_keys.h"

namespace lumatoy::PrefsUtil {

engine::Prefs& Store() {
  engine::Engine* current = engine::Engine::Current();
  engine::Prefs* prefs = current ? current->GetSystem<engine::Prefs>() : nullptr;
  if (!prefs) throw std::logic_error("PrefsUtil: the current engine has no Prefs system");
  return *prefs;
}

int GetInt(const std::string& key, int defaultValue) { return Store().GetInt(key, defaultValue); }

void SetInt(const std::string& key, int value) { Store().SetInt(key, value); }

bool GetBool(const std::string& key, bool defaultValue) {
  engine::Prefs& prefs = Store();
  // Presence is tested first because a stored text other than "true" reads as false, even where
  // the default is true.
  if (!prefs.HasKey(key)) return defaultValue;
  return prefs.GetString(key, "") == "true";
}

void SetBool(const std::string& key, bool value) { Store().SetString(key, value ? "true" : "false"); }

std::string GetString(const std::string& key, const std::string& defaultValue) {
  return Store().GetString(key, defaultValue);
}

void SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }

// A stored id wins; the device language only supplies the default and is not written back. Without
// a Device system English is assumed, which gives id 1.
int GetLanguageId() {
  engine::Engine* current = engine::Engine::Current();
  engine::Device* device = current ? current->GetSystem<engine::Device>() : nullptr;
  engine::SystemLanguage language = device ? device->systemLanguage() : engine::SystemLanguage::English;
  return GetInt(PrefsKeys::SetModelLanguageId, PrefsKeys::DefaultLanguageId(language));
}

}  // namespace lumatoy::PrefsUtil
