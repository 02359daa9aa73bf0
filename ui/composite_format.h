#pragma once
// Fills a composite format with text arguments: "{0}", "{1}", … are replaced by the arguments
// in order, "{n,w}" pads to w characters (right-aligned; left-aligned when w is negative),
// "{n:…}" ignores the format part (the arguments are already text), and "{{" / "}}" stand for
// single braces.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lumatoy {

class FormatError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

/// The filled text; FormatError when a placeholder is malformed or names a missing argument.
std::string FormatComposite(std::string_view format, const std::vector<std::string>& args);

}  // namespace lumatoy
