#include "engine/dmath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/rng.h"

namespace dm = engine::dmath;

namespace {
// Distance in units in the last place between two doubles of the same sign.
int64_t ulps(double a, double b) {
  if (a == b) return 0;
  int64_t ia, ib;
  std::memcpy(&ia, &a, 8);
  std::memcpy(&ib, &b, 8);
  if (ia < 0) ia = INT64_MIN - ia;
  if (ib < 0) ib = INT64_MIN - ib;
  return ia > ib ? ia - ib : ib - ia;
}
// Near zero crossings ulps blow up; compare absolute error there instead.
void expect_close(double ours, double ref, const char* what, double x) {
  if (std::fabs(ref) < 1e-3)
    EXPECT_NEAR(ours, ref, 1e-15) << what << "(" << x << ")";
  else
    EXPECT_LE(ulps(ours, ref), 2) << what << "(" << x << ") ours " << ours << " ref " << ref;
}
}  // namespace

TEST(DMath, SinCosMatchTheLibraryOverGameRanges) {
  engine::Rng r(5);
  for (int i = 0; i < 200000; ++i) {
    double scale = (i % 3 == 0) ? 4.0 : (i % 3 == 1) ? 100.0 : 20000.0;
    double x = r.R(-scale, scale);
    expect_close(dm::sin(x), std::sin(x), "sin", x);
    expect_close(dm::cos(x), std::cos(x), "cos", x);
    if (HasFailure()) return;
  }
}

TEST(DMath, Atan2MatchesTheLibraryInEveryQuadrant) {
  engine::Rng r(6);
  for (int i = 0; i < 200000; ++i) {
    double y = r.R(-50, 50), x = r.R(-50, 50);
    if (i % 7 == 0) x *= 1e-6;
    EXPECT_LE(ulps(dm::atan2(y, x), std::atan2(y, x)), 2) << y << "," << x;
    if (HasFailure()) return;
  }
}

TEST(DMath, SpecialValues) {
  EXPECT_EQ(dm::sin(0.0), 0.0);
  EXPECT_EQ(dm::cos(0.0), 1.0);
  EXPECT_TRUE(std::isnan(dm::sin(NAN)));
  EXPECT_TRUE(std::isnan(dm::cos(INFINITY)));
  EXPECT_EQ(dm::atan2(0.0, 1.0), 0.0);
  EXPECT_DOUBLE_EQ(dm::atan2(0.0, -1.0), dm::PI);
  EXPECT_DOUBLE_EQ(dm::atan2(1.0, 0.0), dm::PI / 2);
  EXPECT_DOUBLE_EQ(dm::atan2(-1.0, 0.0), -dm::PI / 2);
  EXPECT_DOUBLE_EQ(dm::atan2(-0.7071, -0.7071), -2.356194490192345);
  EXPECT_EQ(dm::fract(-0.25), 0.75);
  // Huge arguments stay finite and bounded.
  EXPECT_LE(std::fabs(dm::sin(1e300)), 1.0);
}

// The generators hash positions with sin: pin one value so a change of kernel shows.
TEST(DMath, PinnedHashValue) {
  double v = dm::sin(12.9898 * 17 + 78.233 * 9 + 37.719 * 33) * 43758.5453;
  EXPECT_EQ(v, std::sin(12.9898 * 17 + 78.233 * 9 + 37.719 * 33) * 43758.5453);
}
