/*
 * Checks three string helpers on literal inputs, with no level set up: replacing a substring,
 * splitting a text into numbered pieces, and reading three integers joined by equals signs.
 */
#include "level/text_special_strings.h"

#include <gtest/gtest.h>

namespace lumatoy {
namespace {

TEST(TextSpecialStrings, ReplaceAllBlanksEveryOccurrenceAndKeepsTheRest) {
  EXPECT_EQ(TextSpecialStrings::ReplaceAll("no key, no door", "no", "    "), "     key,      door");
  EXPECT_EQ(TextSpecialStrings::ReplaceAll("钥匙和钥匙", "钥匙", "  "), "  和  ");
  EXPECT_EQ(TextSpecialStrings::ReplaceAll("aaa", "aa", "b"), "ba");
  EXPECT_EQ(TextSpecialStrings::ReplaceAll("text", "", "x"), "text");
}

TEST(TextSpecialStrings, EquationsKeepOnlyNumberedPiecesInOrder) {
  // Two spaces separate the pieces while single spaces stay inside a label, as in "fig = 1". The
  // pieces look and x=pear drop out for want of a number, but 7= stays with an empty label.
  auto pieces = TextSpecialStrings::Equations("4=apple  look  x=pear  -2=fig = 1  7=  12=kiwi");
  ASSERT_EQ(pieces.size(), 4u);
  EXPECT_EQ(pieces[0].number, 4);
  EXPECT_EQ(pieces[0].label, "apple");
  EXPECT_EQ(pieces[1].number, -2);
  EXPECT_EQ(pieces[1].label, "fig = 1");
  EXPECT_EQ(pieces[2].label, "");
  EXPECT_EQ(pieces[3].number, 12);
  EXPECT_TRUE(TextSpecialStrings::Equations("").empty());
}

TEST(TextSpecialStrings, ParseEqualsNeedsExactlyThreeIntegers) {
  EXPECT_EQ(TextSpecialStrings::ParseEquals("1=3=2"), (std::vector<int>{1, 3, 2}));
  EXPECT_EQ(TextSpecialStrings::ParseEquals(" 10 = 0 =-1"), (std::vector<int>{10, 0, -1}));
  // The last entry has three parts, but its first number does not fit a 32-bit int.
  for (const char* bad : {"1=1", "1=1=1=1", "1=a=1", "", "==", "99999999999=1=1"})
    EXPECT_FALSE(TextSpecialStrings::ParseEquals(bad).has_value()) << bad;
}

}  // namespace
}  // namespace lumatoy
