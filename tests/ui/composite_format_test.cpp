// Composite formats of dynamic texts.

#include <gtest/gtest.h>

#include "ui/composite_format.h"

namespace lumatoy {
namespace {

// A positive width pads on the left and a negative one on the right, so "ab" in width 4 gets two
// spaces before or after it. Doubled braces come out as single literal ones.
TEST(CompositeFormatTest, FillsPlaceholders) {
  struct Case {
    const char* format;
    std::vector<std::string> args;
    const char* expected;
  } cases[] = {
      {"Level {0}", {"7"}, "Level 7"},
      {"{1}-{0}-{1}", {"a", "b"}, "b-a-b"},
      {"{{0}} is {0}", {"x"}, "{0} is x"},
      {"[{0,4}][{0,-4}]", {"ab"}, "[  ab][ab  ]"},
      {"[{0,3}]", {"关卡"}, "[ 关卡]"},  // padding counts characters, not bytes
      {"{0:D2}", {"5"}, "5"},             // the arguments are text already
      {"no placeholder", {}, "no placeholder"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatComposite(c.format, c.args), c.expected) << c.format;
}

// "{1}" is well formed, but only one argument is passed, so its index is out of range. The others
// are broken in their syntax.
TEST(CompositeFormatTest, RejectsMalformedFormats) {
  const char* bad[] = {"{1}", "{0", "a}", "{x}", "{}", "{0,w}", "{-1}"};
  for (const char* format : bad) EXPECT_THROW(FormatComposite(format, {"only"}), FormatError) << format;
}

}  // namespace
}  // namespace lumatoy
