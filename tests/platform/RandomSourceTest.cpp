#include <gtest/gtest.h>

#include <set>

#include "platform/RandomSource.h"

namespace qiming {
namespace {

TEST(RandomSource, FollowsTheClassicGeneratorSequence) {
  // The first draws of the classic generator seeded with 1 (the C standard's sample rand()).
  RandomSource r(1);
  const int expected[] = {16838, 5758, 10113, 17515, 31051, 5627, 23010, 7419, 16212, 4086};
  for (int e : expected) EXPECT_EQ(r.next(), e);
}

TEST(RandomSource, SameSeedSameSequenceAndReseedRestarts) {
  RandomSource a(4711), b(4711);
  for (int i = 0; i < 1000; ++i) {
    int x = a.next();
    ASSERT_EQ(x, b.next());
    ASSERT_GE(x, 0);
    ASSERT_LE(x, 32767);
  }
  RandomSource c(4711);
  int first = c.next();
  c.next();
  c.seed(4711);
  EXPECT_EQ(c.next(), first);
}

TEST(RandomSource, RangeStaysWithinBoundsAndReachesBoth) {
  struct Case {
    int a, b, low, high;
  } cases[] = {
      {1, 6, 1, 6},   {1, 1, 1, 1}, {1, 0, 0, 1},  // an empty pool: 0 or 1
      {5, 2, 2, 5},                                // swapped
      {-3, 2, 0, 2},                               // clamped at 0
      {-4, -1, 0, 0},                              // both clamped
  };
  for (const Case& c : cases) {
    RandomSource r(99);
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) {
      int v = r.range(c.a, c.b);
      ASSERT_GE(v, c.low) << c.a << ".." << c.b;
      ASSERT_LE(v, c.high) << c.a << ".." << c.b;
      seen.insert(v);
    }
    EXPECT_EQ(*seen.begin(), c.low) << c.a << ".." << c.b;
    EXPECT_EQ(*seen.rbegin(), c.high) << c.a << ".." << c.b;
  }
}

TEST(RandomSource, RangeIsLowerBoundPlusDrawModuloSpan) {
  RandomSource draws(7), ranged(7);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(ranged.range(10, 20), 10 + draws.next() % 11);
}

}  // namespace
}  // namespace qiming
