// Simplex noise of the map pictures: its range, determinism (a golden hash guards against
// compiler and CPU drift), and what seed, key, frequency and octaves change.
#include "engine/simplex_noise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

uint64_t field_hash(const engine::SimplexNoise& n) {
  uint64_t h = 1469598103934665603ull;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const double v = n.get2(x * 1.7 - 30, y * 1.3 - 20);
      uint64_t b;
      std::memcpy(&b, &v, sizeof b);
      h = (h ^ b) * 1099511628211ull;
    }
  return h;
}

}  // namespace

TEST(SimplexNoise, ReachesMostOfMinusOneToOneAndNeverLeavesIt) {
  for (int octaves : {1, 4, 8}) {
    SCOPED_TRACE(octaves);
    engine::SimplexNoise n(77, 0.035);
    n.set_octaves(octaves);
    double lo = 0, hi = 0;
    for (int y = -200; y < 400; ++y)
      for (int x = -200; x < 400; ++x) {
        const double v = n.get2(x, y);
        ASSERT_GE(v, -1.0);
        ASSERT_LE(v, 1.0);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
      }
    EXPECT_LT(lo, -0.75);
    EXPECT_GT(hi, 0.75);
  }
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(engine::simplex2(1, 0, std::nan(""), 2.0), 0.0);
  EXPECT_EQ(engine::simplex2(1, 0, 3.0, inf), 0.0);
  EXPECT_EQ(engine::SimplexNoise(4, 0.1).get2(inf, 0), 0.0);
}

TEST(SimplexNoise, SettingsShapeTheField) {
  engine::SimplexNoise base(77, 0.035);
  const uint64_t h = field_hash(base);
  EXPECT_EQ(h, field_hash(engine::SimplexNoise(77, 0.035))) << "the same settings, the same field";
  EXPECT_NE(h, field_hash(engine::SimplexNoise(78, 0.035)));
  EXPECT_NE(h, field_hash(engine::SimplexNoise(77, 0.036)));
  engine::SimplexNoise keyed(77, 0.035);
  keyed.set_key(1);
  EXPECT_NE(h, field_hash(keyed));
  engine::SimplexNoise one(77, 0.035);
  one.set_octaves(1);
  EXPECT_NE(h, field_hash(one));
  // One octave is the plain simplex field at the scaled point.
  for (double x : {-7.25, 0.0, 3.5, 19.0}) EXPECT_EQ(one.get2(x, 2.0 * x), engine::simplex2(77, 0, x * 0.035, 2.0 * x * 0.035));
  EXPECT_EQ(base.octaves(), 4);
  base.set_octaves(0);
  EXPECT_EQ(base.octaves(), 1);
  base.set_octaves(99);
  EXPECT_EQ(base.octaves(), 8);
  // A lattice point of the simplex grid carries no pull of its own corner.
  EXPECT_EQ(engine::simplex2(5, 0, 0.0, 0.0), 0.0);
}

TEST(SimplexNoise, GoldenField) {
  // Every device must draw the same map pictures: this pins the field bit for bit.
  engine::SimplexNoise n(77, 0.035);
  n.set_key(9723055u);
  EXPECT_EQ(field_hash(n), 0xb7b49a1c2d2b76fcull);
}
