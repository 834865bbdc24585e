// Local hero control: rolling, lost presses, walking speeds under gestures and buffs, knockback,
// the arena freeze, the god option, lava at several frame rates, and the state send rate.
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "entities/hero_fixture.h"

using entities::Hero;

namespace {

class HeroMove : public hero_test::HeroFixture {
 protected:
  // The shared local hero. Tests that need a certain start or a clean hero per row make their own.
  std::unique_ptr<Hero> hero;
  void SetUp() override {
    HeroFixture::SetUp();
    hero = make_hero(true, own_look());
  }
  double flat(glm::vec3 a, glm::vec3 b) { return std::hypot(double(a.x - b.x), double(a.z - b.z)); }
};

}  // namespace

TEST_F(HeroMove, RollCoversItsDistanceAndGuardsTheHero) {
  struct Case {
    glm::vec2 stick;
    double yaw;
    glm::vec3 want_dir;
  };
  // Yaw 0 faces +z and π/2 faces +x, so the facing is (sin yaw, 0, cos yaw). The stick's second
  // axis maps to z.
  const Case cases[] = {
      {{0, 0}, std::numbers::pi / 2, {1, 0, 0}},  // no input: along the facing
      {{0, 1}, std::numbers::pi / 2, {0, 0, 1}},  // input wins and turns the hero
      {{-0.6f, -0.8f}, 0.0, {-0.6f, 0, -0.8f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stick.x << "," << c.stick.y);
    auto h = make_hero(true, own_look(), 1, {4.5f, 0, 5.5f});
    h->yaw = c.yaw;
    input.mv = c.stick;
    input.presses = {"roll"};
    const glm::vec3 start = h->position();
    h->process(0.01);  // the roll starts; movement begins next frame
    // The protection outlasts the roll: 0.41 s remain, and the roll is over within the next 36
    // frames, 0.36 s.
    EXPECT_NEAR(h->invuln, 0.41, 1e-12);
    EXPECT_DOUBLE_EQ(h->roll_t, 0.0);
    EXPECT_NEAR(h->yaw, std::atan2(c.want_dir.x, c.want_dir.z), 1e-6);
    EXPECT_EQ(s.count("send_hero_fx"), 1);
    EXPECT_EQ(s.hero_fx.back().what, "roll");
    ASSERT_FALSE(s.sounds.empty());
    EXPECT_EQ(s.sounds.back().name, "roll");
    EXPECT_EQ(h->anim_code(), entities::ANIM_ROLL);
    // With the stick released, the 4.2 units come from the roll alone, and its direction must have
    // been fixed at the start.
    input.mv = {0, 0};
    step(*h, 0.01, 36);
    EXPECT_DOUBLE_EQ(h->roll_t, -1.0);
    const glm::vec3 moved = h->position() - start;
    EXPECT_NEAR(glm::length(moved), 4.2, 1e-3);
    EXPECT_NEAR(glm::dot(glm::normalize(moved), c.want_dir), 1.0, 1e-5);
    // The recorder outlives each row's hero; without clearing it the next row would count two
    // send_hero_fx calls.
    s.hero_fx.clear();
    s.calls.clear();
    s.sounds.clear();
  }
}

TEST_F(HeroMove, RollPressesThatCannotStartAreLost) {
  struct Case {
    const char* why;
    double roll_cd;
    bool web;
  };
  const Case cases[] = {{"cooldown", 0.5, false}, {"web", 0.0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    auto h = make_hero(true, own_look());
    h->roll_cd = c.roll_cd;
    if (c.web) h->buffs["web"] = 0.3;
    input.presses = {"roll"};
    h->process(0.01);
    EXPECT_DOUBLE_EQ(h->roll_t, -1.0);
    EXPECT_TRUE(input.presses.empty());  // consumed
    // 0.6 s, longer than both the 0.5 s cooldown and the 0.3 s web.
    step(*h, 0.01, 60);                  // the obstacle passes; nothing was queued
    EXPECT_DOUBLE_EQ(h->roll_t, -1.0);
  }
}

TEST_F(HeroMove, WalkingSpeedUnderGesturesAndBuffs) {
  struct Case {
    const char* what;
    bool swinging, aiming;
    std::vector<std::string> buffs;
    double factor;
  };
  // Buffs multiply, 1.2 × 1.4 × 0.55 = 0.924, but gestures don't: aiming during a swing gives
  // 0.45, not 0.35 × 0.45.
  const Case cases[] = {
      {"free", false, false, {}, 1.0},
      {"swing", true, false, {}, 0.35},
      {"aim", false, true, {}, 0.45},
      {"both", true, true, {}, 0.45},
      {"buffs", false, false, {"death_cap", "swiftness", "slow"}, 1.2 * 1.4 * 0.55},
      {"web", false, false, {"web"}, 0.15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto h = make_hero(true, own_look(), 1, {2.5f, 0, 5.5f});
    for (const auto& b : c.buffs) h->buffs[b] = 5.0;
    h->aiming = c.aiming;
    if (c.swinging) {
      // A 10 s swing is certain to be still running in the one frame measured.
      h->swing_t = 0;
      h->swing_dur = 10;
    }
    input.mv = {1, 0};
    h->process(1.0 / 60);
    EXPECT_NEAR(h->cur_speed, h->st.speed * c.factor, 1e-3);
  }
}

TEST_F(HeroMove, KnockbackFadesWithinAThirdOfASecond) {
  hero->knock = {6, 0, 0};
  const glm::vec3 start = hero->position();
  step(*hero, 1.0 / 60, 21);
  EXPECT_LE(glm::length(hero->knock), 0.05f);
  EXPECT_GT(hero->position().x, start.x + 0.5f);  // pushed while it lasted
  const glm::vec3 rest = hero->position();
  // Whatever is left of the push, at most 0.05, must no longer move the hero.
  step(*hero, 1.0 / 60, 10);
  EXPECT_FLOAT_EQ(hero->position().x, rest.x);
}

TEST_F(HeroMove, WallsStopTheHero) {
  auto h = make_hero(true, own_look(), 1, {10.5f, 0, 5.5f});
  input.mv = {1, 0};
  // Two seconds of walking from 1.5 units short of x = 12: any free speed above 0.75 would cross
  // it.
  step(*h, 1.0 / 60, 120);
  EXPECT_LT(h->position().x, 12.0f);
}

TEST_F(HeroMove, FrozenCountsDownButStaysPut) {
  s.freeze = true;
  hero->roll_cd = 1.0;
  hero->buffs["swift"] = 0.5;
  input.mv = {1, 0};
  input.presses = {"roll"};
  const glm::vec3 start = hero->position();
  // Six frames of 0.1 s take the cooldown from 1.0 to 0.4 and end the 0.5 s buff, so timers and
  // state sends go on while movement and rolls stop.
  step(*hero, 0.1, 6);
  EXPECT_EQ(hero->position(), start);
  EXPECT_NEAR(hero->roll_cd, 0.4, 1e-9);
  EXPECT_FALSE(hero->_buff("swift"));
  EXPECT_DOUBLE_EQ(hero->roll_t, -1.0);
  EXPECT_EQ(s.count("send_hero_state"), 6);
}

TEST_F(HeroMove, GodKeepsADownedHeroAtFullHealth) {
  profile->set_par("god", true);
  hero->hp = 0;
  hero->downed = true;
  step(*hero, 0.05, 10);
  EXPECT_TRUE(hero->downed);
  EXPECT_DOUBLE_EQ(hero->hp, hero->max_hp);
  // And no hit gets through.
  hero->downed = false;
  // Health is compared with no frame in between, so the refill seen above can't hide a loss.
  hero->take_hit(50, hero->position() + glm::vec3(1, 0, 0));
  EXPECT_DOUBLE_EQ(hero->hp, hero->max_hp);
}

TEST_F(HeroMove, LavaDownsInTheSameTimeAtAnyFrameRate) {
  std::vector<double> times;
  for (double fps : {30.0, 60.0, 144.0}) {
    SCOPED_TRACE(fps);
    auto h = make_hero(true, own_look(), 1, {3.5f, 0, 9.5f});
    const double dt = 1.0 / fps;
    double t = 0;
    // The 5 s limit ends the loop if lava never downs the hero; the assertion after it then
    // reports that.
    while (!h->downed && t < 5) {
      h->process(dt);
      t += dt;
    }
    ASSERT_TRUE(h->downed);
    EXPECT_DOUBLE_EQ(h->hp, 0);
    times.push_back(t);
    // Lava pushes nothing: the hit comes from the hero's own position.
    EXPECT_FLOAT_EQ(glm::length(h->knock), 0.0f);
  }
  // Compared with the 60 fps run. Going down is only seen at the end of a frame, so times may
  // differ by up to the longest one, 1/30 s.
  for (double t : times) EXPECT_NEAR(t, times[1], 1.0 / 30 + 1e-9);
  // While invulnerable the lava does nothing.
  auto h = make_hero(true, own_look(), 1, {3.5f, 0, 9.5f});
  h->invuln = 1.0;
  const double full = h->hp;
  // Half a second, well inside the 1 s of protection.
  step(*h, 1.0 / 60, 30);
  EXPECT_DOUBLE_EQ(h->hp, full);
}

TEST_F(HeroMove, StateGoesOutTwentyTimesASecondAtMostOncePerFrame) {
  // At 144 fps a send is due every 7.2 frames, so the remainder must carry over: waiting 8 whole
  // frames each time would give 432 / 8 = 54 sends in 3 s, not 60.
  for (int fps : {60, 100, 144}) {
    SCOPED_TRACE(fps);
    s.calls.clear();
    step(*hero, 1.0 / fps, fps * 3);
    EXPECT_NEAR(s.count("send_hero_state"), 60, 1);  // 20 a second, whatever the frame rate
  }
  s.calls.clear();
  // 20 sends would be due in this second, but a frame sends one at most.
  step(*hero, 0.1, 10);  // a slow frame rate sends fewer
  EXPECT_EQ(s.count("send_hero_state"), 10);
  // A remote hero never sends.
  s.calls.clear();
  auto remote = make_hero(false, {}, 2);
  step(*remote, 0.01, 100);
  EXPECT_EQ(s.count("send_hero_state"), 0);
}

TEST_F(HeroMove, TimersAndPotionHealing) {
  hero->hp = 10;
  hero->heal_left = 75;
  hero->combo = 2;
  hero->combo_reset = 0.05;
  hero->buffs["strength"] = 0.1;
  double t = 0;
  while (hero->heal_left > 0 && t < 2) {
    hero->process(0.01);
    t += 0.01;
  }
  // Healing runs at 1.6 × max_hp a second; the tolerance is one 0.01 s frame plus rounding.
  EXPECT_NEAR(t, 75.0 / (hero->max_hp * 1.6), 0.011);
  EXPECT_NEAR(hero->hp, std::min(hero->max_hp, 85.0), 1e-9);
  EXPECT_EQ(hero->combo, 0);
  EXPECT_EQ(hero->buffs.count("strength"), 0u);
  EXPECT_LT(hero->atk_cd, 0);  // cooldowns run below 0
}

TEST_F(HeroMove, PoisonNeverTakesTheLastHitPoint) {
  // The poison outlasts the 10 s simulated, so it is the floor of 1 that stops the loss, not the
  // end of the buff.
  hero->buffs["poison"] = 100;
  hero->hp = 1.5;
  step(*hero, 0.1, 100);
  EXPECT_DOUBLE_EQ(hero->hp, 1.0);
  EXPECT_FALSE(hero->downed);
}
