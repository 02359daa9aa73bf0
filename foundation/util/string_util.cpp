/*
 * Turns text into numbers in two stages. NumberText trims the text and settles the sign, then
 * std::from_chars converts what is left. A result counts only when the whole remaining text was
 * consumed, and ToInt turns a refusal into 0.
 */
#include "foundation/util/string_util.h"

#include <charconv>
#include <cmath>

namespace lumatoy {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

/// The trimmed number text with a leading '+' dropped (from_chars takes only '-'), or nothing
/// when what is left cannot start a number: "+", "+-1" and "++1" are refused here.
std::optional<std::string_view> NumberText(std::string_view str) {
  str = StringUtil::Trim(str);
  if (!str.empty() && str.front() == '+') {
    str.remove_prefix(1);
    if (!str.empty() && (str.front() == '-' || str.front() == '+')) return std::nullopt;
  }
  if (str.empty()) return std::nullopt;
  return str;
}

}  // namespace

std::string_view StringUtil::Trim(std::string_view str) {
  while (!str.empty() && IsSpace(str.front())) str.remove_prefix(1);
  while (!str.empty() && IsSpace(str.back())) str.remove_suffix(1);
  // The result is a view into the caller's characters, so it must not outlive them.
  return str;
}

std::optional<int32_t> StringUtil::TryParseInt(std::string_view str) {
  // For example, " +12 " is trimmed to "+12", loses its plus sign and parses as 12.
  std::optional<std::string_view> text = NumberText(str);
  if (!text) return std::nullopt;
  int32_t value = 0;
  auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value, 10);
  // from_chars stops at the first character it cannot use, so the end check refuses "12a"; ec
  // refuses 2147483648 as out of range.
  if (ec != std::errc() || end != text->data() + text->size()) return std::nullopt;
  return value;
}

int32_t StringUtil::ToInt(std::string_view str) { return TryParseInt(str).value_or(0); }

std::optional<float> StringUtil::TryParseFloat(std::string_view str) {
  std::optional<std::string_view> text = NumberText(str);
  if (!text) return std::nullopt;
  float value = 0;
  auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (ec != std::errc() || end != text->data() + text->size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace lumatoy
