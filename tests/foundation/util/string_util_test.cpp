/*
 * Checks the number parsers of StringUtil against tables of accepted and refused texts. ToInt and
 * TryParseInt share one table, since they differ only in how they report a refusal: 0 against no
 * value.
 */
#include "foundation/util/string_util.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace lumatoy {
namespace {

struct ToIntCase {
  std::string text;
  int32_t expected;
};

TEST(StringUtilTest, ToIntReadsDecimalAndTurnsAnythingElseIntoZero) {
  // Outer whitespace and a single sign are accepted; inner spaces, a second sign and trailing
  // characters are not. Out-of-range values give 0 and are neither clamped nor wrapped, so
  // 2147483648 is refused while 2147483647 passes.
  const ToIntCase cases[] = {
      {"12", 12},           {"12\r", 12},           {" \t-7 \n", -7},       {"+5", 5},
      {"x1", 0},            {"1x", 0},              {"", 0},                {"   ", 0},
      {"1 2", 0},           {"+", 0},               {"+-1", 0},             {"--1", 0},
      {"0x10", 0},          {"1.5", 0},             {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},             {"2147483648", 0},      {"99999999999", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StringUtil::ToInt(c.text), c.expected) << "'" << c.text << "'";
    // The strict form refuses exactly what ToInt turns into 0 (a real 0 aside).
    if (c.expected != 0) EXPECT_EQ(StringUtil::TryParseInt(c.text), c.expected) << "'" << c.text << "'";
    else EXPECT_FALSE(StringUtil::TryParseInt(c.text).has_value()) << "'" << c.text << "'";
  }
  // A real zero yields a value here, which is how callers tell it from refused text.
  EXPECT_EQ(StringUtil::TryParseInt(" 0 "), 0);
}

TEST(StringUtilTest, TryParseFloatTakesFiniteDecimalsOnly) {
  struct Case {
    std::string text;
    std::optional<float> expected;
  };
  // "1e999" is well formed but too large for a float, so it is refused like a written infinity.
  const Case cases[] = {
      {" 120.00 ", 120.0f}, {"+1.5", 1.5f}, {"-2", -2.0f},        {"1e2", 100.0f},     {".5", 0.5f},
      {"", std::nullopt},   {"+", std::nullopt}, {"+-1", std::nullopt}, {"1,5", std::nullopt}, {"1.5x", std::nullopt},
      {"nan", std::nullopt}, {"inf", std::nullopt}, {"-infinity", std::nullopt}, {"1e999", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(StringUtil::TryParseFloat(c.text), c.expected) << "'" << c.text << "'";
}

}  // namespace
}  // namespace lumatoy
