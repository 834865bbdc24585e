// The hero's network state: animation codes by priority, the state message, the remote view
// (jumps, extrapolation, easing, velocity estimate) and what a peer's bad values do.
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "entities/hero_fixture.h"

using entities::Hero;

namespace {

class HeroNet : public hero_test::HeroFixture {};

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

}  // namespace

TEST_F(HeroNet, AnimationCodeByPriority) {
  struct Case {
    const char* what;
    bool downed, aiming;
    double roll_t, drink_t, cheer_t, speed;
    int want;
  };
  const Case cases[] = {
      {"everything", true, true, 0.1, 0.1, 0.1, 3, 5},
      {"roll over aim", false, true, 0.1, 0.1, 0.1, 3, 4},
      {"aim over drink", false, true, -1, 0.1, 0.1, 3, 3},
      {"drink over cheer", false, false, -1, 0.1, 0.1, 3, 7},
      {"cheer over walk", false, false, -1, -1, 0.1, 3, 6},
      {"walk", false, false, -1, -1, -1, 0.6, 1},
      {"slow is idle", false, false, -1, -1, -1, 0.5, 0},
  };
  auto h = make_hero(true, own_look());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    h->downed = c.downed;
    h->aiming = c.aiming;
    h->roll_t = c.roll_t;
    h->drink_t = c.drink_t;
    h->cheer_t = c.cheer_t;
    h->cur_speed = c.speed;
    EXPECT_EQ(h->anim_code(), c.want);
  }
}

TEST_F(HeroNet, StateMessageCarriesTheHero) {
  auto h = make_hero(true, own_look(), 2, {3.5f, 0.5f, 4.5f});
  h->yaw = 1.25;
  h->hp = 42;
  const entities::HeroState m = h->state_message();
  EXPECT_EQ(m.pid, 2);
  EXPECT_EQ(m.p, glm::vec3(3.5f, 0.5f, 4.5f));
  EXPECT_DOUBLE_EQ(m.y, 1.25);
  EXPECT_EQ(m.anim, entities::ANIM_IDLE);
  EXPECT_DOUBLE_EQ(m.h, 42);
  EXPECT_DOUBLE_EQ(m.mh, h->max_hp);
}

TEST_F(HeroNet, RemoteJumpsFarAndEasesNear) {
  auto h = make_hero(false, {}, 2, {5, 0, 5});
  // Beyond 6 units: there at once.
  h->apply_net_state({12, 0, 5}, 0, 0, 100, 100);
  h->process(0.016);
  EXPECT_EQ(h->position(), glm::vec3(12, 0, 5));
  // Within 6 units: a step of 14 × delta of the way.
  auto g = make_hero(false, {}, 3, {5, 0, 5});
  g->apply_net_state({5, 0, 5}, 0, 0, 100, 100);  // settles the estimate at rest
  g->_net_age = 1.0;
  g->apply_net_state({7, 0, 5}, 0, 0, 100, 100);
  const glm::vec3 before = g->position();
  g->process(0.02);
  const glm::vec3 goal = g->net_pos + g->net_vel * 0.02f;
  EXPECT_NEAR(g->position().x, before.x + (goal.x - before.x) * 0.28, 1e-4);
}

TEST_F(HeroNet, ExtrapolationStopsAfterAnEighthOfASecond) {
  auto h = make_hero(false, {}, 2, {5, 0, 5});
  h->net_vel = {4, 0, 0};
  h->_net_age = 0;
  // With a large step factor the hero sits on the goal each frame: follow it for a while.
  for (int i = 0; i < 40; ++i) h->process(0.1);
  EXPECT_NEAR(h->position().x, 5 + 4 * 0.12, 1e-3);
}

TEST_F(HeroNet, VelocityEstimate) {
  auto h = make_hero(false, {}, 2, {5, 0, 5});
  h->apply_net_state({5, 0, 5}, 0, 1, 100, 100);
  h->_remote(0.05);
  h->apply_net_state({5.5f, 0, 5}, 0, 1, 100, 100);  // 0.5 in 0.05 s: 10 units per second
  EXPECT_NEAR(h->net_vel.x, 6.0, 1e-4);               // 60 % of the way toward 10
  h->_remote(0.05);
  h->apply_net_state({6.0f, 0, 5}, 0, 1, 100, 100);
  EXPECT_NEAR(h->net_vel.x, 6.0 + 0.6 * 4.0, 1e-4);
  // Faster than 25 units per second is a jump, not a walk.
  h->_remote(0.05);
  h->apply_net_state({9.0f, 0, 5}, 0, 1, 100, 100);
  EXPECT_EQ(h->net_vel, glm::vec3(0.0f));
  // A frame time of 0 never divides by zero.
  h->apply_net_state({9.1f, 0, 5}, 0, 1, 100, 100);
  EXPECT_TRUE(std::isfinite(h->net_vel.x));
  h->process(0.0);
  EXPECT_TRUE(std::isfinite(h->position().x));
}

TEST_F(HeroNet, RemoteGesturesFromTheCode) {
  auto h = make_hero(false, {}, 2);
  h->apply_net_state(h->position(), 0, entities::ANIM_ROLL, 100, 100);
  h->process(0.01);
  EXPECT_GE(h->roll_t, 0);
  h->apply_net_state(h->position(), 0, entities::ANIM_IDLE, 100, 100);
  for (int i = 0; i < 40; ++i) h->process(0.01);
  EXPECT_DOUBLE_EQ(h->roll_t, -1);
  h->apply_net_state(h->position(), 0, entities::ANIM_DRINK, 100, 100);
  h->process(0.01);
  EXPECT_GE(h->drink_t, 0);
  h->apply_net_state(h->position(), 0, entities::ANIM_CHEER, 100, 100);
  h->process(0.01);
  EXPECT_DOUBLE_EQ(h->cheer_t, 0.5);
  h->apply_net_state(h->position(), 0, entities::ANIM_IDLE, 100, 100);
  h->process(0.01);
  EXPECT_DOUBLE_EQ(h->cheer_t, -1);
  // The roll message starts the roll and plays its sound.
  s.sounds.clear();
  h->remote_roll();
  EXPECT_DOUBLE_EQ(h->roll_t, 0);
  ASSERT_EQ(s.sounds.size(), 1u);
  EXPECT_EQ(s.sounds[0].name, "roll");
  // A swing message: kind and duration from the message, alternating sides.
  entities::HeroFx fx;
  fx.k = "chop";
  fx.d = 0.5;
  const bool alt = h->swing_alt;
  h->remote_swing(fx);
  EXPECT_EQ(h->swing_kind, "chop");
  EXPECT_DOUBLE_EQ(h->swing_dur, 0.5);
  EXPECT_DOUBLE_EQ(h->swing_t, 0);
  EXPECT_NE(h->swing_alt, alt);
}

TEST_F(HeroNet, BadValuesAreDroppedOrClamped) {
  struct Case {
    const char* what;
    glm::vec3 p;
    double y, h, mh;
    bool accepted;
  };
  const float fnan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"nan position", {fnan, 0, 0}, 0, 50, 100, false},
      {"infinite yaw", {1, 0, 1}, INF, 50, 100, false},
      {"nan hp", {1, 0, 1}, 0, NaN, 100, false},
      {"infinite max", {1, 0, 1}, 0, 50, INF, false},
      {"zero max", {1, 0, 1}, 0, 0, 0, false},
      {"negative max", {1, 0, 1}, 0, 10, -5, false},
      {"fine", {6, 0, 6}, 1, 50, 100, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto h = make_hero(false, {}, 2, {5, 0, 5});
    h->hp = 77;
    h->max_hp = 88;
    EXPECT_EQ(h->apply_net_state(c.p, c.y, 1, c.h, c.mh), c.accepted);
    if (!c.accepted) {
      EXPECT_EQ(h->net_pos, glm::vec3(5, 0, 5));
      EXPECT_DOUBLE_EQ(h->hp, 77);
      EXPECT_DOUBLE_EQ(h->max_hp, 88);
    }
  }
  auto h = make_hero(false, {}, 2);
  h->apply_net_state(h->position(), 0, 1, 500, 100);
  EXPECT_DOUBLE_EQ(h->hp, 100);
  h->apply_net_state(h->position(), 0, 1, -3, 100);
  EXPECT_DOUBLE_EQ(h->hp, 0);
  for (int code : {2, 8, -1, 1000}) {
    h->apply_net_state(h->position(), 0, code, 50, 100);
    EXPECT_EQ(h->net_anim, 0) << code;
  }
}
