// The effect pool's particles and flashes: pool limits, quality, life curves, homing by entity id,
// the instance arrays, the named effects' counts and what bad input from a peer does. Headless:
// no registry, plain data only.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <optional>

#include "entities/fx/fx.h"
#include "fx_fixture.h"

using engine::Color;
using entities::FX;
using fx_test::row;

namespace {

// Both kinds of non-finite value are needed: NaN fails every ordered comparison, while infinity
// passes a check that only has a lower bound.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float INF = std::numeric_limits<float>::infinity();

// A particle that stays put: no velocity, no gravity.
void still(FX& fx, glm::vec3 at, float life = 10.0f, float size = 0.5f, int home = FX::NO_HOME) {
  // Life, size, gravity and home follow each other as plain numbers, so swapped arguments would
  // still compile.
  fx.spawn(at, {0, 0, 0}, {1, 0, 0}, life, size, 0.0f, home);
}

}  // namespace

TEST(FxPools, FullPoolsDropNewEntriesAndKeepEarlierOnes) {
  struct Case {
    const char* name;
    int cap;
    // Plain function pointers, so the lambdas in the table must capture nothing; the pool and
    // index come in as arguments.
    void (*add)(FX&, int k);
    int (*count)(const FX&);
    // Entry k is placed at x = k, so slot 0 reads 0 until something overwrites it. The extra entry
    // uses 9999 to make an overwrite obvious.
    float (*first_x)(const FX&);
  };
  const Case cases[] = {
      {"particles", FX::MAX_P, [](FX& fx, int k) { still(fx, {float(k), 0, 0}); }, [](const FX& fx) { return fx.count(); },
       [](const FX& fx) { return fx.particles().pos[0].x; }},
      {"flashes", FX::MAX_F, [](FX& fx, int k) { fx.flash({float(k), 0, 0}, {1, 1, 1}, 1.0f, 10.0f); },
       [](const FX& fx) { return fx.fcount(); }, [](const FX& fx) { return fx.flashes().pos[0].x; }},
  };
  for (const Case& c : cases) {
    FX fx;
    for (int k = 0; k < c.cap; ++k) c.add(fx, k);
    ASSERT_EQ(c.count(fx), c.cap) << c.name;
    c.add(fx, 9999);
    EXPECT_EQ(c.count(fx), c.cap) << c.name << ": the one beyond the pool is dropped";
    EXPECT_EQ(c.first_x(fx), 0.0f) << c.name << ": earlier entries untouched";
    // Lives are 10 s, so a single frame may not remove anything; this catches a walk that
    // miscounts when the pool is exactly full.
    fx.process(1.0 / 60);
    EXPECT_EQ(c.count(fx), c.cap) << c.name;
  }
}

TEST(FxPools, QualityZeroHalvesBurstsButNotSingleSpawns) {
  struct Case {
    int quality, asked, thrown;
  };
  // At quality 0 the count is halved in whole numbers, 9 to 4, but a request for 1 still throws 1
  // instead of 0. At the other qualities the count is unchanged, and a request for 0 throws
  // nothing.
  const Case cases[] = {{0, 9, 4}, {0, 1, 1}, {0, 2, 1}, {1, 9, 9}, {2, 1, 1}, {1, 0, 0}};
  for (const Case& c : cases) {
    FX fx(c.quality);
    fx.burst({0, 0, 0}, {1, 1, 1}, c.asked);
    EXPECT_EQ(fx.count(), c.thrown) << "quality " << c.quality << ", burst of " << c.asked;
  }
  FX low(0);
  low.heal({0, 0, 0});
  EXPECT_EQ(low.count(), 8) << "built from single spawns";
  // Set during play: the next burst follows it.
  low.quality = 2;
  low.burst({0, 0, 0}, {1, 1, 1}, 9);
  // 8 from heal plus a full burst of 9. Had the pool kept quality 0, the burst would have added 4,
  // for a total of 12.
  EXPECT_EQ(low.count(), 17);
}

TEST(FxPools, BurstDirectionsColoursAndRanges) {
  FX fx;
  fx.burst({1, 2, 3}, {1, 0, 0}, 200, 4.0f, 0.2f, 1.0f, 9.0f, 1.0f, Color{0, 0, 1});
  ASSERT_EQ(fx.count(), 200);
  const auto& p = fx.particles();
  // The draws are random, so each particle is held to a range around the values passed in: speed
  // from half to all of 4, life from 0.7 to 1.2 of 1, size from 0.7 to 1.3 of 0.2. The small
  // margins only cover float rounding.
  for (int k = 0; k < fx.count(); ++k) {
    const float speed = glm::length(p.vel[k]);
    EXPECT_GE(speed, 4.0f * 0.5f - 1e-4f);
    EXPECT_LE(speed, 4.0f + 1e-4f);
    EXPECT_GT(p.vel[k].y, 0.0f) << "always thrown upward";
    EXPECT_GE(p.life[k], 0.7f - 1e-5f);
    EXPECT_LE(p.life[k], 1.2f + 1e-5f);
    EXPECT_GE(p.size[k], 0.2f * 0.7f - 1e-5f);
    EXPECT_LE(p.size[k], 0.2f * 1.3f + 1e-5f);
    // Blended red to blue, then brightened or dimmed by up to 15 %.
    EXPECT_EQ(p.col[k].g, 0.0f);
    // Any mix of pure red and pure blue has r + b = 1, whatever the blend, so the sum isolates the
    // brightness factor and must lie between 0.85 and 1.15.
    EXPECT_LE(p.col[k].r + p.col[k].b, 1.15f + 1e-4f);
    EXPECT_GE(p.col[k].r + p.col[k].b, 0.85f - 1e-4f);
    EXPECT_EQ(p.pos[k], glm::vec3(1, 2, 3));
  }
}

TEST(FxPools, ParticleKeepsFullSizeForHalfItsLifeThenShrinks) {
  FX fx;
  still(fx, {0, 0, 0}, 1.0f, 0.5f);
  // Taken once and read again after each step, so the test relies on process refilling this same
  // instance set instead of swapping in another.
  const auto& set = *fx.particle_mesh()->instances();
  // The steps add up to ages 0.1, 0.5, 0.7 and 0.9 of a 1 s life. Up to halfway the scale stays at
  // 0.5; after that it is 0.5 * 2 * life left, so 0.3 s left gives 0.3 and 0.1 s left gives 0.1.
  const struct {
    double step;
    float scale;
  } steps[] = {{0.1, 0.5f}, {0.4, 0.5f}, {0.2, 0.3f}, {0.2, 0.1f}};
  for (const auto& s : steps) {
    fx.process(s.step);
    ASSERT_EQ(set.visible_count(), 1);
    EXPECT_NEAR(row(set, 0).scale, s.scale, 1e-4f);
  }
  fx.process(0.2);
  EXPECT_EQ(fx.count(), 0);
  EXPECT_EQ(set.visible_count(), 0);
}

TEST(FxPools, FlashSwellsFastAndFadesInItsLastPart) {
  FX fx;
  // The colour's alpha of 0.1 is there to be ignored: the first row expects 1.0, which comes from
  // the life curve alone.
  fx.flash({0, 0, 0}, {0.2f, 0.4f, 0.6f, 0.1f}, 2.0f, 1.0f);
  const auto& set = *fx.flash_mesh()->instances();
  // t = life left / full: alpha clamp(1.4 t), scale 1.1 + 0.9 (1 - t^2).
  const struct {
    double step;
    float t;
  } steps[] = {{0.0, 1.0f}, {0.2, 0.8f}, {0.5, 0.3f}, {0.25, 0.05f}};
  for (const auto& s : steps) {
    // A step of 0 ages nothing but still fills the instance row, which is how the first case sees
    // t = 1. At t = 0.8 the alpha would be 1.12 and is clamped to 1, and the scale is 1.1 + 0.9 *
    // 0.36 = 1.424; at t = 0.3 they are 0.42 and 1.919.
    fx.process(s.step);
    const auto r = row(set, 0);
    EXPECT_NEAR(r.col.a, std::min(1.0f, 1.4f * s.t), 1e-4f) << "t " << s.t;
    EXPECT_NEAR(r.scale, 1.1f + 0.9f * (1 - s.t * s.t), 1e-4f) << "t " << s.t;
    EXPECT_EQ(glm::vec3(r.col), glm::vec3(0.2f, 0.4f, 0.6f)) << "the given alpha is not used";
  }
  fx.process(0.06);
  EXPECT_EQ(fx.fcount(), 0);
}

TEST(FxPools, RemovalMovesTheLastLiveEntryInAndHandlesItInTheSameWalk) {
  FX fx;
  still(fx, {0, 0, 0}, 0.05f);  // dies in the first frame
  still(fx, {1, 0, 0}, 10.0f);
  still(fx, {2, 0, 0}, 0.05f);  // moved into slot 0, then dies in the same walk
  still(fx, {3, 0, 0}, 10.0f);
  fx.process(0.1);
  ASSERT_EQ(fx.count(), 2);
  // Slot 0 dies and the last entry, x = 3, takes its place. The walk looks at slot 0 again before
  // moving on, passes x = 1, and then removes x = 2, by now the last slot. That leaves 3, 1:
  // removal does not keep the order.
  EXPECT_EQ(fx.particles().pos[0].x, 3.0f);
  EXPECT_EQ(fx.particles().pos[1].x, 1.0f);
  // 10 - 0.1 = 9.9. Ageing the moved particle twice would give 9.8, and skipping it would leave
  // 10.
  EXPECT_NEAR(fx.particles().life[0], 9.9f, 1e-4f) << "the moved particle aged once, not twice";
}

TEST(FxPools, InstanceArraysFollowTheLiveSlotsAndStopWhenEmpty) {
  FX fx;
  // Lives are 0.5, 1.0, 1.5, 2.0 and 2.5 s, so the 0.6 s step below ends only the first one.
  // Position and colour differ per particle, so a row written for the wrong slot shows up.
  for (int k = 0; k < 5; ++k) fx.spawn({float(k), 1, 2}, {0, 0, 0}, {0.1f * k, 0.5f, 1}, 0.5f + 0.5f * k, 0.3f, 0.0f);
  fx.flash({4, 5, 6}, {1, 0.5f, 0}, 1.0f, 0.3f);
  fx.process(0.6);  // the first particle is gone, its slot refilled by the last
  const auto& pset = *fx.particle_mesh()->instances();
  ASSERT_EQ(pset.visible_count(), fx.count());
  ASSERT_EQ(fx.count(), 4);
  for (int k = 0; k < fx.count(); ++k) {
    const auto r = row(pset, k);
    EXPECT_EQ(r.pos, fx.particles().pos[k]);
    EXPECT_EQ(glm::vec3(r.col), fx.particles().col[k]);
    EXPECT_EQ(r.col.a, 1.0f) << "particles are opaque";
  }
  const auto& fset = *fx.flash_mesh()->instances();
  EXPECT_EQ(fset.visible_count(), 0) << "the flash ended";

  // Live one frame, then empty: handed over once more with 0 drawn, then left alone.
  fx.process(5.0);
  EXPECT_EQ(pset.visible_count(), 0);
  // Read after the frame that emptied the pool, since that frame still has to hand over a drawn
  // count of 0. From here on an unchanged version means that no upload was requested.
  const auto version = pset.version();
  fx.process(0.1);
  fx.process(0.1);
  EXPECT_EQ(pset.version(), version) << "an empty pool hands nothing over";
  // Never culled, never casting shadows.
  EXPECT_EQ(fx.particle_mesh()->extra_cull_margin(), 16384.0f);
  EXPECT_EQ(fx.flash_mesh()->cast_shadow(), engine::ShadowCasting::OFF);
  // The instance count is the fixed capacity, the size of the pool; only the visible count follows
  // the live slots.
  EXPECT_EQ(pset.instance_count(), FX::MAX_P);
  EXPECT_EQ(fset.instance_count(), FX::MAX_F);
}

TEST(FxPools, HomingParticlesFlyToTheirEntityAndGoOnAloneOnceItIsGone) {
  // The lookup below captures this map by reference, so erasing or adding an id stands for an
  // entity leaving or appearing.
  std::map<int, glm::vec3> ents{{7, {10, 0, 0}}, {8, {0, 0, 0}}};
  FX fx;
  fx.set_home_lookup([&](int id) -> std::optional<glm::vec3> {
    auto it = ents.find(id);
    if (it == ents.end()) return std::nullopt;
    return it->second;
  });
  fx.spawn({0, 1.3f, 0}, {0, 0, 0}, {1, 1, 1}, 5.0f, 0.1f, 9.0f, 8);  // within 0.5 of 1.0 above home 8
  // Starts at y = 1, level with the aim point 1.0 above home 7, so steering is purely horizontal.
  // That lets the later check on vertical speed show that the gravity of 9 is not applied.
  fx.spawn({0, 1, 0}, {0, 0, 0}, {1, 1, 1}, 5.0f, 0.1f, 9.0f, 7);
  fx.process(0.1);
  ASSERT_EQ(fx.count(), 1) << "the one that arrived vanished early";
  EXPECT_GT(fx.particles().pos[0].x, 0.0f) << "steering toward its home";
  EXPECT_NEAR(fx.particles().vel[0].y, 0.0f, 1e-4f) << "no gravity while homing";

  ents.erase(7);
  fx.process(0.1);
  // The stored id itself is cleared, not just skipped for a frame; otherwise a new entity given id
  // 7 would capture an old particle.
  EXPECT_EQ(fx.particles().home[0], FX::NO_HOME) << "the link to a freed entity is cleared";
  EXPECT_LT(fx.particles().vel[0].y, 0.0f) << "falls with its own gravity";
  // The id coming back (reused) does not pull it again.
  ents[7] = {-50, 0, 0};
  const float vx = fx.particles().vel[0].x;
  fx.process(0.1);
  EXPECT_LT(fx.particles().vel[0].x, vx + 1e-4f);
  // Home 7 now lies at x = -50, so a revived link would pull the particle backwards. It must still
  // be moving toward +x, with no gain in speed.
  EXPECT_GT(fx.particles().vel[0].x, 0.0f);

  // Without a lookup every home is gone: ordinary particles.
  FX alone;
  alone.xp_orbs({0, 0, 0}, 3, 4);
  alone.process(0.1);
  for (int k = 0; k < alone.count(); ++k) EXPECT_EQ(alone.particles().home[k], FX::NO_HOME);
}

TEST(FxPools, RemovedSlotsKeepNoHome) {
  FX fx;
  fx.set_home_lookup([](int) -> std::optional<glm::vec3> { return glm::vec3(100, 0, 0); });
  fx.spawn({0, 0, 0}, {0, 0, 0}, {1, 1, 1}, 0.05f, 0.1f, 0.0f, 5);
  fx.process(0.1);
  EXPECT_EQ(fx.count(), 0);
  // Slot 0 is past the live count here and is read directly, to show that removal itself resets
  // the home, so id 5 is not left for the slot's next user.
  EXPECT_EQ(fx.particles().home[0], FX::NO_HOME);
}

TEST(FxPools, NamedEffectCounts) {
  struct Case {
    const char* name;
    void (*call)(FX&);
    int particles, flashes, shaped;
  };
  // The two xp_orbs rows show a ceiling of 10 orbs with smaller amounts passed through, so a huge
  // amount cannot fill the pool.
  const Case cases[] = {
      {"hit", [](FX& f) { f.hit({0, 0, 0}); }, 8, 1, 0},
      {"crit", [](FX& f) { f.crit({0, 0, 0}); }, 18, 1, 1},
      {"poof", [](FX& f) { f.poof({0, 0, 0}); }, 14, 0, 0},
      {"explosion", [](FX& f) { f.explosion({0, 0, 0}); }, 48, 2, 2},
      {"magic", [](FX& f) { f.magic({0, 0, 0}); }, 10, 1, 0},
      {"heal", [](FX& f) { f.heal({0, 0, 0}); }, 8, 0, 0},
      {"sparkle", [](FX& f) { f.sparkle({0, 0, 0}, {1, 1, 1}); }, 8, 0, 0},
      {"level_up", [](FX& f) { f.level_up({0, 0, 0}); }, 40, 0, 0},
      {"xp_orbs 1e6", [](FX& f) { f.xp_orbs({0, 0, 0}, 1, 1000000); }, 10, 0, 0},
      {"xp_orbs 3", [](FX& f) { f.xp_orbs({0, 0, 0}, 1, 3); }, 3, 0, 0},
      {"fire", [](FX& f) { f.fire({0, 0, 0}); }, 3, 0, 0},
      {"frost", [](FX& f) { f.frost({0, 0, 0}); }, 1, 0, 0},
      {"poison", [](FX& f) { f.poison({0, 0, 0}); }, 1, 0, 0},
      {"stun_stars", [](FX& f) { f.stun_stars({0, 0, 0}); }, 1, 0, 0},
      {"emerald_glint", [](FX& f) { f.emerald_glint({0, 0, 0}); }, 1, 0, 0},
  };
  for (const Case& c : cases) {
    // A new pool for each row, at the default quality, where bursts are not halved; the counts are
    // therefore the full totals of one call.
    FX fx;
    c.call(fx);
    EXPECT_EQ(fx.count(), c.particles) << c.name;
    EXPECT_EQ(fx.fcount(), c.flashes) << c.name;
    EXPECT_EQ(int(fx.shaped().size()), c.shaped) << c.name;
  }
}

TEST(FxPools, LevelUpRingAlternatesGreenAndYellow) {
  FX fx;
  fx.level_up({0, 0, 0});
  const auto& p = fx.particles();
  for (int k = 0; k < 40; ++k) {
    // Only the distance in the ground plane is checked, since the ring lies flat around the given
    // point.
    EXPECT_NEAR(glm::length(glm::vec2(p.pos[k].x, p.pos[k].z)), 0.8f, 1e-4f);
    EXPECT_EQ(p.col[k], k % 2 == 0 ? glm::vec3(0.5f, 1.0f, 0.4f) : glm::vec3(1, 0.95f, 0.4f));
  }
  // Stun stars run along their circle: velocity at right angles to the offset.
  FX stars;
  stars.stun_stars({5, 0, 5});
  const glm::vec3 off = stars.particles().pos[0] - glm::vec3(5, 0, 5);
  EXPECT_NEAR(glm::length(off), 0.4f, 1e-4f);
  // A zero dot product with the horizontal offset means that the velocity runs along the circle's
  // tangent.
  EXPECT_NEAR(glm::dot(glm::vec3(off.x, 0, off.z), stars.particles().vel[0]), 0.0f, 1e-4f);
}

TEST(FxPools, BadInputIsDroppedWithOneRateLimitedLine) {
  // Must exist before the first rejected call, and its destructor takes the log sink away again,
  // so it has to live for the whole test.
  fx_test::LogCapture log;
  FX fx;
  fx.spawn({NaN, 0, 0}, {0, 0, 0}, {1, 1, 1}, 1, 1);
  fx.burst({0, 0, 0}, {INF, 1, 1}, 5);
  fx.flash({0, 0, 0}, {1, 1, 1}, NaN, 1);
  fx.flash({0, 0, 0}, {1, 1, 1}, 1, INF);
  fx.hit({0, NaN, 0});
  EXPECT_EQ(fx.count(), 0);
  EXPECT_EQ(fx.fcount(), 0);
  // The four direct calls count one each, and hit adds two because its burst and its flash each
  // check the position.
  EXPECT_EQ(fx.rejected(), 6) << "hit's burst and flash are each dropped";
  EXPECT_EQ(log.count("[fx]"), 1) << "one line, not one per call";
  // Later, one line again, counting what was kept quiet.
  fx.process(6.0);
  fx.spawn({0, 0, 0}, {0, 0, 0}, {1, 1, 1}, NaN, 1);
  EXPECT_EQ(log.count("[fx]"), 2);
  // Of the first six rejections one was printed and five were kept quiet. The seventh comes after
  // the 6 s step, prints again and reports those five.
  EXPECT_EQ(log.count("5 more"), 1);
}

TEST(FxPools, HugeCountsCostAFullPoolAndZeroDurationsExpireNextFrame) {
  FX fx;
  // Must return quickly as well as correctly: the work has to end with the full pool, not run a
  // billion times.
  fx.burst({0, 0, 0}, {1, 1, 1}, 1000000000);
  EXPECT_EQ(fx.count(), FX::MAX_P);
  fx.fire({0, 0, 0}, 1000000000);
  fx.sparkle({0, 0, 0}, {1, 1, 1}, -5);
  EXPECT_EQ(fx.count(), FX::MAX_P);

  FX zero;
  zero.spawn({0, 0, 0}, {0, 0, 0}, {1, 1, 1}, 0.0f, 1.0f);
  zero.spawn({0, 0, 0}, {0, 0, 0}, {1, 1, 1}, -3.0f, 1.0f);
  zero.flash({0, 0, 0}, {1, 1, 1}, 1.0f, 0.0f);
  zero.ring({0, 0, 0}, {1, 1, 1, 1}, 1, 2, -1.0f);
  // No time passes, yet everything must go: a zero or negative duration counts as already over,
  // even in a frame of length 0.
  zero.process(0.0);
  EXPECT_EQ(zero.count(), 0);
  EXPECT_EQ(zero.fcount(), 0);
  EXPECT_TRUE(zero.shaped().empty());
  // Dividing life left by a full life of 0 would give NaN, so the whole buffer is scanned, not
  // only the rows being drawn.
  for (float v : zero.particle_mesh()->instances()->buffer()) EXPECT_TRUE(std::isfinite(v));
}

TEST(FxPools, OwnGeneratorByDefaultTheSessionsWhenGiven) {
  // Declared before the pools and so destroyed after them; the pool is handed its address, not a
  // copy, which is why its state can be watched from here.
  engine::Rng session_rng(1234);
  FX a, b;
  a.set_rng(&session_rng);
  const auto before = session_rng.state();
  a.burst({0, 0, 0}, {1, 1, 1}, 3);
  EXPECT_NE(session_rng.state(), before) << "draws come from the injected generator";
  const auto after = session_rng.state();
  b.burst({0, 0, 0}, {1, 1, 1}, 3);
  EXPECT_EQ(session_rng.state(), after) << "another pool draws from its own";
}
