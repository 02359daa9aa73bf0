#include "level/vector_string.h"

#include <charconv>
#include <string>
#include <vector>

namespace lumatoy::VectorString {
namespace {

std::optional<float> ParseNumber(std::string_view part) {
  const char* blanks = " \t\r\n";
  size_t first = part.find_first_not_of(blanks);
  if (first == std::string_view::npos) return std::nullopt;
  part = part.substr(first, part.find_last_not_of(blanks) - first + 1);
  if (part.front() == '+') part.remove_prefix(1);
  float value = 0;
  auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
  if (ec != std::errc() || end != part.data() + part.size()) return std::nullopt;
  return value;
}

/// The first `count` numbers of `text`, or nothing.
std::optional<std::vector<float>> ParseParts(std::string_view text, size_t count) {
  std::string cleaned(text);
  for (char& c : cleaned)
    if (c == '(' || c == ')') c = ' ';
  std::vector<float> out;
  size_t start = 0;
  while (out.size() < count) {
    size_t comma = cleaned.find(',', start);
    bool last = comma == std::string::npos;
    std::optional<float> value = ParseNumber(std::string_view(cleaned).substr(start, last ? std::string::npos : comma - start));
    if (!value) return std::nullopt;
    out.push_back(*value);
    if (last) break;
    start = comma + 1;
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
