// Compares what an effect pool gained with a second pool that was given the expected calls and the
// same cosmetic draws: every particle, flash and shaped effect added since a mark, entry by entry.
#pragma once
#include <cstddef>

#include <gtest/gtest.h>

#include "entities/fx/fx.h"

namespace test_support {

// Where a pool stood before the calls under test.
struct FxMark {
  int particles = 0, flashes = 0;
  std::size_t shaped = 0;
  explicit FxMark(const entities::FX& f)
      : particles(f.particles().count), flashes(f.flashes().count), shaped(f.shaped().size()) {}
};

// The part of `got` added since `m` equals the whole of `want`.
inline void expect_same_additions(const entities::FX& got, const FxMark& m, const entities::FX& want) {
  const auto &gp = got.particles(), &wp = want.particles();
  ASSERT_EQ(gp.count - m.particles, wp.count) << "particles";
  for (int i = 0; i < wp.count; ++i) {
    const int j = m.particles + i;
    EXPECT_EQ(gp.pos[j], wp.pos[i]) << "particle " << i;
    EXPECT_EQ(gp.vel[j], wp.vel[i]) << "particle " << i;
    EXPECT_EQ(gp.col[j], wp.col[i]) << "particle " << i;
    EXPECT_EQ(gp.full[j], wp.full[i]) << "particle " << i;
    EXPECT_EQ(gp.size[j], wp.size[i]) << "particle " << i;
    EXPECT_EQ(gp.grav[j], wp.grav[i]) << "particle " << i;
  }
  const auto &gf = got.flashes(), &wf = want.flashes();
  ASSERT_EQ(gf.count - m.flashes, wf.count) << "flashes";
  for (int i = 0; i < wf.count; ++i) {
    const int j = m.flashes + i;
    EXPECT_EQ(gf.pos[j], wf.pos[i]) << "flash " << i;
    EXPECT_EQ(gf.col[j], wf.col[i]) << "flash " << i;
    EXPECT_EQ(gf.full[j], wf.full[i]) << "flash " << i;
    EXPECT_EQ(gf.start[j], wf.start[i]) << "flash " << i;
    EXPECT_EQ(gf.end[j], wf.end[i]) << "flash " << i;
  }
  const auto &gs = got.shaped(), &ws = want.shaped();
  ASSERT_EQ(gs.size() - m.shaped, ws.size()) << "shaped effects";
  for (std::size_t i = 0; i < ws.size(); ++i) {
    const entities::FX::Shaped &g = gs[m.shaped + i], &w = ws[i];
    EXPECT_EQ(g.kind, w.kind) << "shaped " << i;
    EXPECT_EQ(g.full, w.full) << "shaped " << i;
    EXPECT_EQ(g.col, w.col) << "shaped " << i;
    EXPECT_EQ(g.grow, w.grow) << "shaped " << i;
    EXPECT_EQ(g.r0, w.r0) << "shaped " << i;
    EXPECT_EQ(g.r1, w.r1) << "shaped " << i;
    EXPECT_EQ(g.s0, w.s0) << "shaped " << i;
    EXPECT_EQ(g.s1, w.s1) << "shaped " << i;
    EXPECT_EQ(g.turn0, w.turn0) << "shaped " << i;
  }
}

}  // namespace test_support
