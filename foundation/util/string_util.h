#pragma once
// Number parsing for table, file and level values: one set of rules (decimal, optional sign,
// surrounding white space allowed) so every reader accepts and refuses the same texts.

#include <cstdint>
#include <optional>
#include <string_view>

namespace lumatoy {

class StringUtil {
 public:
  /// The decimal value of `str` (optional sign, surrounding white space allowed); 0 when it is
  /// not a valid 32-bit integer, so callers treat unreadable values as absent.
  static int32_t ToInt(std::string_view str);
  /// The same rule, with nothing when `str` is not a valid 32-bit integer.
  static std::optional<int32_t> TryParseInt(std::string_view str);
  /// A finite decimal number ("." as the point, exponent allowed, same sign and blank rule);
  /// nothing for anything else, "nan" and "inf" included, since no value may be non-finite.
  static std::optional<float> TryParseFloat(std::string_view str);
  /// `str` without leading and trailing white space.
  static std::string_view Trim(std::string_view str);
};

}  // namespace lumatoy
