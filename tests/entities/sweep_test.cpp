// Swept contacts: fast shots at low frame rates touch what they pass, at the same point as at
// high frame rates.
#include <cmath>
#include <optional>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "entities/proj/sweep.h"
#include "world/level_fixture.h"

namespace {

namespace sw = entities::sweep;

// First contact point of a shot flying from `from` at `vel` for up to 3 s, stepped at dt.
template <class Test>
std::optional<glm::vec3> fly(glm::vec3 from, glm::vec3 vel, double dt, Test hit) {
  glm::vec3 a = from;
  double travelled = 0;
  for (double t = 0; t < 3.0; t += dt) {
    const glm::vec3 b = a + vel * float(dt);
    if (std::optional<double> s = hit(a, b, travelled)) return a + (b - a) * float(*s);
    travelled += glm::length(b - a);
    a = b;
  }
  return std::nullopt;
}

TEST(Sweep, FastBoltMeetsASmallBodyAndAThinWallAtBothFrameRates) {
  const world::LevelData lv = test_support::make_level({"00000#0000", "00000#0000", "00000#0000"}, false);
  const glm::vec3 body{6.0f, 0, 1.5f};
  auto at_body = [&](glm::vec3 a, glm::vec3 b, double) { return sw::cylinder(a, b, body, 0.35 + 0.3, -0.5, 2.3); };
  auto at_wall = [&](glm::vec3 a, glm::vec3 b, double tr) { return sw::terrain(lv, a, b, tr); };
  const glm::vec3 start{0.5f, 1.0f, 1.5f}, vel{36, 0, 0};
  const auto body10 = fly(start, vel, 0.1, at_body), body60 = fly(start, vel, 1.0 / 60, at_body);
  ASSERT_TRUE(body10 && body60);
  EXPECT_NEAR(body10->x, 6.0f - 0.65f, 0.05f);
  EXPECT_NEAR(body60->x, body10->x, 0.05f);
  const auto wall10 = fly(start, vel, 0.1, at_wall), wall60 = fly(start, vel, 1.0 / 60, at_wall);
  ASSERT_TRUE(wall10 && wall60);
  EXPECT_NEAR(wall10->x, 5.0f, 0.1f);  // sampled 0.1 apart: inside the wall's column
  EXPECT_NEAR(wall60->x, wall10->x, 0.1f);
  EXPECT_GE(wall10->x, 5.0f);
  EXPECT_LT(wall10->x, 6.0f);
}

TEST(Sweep, TerrainWaitsUntilTheShotHasFlown06) {
  const world::LevelData lv = test_support::make_level({"#####0000", "#####0000"}, false);
  // Fired from inside a wall: the samples before 0.6 flown are not tested.
  const auto s = sw::terrain(lv, {1.5f, 1, 0.5f}, {2.5f, 1, 0.5f}, 0.0);
  ASSERT_TRUE(s);
  EXPECT_GT(*s, 0.6 - 1e-9);
  EXPECT_LE(*s, 0.7 + 1e-9);
  EXPECT_FALSE(sw::terrain(lv, {6.5f, 1, 0.5f}, {8.5f, 1, 0.5f}, 0.0));  // open floor
  EXPECT_TRUE(sw::terrain(lv, {8.5f, 1, 0.5f}, {9.5f, 1, 0.5f}, 5.0));   // out of the grid
}

TEST(Sweep, CylinderNeedsTheHeightBandAtTheFlatContact) {
  const glm::vec3 c{0, 0, 0};
  struct Case { glm::vec3 a, b; std::optional<double> s; };
  const Case cases[] = {
      {{-2, 1, 0}, {2, 1, 0}, 0.375},        // flat pass at body height: touches at x = -0.5
      {{-2, 3, 0}, {2, 3, 0}, std::nullopt}, // over the head
      {{-2, 1, 2}, {2, 1, 2}, std::nullopt}, // beside it
      {{0.1f, 5, 0}, {0.1f, -1, 0}, 0.5},     // falling straight down: enters the band at y 2
      {{0.1f, 1, 0}, {0.1f, 1, 0}, 0.0},      // not moving, inside
      {{-2, 1, 0}, {-1, 1, 0}, std::nullopt}, // stops short
  };
  for (const Case& k : cases) {
    const auto s = sw::cylinder(k.a, k.b, c, 0.5, -0.5, 2.0);
    ASSERT_EQ(s.has_value(), k.s.has_value()) << k.a.x << "," << k.a.y;
    if (s) {
      EXPECT_NEAR(*s, *k.s, 1e-6);
    }
  }
}

TEST(Sweep, OneUnitBehindWithoutNormalisingZero) {
  EXPECT_EQ(sw::behind({1, 2, 3}, {0, 0, 0}), glm::vec3(1, 2, 3));
  EXPECT_EQ(sw::behind({1, 2, 3}, {1e-9f, 0, 0}), glm::vec3(1, 2, 3));
  const glm::vec3 b = sw::behind({1, 2, 3}, {0, 0, 20});
  EXPECT_NEAR(b.z, 2.0f, 1e-6f);
  EXPECT_FALSE(std::isnan(b.x));
}

}  // namespace
