// The ranged weapon: the bow's draw, auto-fire and release, the crossbow's reload, the quiver,
// the aim, damage, special arrows, multi-shot and spread.
#include <cmath>
#include <set>

#include <glm/geometric.hpp>

#include "entities/hero/weapon_numbers.h"
#include "entities/hero_combat_fixture.h"

using entities::Hero;

namespace {

// Checks the hero's ranged attack at three depths: whole frames through process, the draw alone
// through _update_ranged, and single triggers through _fire. Tests arm the hero with hold_ranged,
// then overwrite arrows, st or buffs to set up the case. Each trigger adds one entry to s.shoots,
// and that entry lists every arrow or bolt it sent. The heading helper gives 0 for straight ahead
// and positive angles towards +x. The last test needs no hero and passes an item row straight to
// ranged_numbers.
class HeroRanged : public hero_test::HeroCombat {
 protected:
  // Heading of a shot relative to the aim straight ahead (+z).
  static double heading(const entities::ShotRecord& sh) { return std::atan2(sh.dir.x, sh.dir.z); }
};

}  // namespace

// With a draw of 0.65 s, the 2000 frames of 1 ms hold shots at about 0.65, 1.30 and 1.95 s; a
// fourth would need 2.60 s.
TEST_F(HeroRanged, AHeldBowShootsAtFullDrawEveryChargeTime) {
  hold_ranged("bow");  // charge 0.65, dmg 14
  entities::HeroLook lk = hero->look;
  lk.ranged = "bow";
  // The bow node comes from the look's ranged id, so the look has to name the bow before its
  // visibility can be checked.
  hero->refresh_look(lk);
  ASSERT_NE(hero->bow_node, nullptr);
  EXPECT_FALSE(hero->bow_node->visible());
  hero->arrows = 10;
  input.holding = {"bow"};
  std::vector<int> at;
  const double dt = 0.001;
  for (int f = 0; f < 2000; ++f) {
    const size_t before = s.shoots.size();
    hero->process(dt);
    if (s.shoots.size() > before) at.push_back(f);
    // 0.1 s in, the first shot is still far off, so this sees the pose during the draw itself.
    if (f == 100) {
      EXPECT_TRUE(hero->aiming);
      EXPECT_TRUE(hero->bow_node->visible());
    }
  }
  ASSERT_EQ(at.size(), 3u);
  // Shots fall on whole frames, so a gap can be one frame off; the extra half frame absorbs
  // rounding.
  EXPECT_NEAR((at[1] - at[0]) * dt, 0.65, 1.5 * dt);
  EXPECT_NEAR((at[2] - at[1]) * dt, 0.65, 1.5 * dt);
  for (const auto& sh : s.shoots) {
    ASSERT_EQ(sh.shots.size(), 1u);
    EXPECT_NEAR(sh.shots[0].dmg, 14, 1e-9);
    EXPECT_EQ(sh.shots[0].kind, "arrow");
    EXPECT_EQ(sh.shots[0].speed, 26);
  }
  EXPECT_EQ(hero->arrows, 7);
  EXPECT_EQ(sounds_named("bow"), 3);
  input.holding.clear();
  hero->process(dt);
  EXPECT_FALSE(hero->aiming);
  EXPECT_FALSE(hero->bow_node->visible());
}

TEST_F(HeroRanged, ReleasingTheBowLoosesWhatItHas) {
  struct Case {
    double charge;
    int shots;
    double dmg;
  };
  const Case cases[] = {{0.5, 1, 14 * 0.65}, {0.25, 1, 14 * (0.3 + 0.7 * 0.25)}, {0.24, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.charge);
    // The expected shot count is a total, so each case has to start with no recorded shots.
    fresh();
    hold_ranged("bow");
    hero->arrows = 5;
    hero->aiming = true;
    hero->charge = c.charge;
    hero->_update_ranged(0.016, &input, 1.0);  // the button is up
    ASSERT_EQ(int(s.shoots.size()), c.shots);
    if (c.shots) {
      EXPECT_NEAR(s.shoots[0].shots[0].dmg, c.dmg, 1e-9);
    }
    EXPECT_EQ(hero->charge, 0);
    EXPECT_FALSE(hero->aiming);
  }
}

TEST_F(HeroRanged, ACrossbowShootsOnEveryReload) {
  hold_ranged("crossbow");  // reload 0.85
  hero->arrows = 10;
  hero->st.re = {{"accelerate", 1}};
  // The enchantment divides the reload instead of subtracting from it: a bonus of 0.25 would give
  // 0.85 / 1.25 = 0.68 s.
  const double reload = 0.85 / (1.0 + hero->st.ranged_ench("accelerate"));
  input.holding = {"bow"};
  std::vector<int> at;
  const double dt = 0.001;
  for (int f = 0; f < 2000; ++f) {
    const size_t before = s.shoots.size();
    hero->process(dt);
    if (s.shoots.size() > before) at.push_back(f);
  }
  ASSERT_GE(at.size(), 3u);
  EXPECT_EQ(at[0], 0);  // loaded from the start
  EXPECT_NEAR((at[1] - at[0]) * dt, reload, 1.5 * dt);
  EXPECT_EQ(s.shoots[0].shots[0].kind, "bolt");
  EXPECT_EQ(sounds_named("crossbow"), int(at.size()));
}

// An empty quiver doesn't stop the draw cycle. The message therefore comes at the pace of shots,
// at about 1.30 and 1.95 s, and not on every frame.
TEST_F(HeroRanged, AnEmptyQuiverSaysSoAtEveryWouldBeShot) {
  hold_ranged("bow");
  hero->arrows = 1;
  input.holding = {"bow"};
  step(*hero, 0.01, 200);  // 2 s: one arrow, then two would-be shots
  EXPECT_EQ(s.shoots.size(), 1u);
  EXPECT_EQ(hero->arrows, 0);
  ASSERT_EQ(s.toasts.size(), 2u);
  EXPECT_EQ(s.toasts[0].text, "화살이 없어요!");
  EXPECT_EQ(s.toasts[0].col, engine::Color(1.0f, 0.6f, 0.5f));
  // With endless arrows the count never changes.
  profile->set_par("inf_arrows", true);
  // Three more full draws fit into these 2 s, so the total goes from 1 to 4 although the quiver is
  // at 0.
  step(*hero, 0.01, 200);
  EXPECT_EQ(hero->arrows, 0);
  EXPECT_EQ(s.shoots.size(), 4u);
}

// Shots are spaced evenly around the aim: shot k of n sits at (k − (n − 1) / 2) × gap. With five
// shots and a gap of 0.13 the first is at −0.26 and the third dead ahead.
TEST_F(HeroRanged, SpreadsOfMultiShotRowsAndOfMultishot) {
  struct Case {
    const char* bow;
    entities::EnchantMap re;
    std::vector<double> headings;  // of the widest trigger seen in 30
  };
  const Case cases[] = {
      {"bow", {}, {0}},
      {"scatter_crossbow", {}, {-0.14, 0, 0.14}},
      {"twin_bow", {}, {-0.15, 0.15}},                              // homing rows spread 0.3
      {"bow", {{"multishot", 3}}, {-0.26, -0.13, 0, 0.13, 0.26}},  // a 40 % chance of five
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bow);
    fresh();
    hold_ranged(c.bow);
    hero->st.re = c.re;
    hero->arrows = 100;
    std::set<size_t> sizes;
    std::vector<entities::ShotRecord> widest;
    // At 40 % per trigger, the chance that 30 triggers never give five shots is about 0.6^30, or 2
    // in 10 million.
    for (int i = 0; i < 30; ++i) {
      hero->_fire(1.0);
      const auto& shots = s.shoots.back().shots;
      sizes.insert(shots.size());
      if (shots.size() > widest.size()) widest = shots;
    }
    EXPECT_EQ(hero->arrows, 70);  // one arrow per trigger, however many shots
    ASSERT_EQ(widest.size(), c.headings.size());
    for (size_t k = 0; k < widest.size(); ++k) {
      const entities::ShotRecord& sh = widest[k];
      EXPECT_NEAR(heading(sh), c.headings[k], 1e-5) << k;
      EXPECT_NEAR(glm::length(sh.dir), 1.0f, 1e-5);
      // All shots of a trigger leave from one point; only their directions differ.
      EXPECT_EQ(sh.pos, hero->position() + glm::vec3(0, 1.2f, 0.5f));
    }
    // Multishot is a chance per trigger: some triggers make one shot.
    EXPECT_EQ(sizes.size(), c.re.empty() ? 1u : 2u);
  }
}

TEST_F(HeroRanged, AimDamageAndEffectSet) {
  hold_ranged("bow");
  hero->arrows = 5;
  hero->st.ranged_mult = 2.0;
  hero->st.dmg_mult = 0.5;
  hero->st.re = {{"power", 1}, {"infinity", 1}, {"supercharge", 1}, {"piercing", 2}, {"freeze_arrow", 1}};
  hero->buffs["strength"] = 3;
  enemy_ahead(6, 6);  // up and to the right: aim at its body
  hero->_fire(1.0);
  ASSERT_EQ(s.shoots.size(), 1u);
  const entities::ShotRecord& sh = s.shoots[0].shots[0];
  const glm::vec3 src = hero->position() + glm::vec3(0, 1.2f, 0);  // heading was +z, so 0.5 ahead is +z
  // The aim runs from where the shot starts, not from the hero's feet, to a point 0.9 above the
  // dummy's position.
  const glm::vec3 want = glm::normalize(dummy.position() + glm::vec3(0, 0.9f, 0) - (src + glm::vec3(0, 0, 0.5f)));
  EXPECT_NEAR(glm::length(sh.dir - want), 0, 1e-5);
  EXPECT_NEAR(hero->yaw, std::atan2(want.x, want.z), 1e-5);
  const double super = 1 + hero->st.ranged_ench("supercharge");
  // Strength supplies the 1.5, so the product is 21 before supercharge. Power adds nothing here
  // because its bonus goes in through ranged_mult, which this test sets by hand.
  EXPECT_NEAR(sh.dmg, 14 * 2.0 * 0.5 * 1.5 * super, 1e-9);
  EXPECT_EQ(sh.pierce, int(hero->st.ranged_ench("piercing")));
  // power and infinity act on this side only
  EXPECT_EQ(sh.fx.count("power"), 0u);
  EXPECT_EQ(sh.fx.count("infinity"), 0u);
  EXPECT_EQ(sh.fx.count("supercharge"), 1u);
  EXPECT_EQ(sh.fx.count("freeze_arrow"), 1u);
}

// Each kind is counted down separately: the first trigger uses one of both, the second the last
// firework, the third none. Flame travels under the key burn_arrow.
TEST_F(HeroRanged, BothSpecialArrowsRideTheSameTrigger) {
  hold_ranged("bow");
  hero->arrows = 5;
  hero->special_arrows = {{"firework", 2}, {"flame", 1}};
  hero->_fire(1.0);
  hero->_fire(1.0);
  hero->_fire(1.0);
  ASSERT_EQ(s.shoots.size(), 3u);
  EXPECT_EQ(s.shoots[0].shots[0].fx.at("firework"), 1.0);
  EXPECT_EQ(s.shoots[0].shots[0].fx.at("burn_arrow"), 1.0);
  EXPECT_EQ(s.shoots[1].shots[0].fx.at("firework"), 1.0);
  EXPECT_EQ(s.shoots[1].shots[0].fx.count("burn_arrow"), 0u);
  EXPECT_TRUE(s.shoots[2].shots[0].fx.empty());
  EXPECT_EQ(hero->special_arrows.at("firework"), 0);
  EXPECT_EQ(hero->special_arrows.at("flame"), 0);
}

TEST_F(HeroRanged, RangedNumbersOfBrokenRows) {
  core::data::ItemRow r;
  r.id = "made_up";
  r.slot = "ranged";
  // The has bits mark the columns a row fills in. Damage is not among them, so it falls back to 1.
  r.has = core::data::COL_CHARGE | core::data::COL_RELOAD | core::data::COL_MULTI;
  r.charge = 0;
  r.reload = -1;
  r.multi = 50;
  const entities::RangedNumbers n = entities::ranged_numbers(r);
  EXPECT_EQ(n.dmg, 1);
  EXPECT_EQ(n.charge, 0.7);
  EXPECT_EQ(n.reload, 0.8);
  EXPECT_EQ(n.multi, entities::MAX_SHOTS);
  // Zero and negative periods get the defaults, but a positive one that is too short is raised to
  // MIN_PERIOD.
  r.charge = 0.01;
  r.reload = 0.01;
  EXPECT_EQ(entities::ranged_numbers(r).charge, entities::MIN_PERIOD);
  EXPECT_EQ(entities::ranged_numbers(r).reload, entities::MIN_PERIOD);
}
