#pragma once
// Conversions between field values and their JSON form in templates. Readers return an error
// text (empty when the value was taken), so the caller can add the template name and JSON path.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"

namespace engine::field_json {

std::string Read(const nlohmann::json& j, bool& out);
std::string Read(const nlohmann::json& j, int& out);
std::string Read(const nlohmann::json& j, float& out);
std::string Read(const nlohmann::json& j, std::string& out);
/// [x, y]
std::string Read(const nlohmann::json& j, Vec2& out);
/// [x, y, z] or [x, y] (z = 0)
std::string Read(const nlohmann::json& j, Vec3& out);
/// "#RRGGBB", "#RRGGBBAA", [r, g, b] or [r, g, b, a] with channels 0..1
std::string Read(const nlohmann::json& j, Color& out);

/// A list: every element read as T; the error names the element's index.
template <class T>
std::string Read(const nlohmann::json& j, std::vector<T>& out) {
  if (!j.is_array()) return "expected a list";
  std::vector<T> values(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    std::string error = Read(j[i], values[i]);
    if (!error.empty()) return "element " + std::to_string(i) + ": " + error;
  }
  out = std::move(values);
  return {};
}

inline nlohmann::json Write(bool v) { return v; }
inline nlohmann::json Write(int v) { return v; }
inline nlohmann::json Write(float v) { return v; }
inline nlohmann::json Write(const std::string& v) { return v; }
inline nlohmann::json Write(Vec2 v) { return nlohmann::json::array({v.x, v.y}); }
inline nlohmann::json Write(Vec3 v) { return nlohmann::json::array({v.x, v.y, v.z}); }
inline nlohmann::json Write(Color c) { return nlohmann::json::array({c.r, c.g, c.b, c.a}); }
template <class T>
nlohmann::json Write(const std::vector<T>& values) {
  nlohmann::json list = nlohmann::json::array();
  for (const T& v : values) list.push_back(Write(v));
  return list;
}

}  // namespace engine::field_json
