#pragma once
// Lenient number parsing for table and file values.

#include <cstdint>
#include <string_view>

namespace lumatoy {

class StringUtil {
 public:
  /// The decimal value of `str` (optional sign, surrounding white space allowed); 0 when it is
  /// not a valid 32-bit integer, so callers treat unreadable values as absent.
  static int32_t ToInt(std::string_view str);
};

}  // namespace lumatoy
