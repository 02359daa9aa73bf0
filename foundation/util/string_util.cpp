#include "foundation/util/string_util.h"

#include <charconv>

namespace lumatoy {
namespace {
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
}  // namespace

int32_t StringUtil::ToInt(std::string_view str) {
  while (!str.empty() && IsSpace(str.front())) str.remove_prefix(1);
  while (!str.empty() && IsSpace(str.back())) str.remove_suffix(1);
  // from_chars takes '-' but not '+'; a '+' must still be followed by a digit.
  if (!str.empty() && str.front() == '+') {
    str.remove_prefix(1);
    if (str.empty() || str.front() == '-' || str.front() == '+') return 0;
  }
  if (str.empty()) return 0;
  int32_t value = 0;
  auto [end, ec] = std::from_chars(str.data(), str.data() + str.size(), value, 10);
  if (ec != std::errc() || end != str.data() + str.size()) return 0;
  return value;
}

}  // namespace lumatoy
