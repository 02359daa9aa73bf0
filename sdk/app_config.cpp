/*
 * Turns JSON text into a checked AppConfig. Parse refuses text that is not an object, then runs
 * one typed reader per key: a missing key leaves the default and succeeds, a bad value fills error
 * and returns false. The first failure ends the chain, so error names that key alone and no partly
 * filled record is returned.
 */
#include "sdk/app_config.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace lumatoy {

namespace {

using Json = nlohmann::json;

bool ReadBool(const Json& doc, const char* key, bool& out, std::string& error) {
  auto it = doc.find(key);
  if (it == doc.end()) return true;
  if (!it->is_boolean()) return error = std::string(key) + " is not true or false", false;
  out = it->get<bool>();
  return true;
}

bool ReadInt(const Json& doc, const char* key, int32_t& out, std::string& error) {
  auto it = doc.find(key);
  if (it == doc.end()) return true;
  // A value written as 60.0 is stored as floating point and is refused here too.
  if (!it->is_number_integer()) return error = std::string(key) + " is not a whole number", false;
  // Read as 64 bits so the range check sees 3000000000 as it is instead of a wrapped 32-bit value.
  int64_t value = it->get<int64_t>();
  if (value < 0 || value > std::numeric_limits<int32_t>::max())
    return error = std::string(key) + " is out of range", false;
  out = static_cast<int32_t>(value);
  return true;
}

}  // namespace

std::optional<AppConfig> AppConfig::Parse(const std::string& json, std::string& error) {
  // With exceptions switched off, bad text comes back as a discarded value.
  Json doc = Json::parse(json, nullptr, false);
  if (doc.is_discarded()) return error = "not valid JSON", std::nullopt;
  if (!doc.is_object()) return error = "not a JSON object", std::nullopt;
  AppConfig c;
  bool ok = ReadBool(doc, "IsTestAd", c.IsTestAd, error) &&
            ReadBool(doc, "LogEnable", c.LogEnable, error) &&
            ReadBool(doc, "ShowGM", c.ShowGM, error) &&
            ReadInt(doc, "AdLoadCD", c.AdLoadCD, error) &&
            ReadInt(doc, "AdFirstLoadCD", c.AdFirstLoadCD, error) &&
            ReadBool(doc, "IsShowBanner", c.IsShowBanner, error) &&
            ReadBool(doc, "IsMultipleRewardAd", c.IsMultipleRewardAd, error) &&
            ReadBool(doc, "TestDevice", c.TestDevice, error);
  if (!ok) return std::nullopt;
  return c;
}

}  // namespace lumatoy
