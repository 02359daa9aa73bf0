/*
 * Checks that integer draws include both bounds and stay within them, and that equal seeds give
 * equal sequences.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <set>

using namespace engine;

TEST(Random, DrawsEveryValueOfTheRangeAndNothingOutside) {
  Random random(7);
  std::set<int> seen;
  for (int i = 0; i < 400; ++i) {
    int v = random.Range(3, 6);
    ASSERT_TRUE(v >= 3 && v <= 6) << v;
    seen.insert(v);
    EXPECT_EQ(random.Range(4, 4), 4);
    // Bounds given in reverse order still draw from 0 to 9.
    int swapped = random.Range(9, 0);
    ASSERT_TRUE(swapped >= 0 && swapped <= 9) << swapped;
  }
  EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));
}

TEST(Random, TheSameSeedReplaysTheSameDraws) {
  Random a(42), b(1);
  b.Seed(42);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}
