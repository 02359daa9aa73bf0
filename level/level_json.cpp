/*
 * Reads single values out of a JSON object and checks their type on the way. An absent key leaves
 * the caller's variable untouched, so its initial value serves as the default, while a key present
 * with another type, null included, throws. The vector functions work on text that was already
 * read and turn a failed parse into the same kind of error.
 */
#include "level/level_json.h"

#include <limits>

#include "level/level_format_error.h"
#include "level/vector_string.h"

namespace lumatoy::LevelJson {
namespace {

[[noreturn]] void WrongType(const char* key, const char* expected, const std::string& where) {
  throw LevelFormatError(where, std::string("\"") + key + "\" must be " + expected);
}

}  // namespace

void Read(const nlohmann::json& json, const char* key, int& out, const std::string& where) {
  auto it = json.find(key);
  if (it == json.end()) return;
  // A number written as 3.0 is stored as floating point and is rejected too.
  if (!it->is_number_integer()) WrongType(key, "an integer", where);
  // Fetched as 64 bits so that the range can be tested before narrowing: 3000000000 exceeds
  // 2147483647 and throws.
  auto value = it->get<int64_t>();
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
    WrongType(key, "a 32-bit integer", where);
  out = static_cast<int>(value);
}

void Read(const nlohmann::json& json, const char* key, bool& out, const std::string& where) {
  auto it = json.find(key);
  if (it == json.end()) return;
  // 0, 1 and "true" are not accepted in place of a boolean.
  if (!it->is_boolean()) WrongType(key, "true or false", where);
  out = it->get<bool>();
}

void Read(const nlohmann::json& json, const char* key, std::string& out, const std::string& where) {
  auto it = json.find(key);
  if (it == json.end()) return;
  if (!it->is_string()) WrongType(key, "a text", where);
  out = it->get<std::string>();
}

engine::Vec3 Vector3(const std::string& text, const char* key, const std::string& where) {
  auto value = VectorString::ParseVector3(text);
  // The error quotes the raw text, which shows the author of the level what failed to parse.
  if (!value) throw LevelFormatError(where, std::string("\"") + key + "\" \"" + text + "\" is not a vector of 3 numbers");
  return *value;
}

engine::Vec2 Vector2(const std::string& text, const char* key, const std::string& where) {
  auto value = VectorString::ParseVector2(text);
  if (!value) throw LevelFormatError(where, std::string("\"") + key + "\" \"" + text + "\" is not a vector of 2 numbers");
  return *value;
}

}  // namespace lumatoy::LevelJson
