#pragma once
// Vector texts of the level files: "(" and ")" read as blanks, parts split at commas, each a
// finite decimal number with "." as the point and blanks around it allowed. So 120,240 and
// (120.00, 240.00) are both valid. Further parts beyond those needed are ignored. "nan" and
// "inf" are refused: a non-finite position would poison the physics of the whole level.

#include <optional>
#include <string_view>

#include "engine/core/math.h"

namespace lumatoy::VectorString {

/// The first three parts, or nothing when there are fewer or one is not a number.
std::optional<engine::Vec3> ParseVector3(std::string_view text);
/// The first two parts, or nothing.
std::optional<engine::Vec2> ParseVector2(std::string_view text);

}  // namespace lumatoy::VectorString
