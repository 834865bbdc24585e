/*
 * Pins down the random number generator: a seed must give the same numbers everywhere, and the
 * helpers built on them must keep their ranges. Each test seeds its own generators, so the
 * outcomes repeat from run to run. Several tests step two generators side by side and compare what
 * they return, which also shows whether both have consumed equally many numbers.
 */
#include "engine/rng.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

using engine::Rng;

// Pinned outputs: if a compiler or a refactor changes these, levels stop matching between devices.
TEST(Rng, GoldenSequence) {
  Rng r(12345);
  const uint32_t expected[] = {1411482639u, 3165192603u, 3360792183u, 2433038347u,
                               628889468u,  3778631550u, 2430531221u, 2504758782u};
  for (uint32_t e : expected) EXPECT_EQ(r.I(), e);
}

TEST(Rng, SameSeedSameSequenceDifferentSeedDiffers) {
  Rng a(7), b(7), c(8);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    uint32_t x = a.I();
    EXPECT_EQ(x, b.I());
    // |= does not short-circuit, so c is advanced on each round and stays level with a and b.
    differs |= x != c.I();
  }
  EXPECT_TRUE(differs);
}

TEST(Rng, DrawRanges) {
  Rng r(99);
  for (int i = 0; i < 20000; ++i) {
    double f = r.F();
    ASSERT_GE(f, 0.0);
    ASSERT_LT(f, 1.0);
    double x = r.R(-2.5, 4.0);
    ASSERT_GE(x, -2.5);
    // The upper bound is allowed here, while F() must stay below 1.
    ASSERT_LE(x, 4.0);
    int n = r.N(3, 6);
    ASSERT_GE(n, 3);
    ASSERT_LE(n, 6);
    // Swapped bounds are accepted and mean the same range.
    int rev = r.N(6, 3);
    ASSERT_GE(rev, 3);
    ASSERT_LE(rev, 6);
  }
}

TEST(Rng, NCoversBothEndsAndSingleValue) {
  Rng r(1);
  bool lo = false, hi = false;
  for (int i = 0; i < 1000; ++i) {
    int n = r.N(0, 3);
    lo |= n == 0;
    hi |= n == 3;
  }
  EXPECT_TRUE(lo && hi);
  EXPECT_EQ(r.N(5, 5), 5);
  // Extreme range must not overflow.
  int big = r.N(INT32_MIN, INT32_MAX);
  (void)big;
}

TEST(Rng, EveryDrawConsumesExactlyOneNumber) {
  Rng a(42), b(42);
  a.F();
  a.R(0, 1);
  a.N(0, 10);
  // Even a pick from nothing uses up a number, so later draws do not depend on whether a list was
  // empty.
  a.pick(0);
  for (int i = 0; i < 4; ++i) b.I();
  EXPECT_EQ(a.I(), b.I());
}

TEST(Rng, ShuffleIsAPermutationAndDeterministic) {
  std::vector<int> v(50), w;
  std::iota(v.begin(), v.end(), 0);
  w = v;
  Rng a(3), b(3);
  a.shuffle(v);
  b.shuffle(w);
  EXPECT_EQ(v, w);
  std::vector<int> sorted = v;
  std::sort(sorted.begin(), sorted.end());
  std::vector<int> ref(50);
  std::iota(ref.begin(), ref.end(), 0);
  EXPECT_EQ(sorted, ref);
  EXPECT_NE(v, ref);
}
