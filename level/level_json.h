#pragma once
// Typed reads of level-file keys with errors that name the place and the key.

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"

namespace lumatoy::LevelJson {

/// Copies `key` into `out` when present; LevelFormatError when it has another JSON type.
void Read(const nlohmann::json& json, const char* key, int& out, const std::string& where);
void Read(const nlohmann::json& json, const char* key, bool& out, const std::string& where);
void Read(const nlohmann::json& json, const char* key, std::string& out, const std::string& where);

/// The vector text of `key`; LevelFormatError when it has too few parts.
engine::Vec3 Vector3(const std::string& text, const char* key, const std::string& where);
engine::Vec2 Vector2(const std::string& text, const char* key, const std::string& where);

}  // namespace lumatoy::LevelJson
