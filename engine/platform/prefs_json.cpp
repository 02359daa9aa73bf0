/*
 * Turns the typed settings map into a JSON document and back. Encode nests the entries under
 * "values" beside a format number. Decode parses without throwing, checks shape, depth and version
 * in that order, then passes each entry through DecodeValue; the caller's map is cleared first and
 * filled only after those checks, so a refused text leaves it empty. The form of a number carries
 * its type: 1 comes back as an int, 1.0 as a float.
 */
#include "engine/platform/prefs_json.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace engine::PrefsJson {

namespace {
constexpr const char* kFormatKey = "lumatoy-prefs";
constexpr int kFormatVersion = 2;
constexpr int kMaxDepth = 8;  // a store is two levels deep; anything deeper is not ours

// Widening to double is exact, so DecodeValue's narrowing restores the same float. Infinity and
// NaN need the object form because the JSON library would write them as null, which DecodeValue
// rejects.
nlohmann::json EncodeFloat(float f) {
  if (std::isfinite(f)) return static_cast<double>(f);
  return {{"float", std::isnan(f) ? "nan" : (f > 0 ? "inf" : "-inf")}};
}

bool DecodeSpecialFloat(const nlohmann::json& j, float& out) {
  if (!j.is_object() || j.size() != 1 || !j.contains("float") || !j["float"].is_string()) return false;
  const std::string& name = j["float"].get_ref<const std::string&>();
  if (name == "nan") out = std::numeric_limits<float>::quiet_NaN();
  else if (name == "inf") out = std::numeric_limits<float>::infinity();
  else if (name == "-inf") out = -std::numeric_limits<float>::infinity();
  else return false;
  return true;
}

bool DecodeValue(const nlohmann::json& j, PrefsValue& out) {
  // Must come before the general integer test, which is also true for unsigned numbers. The parser
  // stores non-negative integers as unsigned, so 2147483647 is accepted here and 2147483648 is
  // refused.
  if (j.is_number_unsigned()) {
    // Hand edits may give any integer; the store holds 32 bits.
    if (j.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
    out = static_cast<int>(j.get<std::uint64_t>());
    return true;
  }
  if (j.is_number_integer()) {
    std::int64_t i = j.get<std::int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(i);
    return true;
  }
  if (j.is_number_float()) {
    out = static_cast<float>(j.get<double>());
    return true;
  }
  if (j.is_string()) {
    out = j.get<std::string>();
    return true;
  }
  float special = 0;
  if (DecodeSpecialFloat(j, special)) {
    out = special;
    return true;
  }
  return false;
}

// Depth is tested before descending, so the recursion ends at level 9 however deep the text goes.
// The document is level 0, "values" 1, an entry 2, and the text inside {"float": "inf"} 3.
bool TooDeep(const nlohmann::json& j, int depth) {
  if (depth > kMaxDepth) return true;
  if (!j.is_structured()) return false;
  for (const auto& child : j)
    if (TooDeep(child, depth + 1)) return true;
  return false;
}
}  // namespace

// Only the first non-blank character counts. The line format opens with a letter, so it gives
// false, as does empty or blank text.
bool LooksLikeJson(std::string_view text) {
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    return c == '{';
  }
  return false;
}

std::string Encode(const PrefsMap& values) {
  nlohmann::json j = nlohmann::json::object();
  for (const auto& [key, value] : values) {
    if (const int* i = std::get_if<int>(&value)) j[key] = *i;
    else if (const float* f = std::get_if<float>(&value)) j[key] = EncodeFloat(*f);
    else j[key] = std::get<std::string>(value);
  }
  nlohmann::json doc = {{kFormatKey, kFormatVersion}, {"values", std::move(j)}};
  // Invalid UTF-8 in a stored text is written as U+FFFD rather than failing the save.
  return doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::string Decode(std::string_view text, PrefsMap& out, std::vector<std::string>& skipped) {
  out.clear();
  skipped.clear();
  nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded()) return "not valid JSON";
  if (!doc.is_object() || !doc.contains("values") || !doc["values"].is_object())
    return "not a prefs store (no \"values\" object)";
  if (TooDeep(doc, 0)) return "nested too deeply";
  // The format number is optional, so a handmade file holding just "values" loads. 1 and 2 pass; 3
  // or a non-integer is refused.
  if (doc.contains(kFormatKey) && (!doc[kFormatKey].is_number_integer() ||
                                   doc[kFormatKey].get<std::int64_t>() > kFormatVersion))
    return "written by a newer version of the game";
  PrefsMap values;
  for (const auto& item : doc["values"].items()) {
    PrefsValue value;
    if (DecodeValue(item.value(), value)) values[item.key()] = std::move(value);
    else skipped.push_back(item.key());
  }
  out = std::move(values);
  return "";
}

}  // namespace engine::PrefsJson
