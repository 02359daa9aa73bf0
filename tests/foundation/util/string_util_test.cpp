#include "foundation/util/string_util.h"

#include <gtest/gtest.h>

#include <string>

namespace lumatoy {
namespace {

struct ToIntCase {
  std::string text;
  int32_t expected;
};

TEST(StringUtilTest, ToIntReadsDecimalAndTurnsAnythingElseIntoZero) {
  const ToIntCase cases[] = {
      {"12", 12},           {"12\r", 12},           {" \t-7 \n", -7},       {"+5", 5},
      {"x1", 0},            {"1x", 0},              {"", 0},                {"   ", 0},
      {"1 2", 0},           {"+", 0},               {"+-1", 0},             {"--1", 0},
      {"0x10", 0},          {"1.5", 0},             {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},             {"2147483648", 0},      {"99999999999", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(StringUtil::ToInt(c.text), c.expected) << "'" << c.text << "'";
}

}  // namespace
}  // namespace lumatoy
