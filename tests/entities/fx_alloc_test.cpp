// The effect pool's steady state allocates nothing: with every pool full, a frame's update and
// instance arrays, and the effects that a full pool drops, touch no heap.
#include <gtest/gtest.h>

#include <optional>

#include "alloc_counter.h"
#include "entities/fx/fx.h"

using entities::FX;

TEST(FxAllocations, NoAllocationInASteadyFullPoolLoop) {
  FX fx;
  const glm::vec3 home(3, 0, 3);
  fx.set_home_lookup([&home](int id) -> std::optional<glm::vec3> {
    if (id == 1) return home;
    return std::nullopt;
  });
  for (int k = 0; k < FX::MAX_P; ++k) fx.spawn({k * 0.01f, 50, 0}, {0, 0, 0}, {1, 1, 1}, 500, 0.1f, 0.0f, k % 3 == 0 ? 1 : -1);
  for (int k = 0; k < FX::MAX_F; ++k) fx.flash({0, 0, 0}, {1, 1, 1}, 1, 500);
  for (int k = 0; k < FX::MAX_ARCS; ++k) fx.slash({0, 0, 0}, 0, 90, 2, {1, 1, 1, 1}, 0, 500);
  for (int k = 0; k < FX::MAX_RINGS; ++k) fx.ring({0, 0, 0}, {1, 1, 1, 1}, 0.5f, 2, 500);
  fx.process(1.0 / 60);  // the first frame hands the arrays over

  size_t worst = 0;
  for (int frame = 0; frame < 240; ++frame) {
    // Top the numbers up from their pool (the first round makes the texts).
    if (frame > 0) {
      const size_t before = test_support::allocation_count();
      while (fx.numbers().size() < size_t(FX::MAX_NUMBERS)) fx.dmg_number({0, 1, 0}, 3);
      worst = std::max(worst, test_support::allocation_count() - before);
    } else {
      while (fx.numbers().size() < size_t(FX::MAX_NUMBERS)) fx.dmg_number({0, 1, 0}, 3);
    }
    const size_t before = test_support::allocation_count();
    fx.burst({0, 0, 0}, {1, 0, 0}, 20);
    fx.spawn({0, 0, 0}, {0, 0, 0}, {1, 1, 1}, 1, 1);
    fx.flash({0, 0, 0}, {1, 1, 1}, 1, 1);
    fx.dmg_number({0, 0, 0}, 5);
    fx.process(1.0 / 60);
    worst = std::max(worst, test_support::allocation_count() - before);
  }
  EXPECT_EQ(worst, 0u);
  EXPECT_EQ(fx.count(), FX::MAX_P);
  EXPECT_EQ(fx.fcount(), FX::MAX_F);
}
