/*
 * Reads two or three floats from a text through one shared parser. ParseParts either delivers
 * exactly the count asked for or nothing, so the callers can index its result without further
 * checks.
 */
#include "level/vector_string.h"

#include <string>
#include <vector>

#include "foundation/util/string_util.h"

namespace lumatoy::VectorString {
namespace {

/// The first `count` numbers of `text`, or nothing.
std::optional<std::vector<float>> ParseParts(std::string_view text, size_t count) {
  std::string cleaned(text);
  for (char& c : cleaned)
    if (c == '(' || c == ')') c = ' ';
  // This is a view into cleaned, which must therefore live and stay unchanged until the loop ends.
  std::string_view rest = cleaned;
  std::vector<float> out;
  while (out.size() < count) {
    size_t comma = rest.find(',');
    std::optional<float> value = StringUtil::TryParseFloat(rest.substr(0, comma));
    if (!value) return std::nullopt;
    out.push_back(*value);
    // The last part has no comma behind it, so "(1,2)" read for three numbers stops here with two
    // and is refused by the size test below.
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  if (out.size() < count) return std::nullopt;
  return out;
}

}  // namespace

std::optional<engine::Vec3> ParseVector3(std::string_view text) {
  auto parts = ParseParts(text, 3);
  if (!parts) return std::nullopt;
  return engine::Vec3((*parts)[0], (*parts)[1], (*parts)[2]);
}

std::optional<engine::Vec2> ParseVector2(std::string_view text) {
  auto parts = ParseParts(text, 2);
  if (!parts) return std::nullopt;
  return engine::Vec2((*parts)[0], (*parts)[1]);
}

}  // namespace lumatoy::VectorString
