// What each effect event shows on a receiving device: the exact effect-pool calls (compared with a
// second pool given the expected calls and the same cosmetic draws), the sounds and their dB, the
// camera shake and the vibration, near the local hero and far from it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "entities/fx/fx.h"
#include "entities/hero/hero.h"
#include "session/wire_records.h"
#include "support/fx_additions.h"
#include "support/netns.h"
#include "support/session_hub.h"
#include "support/sound_levels.h"
#include "world/view/world_env.h"

namespace {

using engine::Color;
using engine::net::List;
using engine::net::StrMap;
using entities::FX;

List colour(Color c) { return List{double(c.r), double(c.g), double(c.b), double(c.a)}; }

struct Row {
  const char* kind;
  StrMap data;
  // The calls the kind must make at p, on a pool drawing from r.
  std::function<void(FX&, glm::vec3 p, engine::Rng& r)> calls;
  std::vector<test_support::SoundLevels::Play> sounds;
  float shake = 0;
  int vibration = 0;
};

const glm::vec3 UP(0, 1, 0);
const Color WHITE{1, 1, 1};

std::vector<Row> rows() {
  return {
      {"explode", {}, [](FX& f, glm::vec3 p, engine::Rng&) { f.explosion(p, 3.0f); }, {{"explode", 0}}, 0.5f, 70},
      {"explode", {{"r", 5.0}}, [](FX& f, glm::vec3 p, engine::Rng&) { f.explosion(p, 5.0f); }, {{"explode", 0}}, 0.5f, 70},
      {"ring", {}, [](FX& f, glm::vec3 p, engine::Rng&) { f.ring(p, {1, 1, 1, 0.8f}, 0.5f, 3.0f, 0.3f); }, {}},
      {"ring", {{"c", colour({0.2f, 0.4f, 0.6f, 0.5f})}, {"r", 7.0}},
       [](FX& f, glm::vec3 p, engine::Rng&) { f.ring(p, {0.2f, 0.4f, 0.6f, 0.5f}, 0.5f, 7.0f, 0.3f); }, {}},
      // A boss swing's ring names its start radius; one of the wrong type starts at 0.5.
      {"ring", {{"r0", 0.3}, {"r", 2.5}}, [](FX& f, glm::vec3 p, engine::Rng&) { f.ring(p, {1, 1, 1, 0.8f}, 0.3f, 2.5f, 0.3f); },
       {}},
      {"ring", {{"r0", "wide"}}, [](FX& f, glm::vec3 p, engine::Rng&) { f.ring(p, {1, 1, 1, 0.8f}, 0.5f, 3.0f, 0.3f); }, {}},
      {"lightning", {}, [](FX& f, glm::vec3 p, engine::Rng&) { f.lightning(p); }, {{"thunder", 0}}},
      {"magic", {}, [](FX& f, glm::vec3 p, engine::Rng&) { f.magic(p, {0.8f, 0.5f, 1.0f}); }, {}},
      {"magic", {{"c", colour({0.9f, 0.9f, 0.6f, 1})}},
       [](FX& f, glm::vec3 p, engine::Rng&) { f.magic(p, {0.9f, 0.9f, 0.6f}); }, {}},
      {"heal_ring", {},
       [](FX& f, glm::vec3 p, engine::Rng&) {
         f.ring(p, {1, 0.5f, 0.6f, 0.8f}, 0.5f, 4.0f, 0.5f);
         f.heal(p);
       },
       {}},
      {"soul_burst", {{"r", 2.0}},
       [](FX& f, glm::vec3 p, engine::Rng& r) {
         f.ring(p, {0.4f, 0.9f, 1.0f, 0.9f}, 0.5f, 2.0f, 0.35f);
         f.ring(p, {0.8f, 1.0f, 1.0f, 0.7f}, 0.3f, 2.6f, 0.5f);
         f.burst(p + UP * 0.8f, {0.4f, 0.9f, 1.0f}, 32, 6.0f, 0.14f, 0.6f, 1.0f, 1.0f, WHITE);
         f.flash(p + UP * 1.0f, {0.45f, 0.95f, 1.0f}, 3.6f, 0.35f);
         for (int i = 0; i < 10; ++i) {
           const float x = float(r.R(-1.2, 1.2)), z = float(r.R(-1.2, 1.2));
           f.spawn(p + glm::vec3(x, 0.3f, z), {0, float(r.R(3.0, 5.0)), 0}, {0.5f, 1.0f, 1.0f}, 1.0f, 0.16f, -1.0f);
         }
       },
       {{"magic", 0}}},
      {"whirl", {}, [](FX& f, glm::vec3 p, engine::Rng&) { f.whirl(p, 3.0f, {0.55f, 0.9f, 1.0f, 0.9f}); }, {{"swing", 2}}},
      {"shockwave", {},
       [](FX& f, glm::vec3 p, engine::Rng&) {
         const Color c{0.7f, 0.85f, 1.0f, 0.9f};
         f.ring(p, c, 0.5f, 4.5f, 0.3f);
         f.ring(p, {1, 1, 1, 0.6f}, 0.3f, 0.7f * 4.5f, 0.2f);
         f.burst(p + UP * 0.2f, {0.75f, 0.68f, 0.55f}, 18, 1.5f * 4.5f, 0.16f, 0.5f, 9.0f, 0.6f);
         f.flash(p + UP * 0.4f, c, 1.2f * 4.5f, 0.2f);
       },
       {}, 0.3f},
      {"shock", {},
       [](FX& f, glm::vec3 p, engine::Rng&) {
         f.flash(p + UP * 0.8f, {1, 0.95f, 0.5f}, 8.0f, 0.3f);
         f.ring(p, {1, 0.95f, 0.4f, 0.9f}, 0.4f, 5.0f, 0.3f);
         f.burst(p + UP * 0.6f, {1, 0.95f, 0.5f}, 28, 7.0f, 0.12f, 0.5f, 2.0f, 1.0f, WHITE);
       },
       {{"thunder", -8}}},
      {"beam", {{"to", session::wire::vec({4, 1, 0})}},
       [](FX& f, glm::vec3 p, engine::Rng&) { f.beam(p, {4, 1, 0}, {0.8f, 0.3f, 1.0f}, 0.4f, 0.3f); }, {{"beam", 0}}},
      {"beam", {{"to", session::wire::vec({4, 1, 0})}, {"c", colour({1, 0, 0, 1})}, {"dur", 2.0}},
       [](FX& f, glm::vec3 p, engine::Rng&) { f.beam(p, {4, 1, 0}, {1, 0, 0}, 0.4f, 2.0f); }, {{"beam", 0}}},
      {"beam", {}, [](FX&, glm::vec3, engine::Rng&) {}, {}},  // no end point: nothing at all
      {"telegraph", {},
       [](FX& f, glm::vec3 p, engine::Rng&) { f.hex(p, 3.0f, {1, 0.3f, 0.2f}, 1.0f, 0.25f, true); }, {}},
      {"telegraph", {{"r", 6.0}, {"c", colour({0.2f, 1, 0.2f, 1})}, {"t", 2.5}},
       [](FX& f, glm::vec3 p, engine::Rng&) { f.hex(p, 6.0f, {0.2f, 1, 0.2f}, 2.5f, 0.25f, true); }, {}},
      {"splash", {},
       [](FX& f, glm::vec3 p, engine::Rng&) { f.burst(p + UP * 0.3f, {0.5f, 0.9f, 0.3f}, 14, 3.0f, 0.12f, 0.5f); },
       {{"splash", 0}}},
      {"hit", {}, [](FX& f, glm::vec3 p, engine::Rng&) { f.hit(p); }, {}},
      {"hit", {{"crit", true}}, [](FX& f, glm::vec3 p, engine::Rng&) { f.crit(p); }, {}},
      // Wrong types take the defaults; an unknown kind shows nothing.
      {"splash", {{"c", std::string("green")}},
       [](FX& f, glm::vec3 p, engine::Rng&) { f.burst(p + UP * 0.3f, {0.5f, 0.9f, 0.3f}, 14, 3.0f, 0.12f, 0.5f); },
       {{"splash", 0}}},
      {"ring", {{"r", std::string("big")}, {"c", List{1, 2}}},
       [](FX& f, glm::vec3 p, engine::Rng&) { f.ring(p, {1, 1, 1, 0.8f}, 0.5f, 3.0f, 0.3f); }, {}},
      {"hit", {{"crit", 1}}, [](FX& f, glm::vec3 p, engine::Rng&) { f.hit(p); }, {}},
      {"fireworks_of_doom", {}, [](FX&, glm::vec3, engine::Rng&) {}, {}},
  };
}

class EffectEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_PRIVATE_NETNS();
    test_support::SessionHub::Options o;
    o.players = 2;
    o.sfx = [this](int device) { return device == 1 ? sounds.sfx.get() : nullptr; };
    o.vibrate = [this](int device, int ms) {
      if (device == 1) vibrations.push_back(ms);
    };
    hub = std::make_unique<test_support::SessionHub>(o);
    ASSERT_TRUE(hub->start());
    hub->step(3);
    ASSERT_NE(client().fx, nullptr);
    ASSERT_NE(client().env, nullptr);
    ASSERT_NE(client().local_hero, nullptr);
    P = client().lv.nearest_walkable(client().lv.spawn + glm::vec3(1, 0, 1));
  }
  session::World& client() { return hub->world(1); }

  // One event on the client with its hero `away` from the effect; every check of the row.
  void check(const Row& row, float away) {
    session::World& c = client();
    c.local_hero->set_position(P + glm::vec3(away, 0, 0));
    FX& got = *c.fx;
    FX want(got.quality);
    engine::Rng draws = c.cosmetic;
    want.set_rng(&draws);
    row.calls(want, P, draws);
    const test_support::FxMark mark(got);
    const float shake0 = c.env->shake;
    sounds.plays.clear();
    vibrations.clear();
    c.ev_fx({std::string(row.kind), session::wire::vec(P), row.data});
    test_support::expect_same_additions(got, mark, want);
    ASSERT_EQ(sounds.plays.size(), row.sounds.size());
    // The sound is placed at the effect: 0.9 dB a unit beyond 7 units from the hero.
    const double cut = away > 7 ? 0.9 * (away - 7) : 0.0;
    for (std::size_t i = 0; i < row.sounds.size(); ++i) {
      EXPECT_EQ(sounds.plays[i].name, row.sounds[i].name);
      EXPECT_NEAR(sounds.plays[i].db, row.sounds[i].db - cut, 1e-4);
    }
    const bool near_enough = away <= (row.vibration ? 14.0f : 10.0f);
    EXPECT_FLOAT_EQ(c.env->shake - shake0, near_enough ? row.shake : 0.0f);
    if (row.vibration && near_enough) EXPECT_EQ(vibrations, std::vector<int>{row.vibration});
    else EXPECT_TRUE(vibrations.empty());
    c.env->shake = 0;
  }

  test_support::SoundLevels sounds;
  std::vector<int> vibrations;
  std::unique_ptr<test_support::SessionHub> hub;
  glm::vec3 P{0.0f};
};

TEST_F(EffectEvents, EachKindMakesItsExactCallsSoundsShakeAndVibration) {
  const std::vector<Row> all = rows();
  for (std::size_t i = 0; i < all.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i) + ": " + all[i].kind);
    check(all[i], 0.5f);
  }
}

TEST_F(EffectEvents, FarFromTheHeroSoundsAreQuieterAndNothingShakes) {
  for (const Row& row : rows()) {
    if (row.sounds.empty() && row.shake == 0) continue;
    SCOPED_TRACE(row.kind);
    check(row, 12.0f);  // within the explosion's 14, beyond the shockwave's 10
    check(row, 20.0f);
  }
}

}  // namespace
