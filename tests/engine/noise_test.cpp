// Gradient noise: range, determinism (golden values guard against compiler and CPU drift),
// seeds and frequency.
#include "engine/noise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/rng.h"

namespace {
uint64_t bits_hash(double v, uint64_t h) {
  uint64_t b;
  std::memcpy(&b, &v, sizeof b);
  return (h ^ b) * 1099511628211ull;
}
}  // namespace

TEST(Noise, StaysWithinRangeEverywhere) {
  engine::Rng rng;
  rng.seed(5);
  for (int octaves : {1, 3, 6}) {
    engine::Noise n(17, 0.11);
    n.set_octaves(octaves);
    double lo = 0, hi = 0;
    for (int i = 0; i < 60000; ++i) {
      double x = rng.R(-400, 400), y = rng.R(-400, 400), z = rng.R(-400, 400);
      double a = n.get2(x, y), b = n.get3(x, y, z);
      ASSERT_GE(a, -1.0);
      ASSERT_LE(a, 1.0);
      ASSERT_GE(b, -1.0);
      ASSERT_LE(b, 1.0);
      lo = std::min({lo, a, b});
      hi = std::max({hi, a, b});
    }
    // It is real noise, not a constant: it spans a good part of the range.
    EXPECT_LT(lo, -0.4);
    EXPECT_GT(hi, 0.4);
  }
  // Unit-frequency octaves reach close to the ends of the range somewhere on a fine grid.
  double peak = 0;
  for (int i = 0; i < 200; ++i)
    for (int j = 0; j < 200; ++j) peak = std::max(peak, std::fabs(engine::gradient2(3, i * 0.05, j * 0.05)));
  EXPECT_GT(peak, 0.7);
}

TEST(Noise, IsZeroOnLatticePointsAndSmoothBetween) {
  EXPECT_EQ(engine::gradient2(9, 4.0, -7.0), 0.0);
  EXPECT_EQ(engine::gradient3(9, 4.0, -7.0, 2.0), 0.0);
  double a = engine::gradient2(9, 4.30, 1.20), b = engine::gradient2(9, 4.301, 1.20);
  EXPECT_LT(std::fabs(a - b), 0.01);
}

TEST(Noise, SeedAndFrequencyMatter) {
  engine::Noise a(1, 0.11), b(2, 0.11), c(1, 0.05);
  int differ_seed = 0, differ_freq = 0;
  for (int i = 0; i < 100; ++i) {
    differ_seed += a.get2(i * 1.3, i * 0.7) != b.get2(i * 1.3, i * 0.7);
    differ_freq += a.get2(i * 1.3, i * 0.7) != c.get2(i * 1.3, i * 0.7);
  }
  EXPECT_GT(differ_seed, 90);
  EXPECT_GT(differ_freq, 90);
  // Non-finite input reads as zero, never as undefined behaviour.
  EXPECT_EQ(a.get2(NAN, 1), 0.0);
  EXPECT_EQ(a.get3(1, INFINITY, 2), 0.0);
}

TEST(Noise, GoldenValuesHoldAcrossBuilds) {
  engine::Noise n(12345, 0.11), m(12446, 0.05);
  uint64_t h = 1469598103934665603ull;
  for (int z = -20; z < 20; ++z)
    for (int x = -20; x < 20; ++x) {
      h = bits_hash(n.get2(x, z), h);
      h = bits_hash(m.get2(3.0 * x, 3.0 * z), h);
      h = bits_hash(n.get3(1.3 * x, 1.3 * (z % 7), 1.3 * z), h);
    }
  // Recorded once; a change means levels would differ between devices or builds.
  EXPECT_EQ(h, 5753234393741454510ull) << "golden noise hash changed: " << h;
}

TEST(Noise, ColumnReadsMatchSinglePointsBitForBit) {
  struct Case {
    int seed;
    double frequency;
    int octaves;
    double x, z, y0, step;  // the column and its points y0 + i * step
  } cases[] = {
      {12345, 0.11, 3, 1.3 * 40, 1.3 * 77, 0.0, 1.3},     // the level fill's own reads
      {-7, 0.11, 3, 1.3 * 161, 1.3 * 0, 0.0, 1.3},
      {1, 0.05, 1, -3.25, 8.5, -20.0, 0.7},              // negative lattice cells, one octave
      {99, 0.37, 8, 1000.5, -2000.25, 5.0, 2.9},         // a new cell at nearly every point
      {3, 0.11, 3, 0.0, 0.0, 0.0, 0.0},                  // lattice points, all in one cell
  };
  for (const Case& c : cases) {
    engine::Noise n(c.seed, c.frequency);
    n.set_octaves(c.octaves);
    std::vector<double> ys, out(40, 9.0);
    for (int i = 0; i < 40; ++i) ys.push_back(c.y0 + i * c.step);
    n.get3_column(c.x, c.z, ys.data(), static_cast<int>(ys.size()), out.data());
    for (int i = 0; i < 40; ++i) {
      const double want = n.get3(c.x, ys[i], c.z);
      ASSERT_EQ(std::memcmp(&out[i], &want, sizeof want), 0)
          << "seed " << c.seed << " point " << i << ": " << out[i] << " vs " << want;
    }
  }
  // Points off the finite range read as get3 reads them.
  engine::Noise n(5, 0.11);
  const double ys[3] = {1.0, std::numeric_limits<double>::infinity(), 2.0};
  double out[3];
  n.get3_column(4.0, 6.0, ys, 3, out);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(out[i], n.get3(4.0, ys[i], 6.0)) << i;
}

TEST(Noise, ColumnReadsAgainstCutsDecideEveryComparisonAsSinglePoints) {
  struct Case {
    int seed, octaves;
    std::vector<double> cuts;
  } cases[] = {
      {12345, 3, {0.25}},                   // the second rock block
      {777, 3, {-2.0 / 3.0, 2.0 / 3.0}},    // the band step of 1.5 cn
      {-3, 5, {-0.5, 0.0, 0.1}},
      {8, 1, {0.25}},                       // one octave: nothing to leave out
  };
  int settled_early = 0, points = 0;
  for (const Case& c : cases) {
    engine::Noise n(c.seed, 0.11);
    n.set_octaves(c.octaves);
    std::vector<double> ys;
    for (int y = 0; y < 34; ++y) ys.push_back(1.3 * y);
    std::vector<double> out(ys.size());
    for (int x = 0; x < 60; x += 3)
      for (int z = 0; z < 60; z += 7) {
        n.get3_column_cuts(1.3 * x, 1.3 * z, ys.data(), static_cast<int>(ys.size()), c.cuts.data(),
                           static_cast<int>(c.cuts.size()), out.data());
        for (size_t i = 0; i < ys.size(); ++i) {
          const double want = n.get3(1.3 * x, ys[i], 1.3 * z);
          for (double cut : c.cuts) ASSERT_EQ(out[i] < cut, want < cut) << "seed " << c.seed << " cut " << cut;
          if (c.cuts.size() == 2 && c.cuts[1] == 2.0 / 3.0) {  // the level fill's band step itself
            ASSERT_EQ(static_cast<int>(1.5 * out[i]), static_cast<int>(1.5 * want));
          }
          ++points;
          settled_early += out[i] != want;
        }
      }
  }
  EXPECT_GT(settled_early, points / 5) << "hardly a point was settled before its last octave";
}
