// The potion, the carried consumables and the armour enchantments that act on their own.
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "entities/fx_fixture.h"
#include "entities/hero_combat_fixture.h"

namespace {

class HeroItems : public hero_test::HeroCombat {};

}  // namespace

TEST_F(HeroItems, APotionHealsThreeQuartersOverAboutHalfASecond) {
  hero->max_hp = 100;
  hero->hp = 10;
  input.presses = {"potion"};
  double t = 0;
  const double dt = 0.001;
  hero->process(dt);
  EXPECT_DOUBLE_EQ(hero->potion_cd, hero->potion_cd_max);
  EXPECT_EQ(sounds_named("potion"), 1);
  while (hero->heal_left > 0 && t < 2) {
    hero->process(dt);
    t += dt;
  }
  EXPECT_NEAR(hero->hp, 85, 1e-6);
  EXPECT_NEAR(t, 0.75 / 1.6, 2 * dt);
  // At full health it caps at the maximum.
  hero->potion_cd = 0;
  input.presses = {"potion"};
  step(*hero, 0.01, 100);
  EXPECT_DOUBLE_EQ(hero->hp, 100);
}

TEST_F(HeroItems, PotionEnchantmentsAndPerks) {
  hero->st.ae = {{"potion_barrier", 2}, {"food_reserves", 3}};
  hero->st.perk["potion_team"] = 1;
  hero->_drink();
  EXPECT_DOUBLE_EQ(hero->buffs.at("barrier"), 4.0);
  ASSERT_EQ(s.team_heals.size(), 1u);
  EXPECT_EQ(s.team_heals[0].pid, 1);
  EXPECT_EQ(s.team_heals[0].amount, 0.35);
  EXPECT_EQ(s.team_heals[0].pos, hero->position());
  ASSERT_EQ(s.local_pickups.size(), 3u);
  for (const auto& p : s.local_pickups) {
    EXPECT_TRUE(p.kind == "apple" || p.kind == "bread" || p.kind == "pork") << p.kind;
    const glm::vec3 off = p.pos - hero->position();
    EXPECT_LE(std::abs(off.x), 1.0f);
    EXPECT_LE(std::abs(off.z), 1.0f);
    EXPECT_EQ(off.y, 0.0f);
  }
}

TEST_F(HeroItems, ConsumablesAreSelectedInTheOrderTheyCame) {
  hero->add_consumable("tnt");
  hero->add_consumable("strength");
  EXPECT_EQ(hero->cur_cons, "strength");
  hero->add_consumable("cake");  // not a consumable: nothing changes
  EXPECT_EQ(hero->cur_cons, "strength");
  EXPECT_EQ(hero->consumables.size(), 2u);
  input.presses = {"consumable"};
  hero->process(0.016);
  EXPECT_DOUBLE_EQ(hero->buffs.at("strength"), 20.0 - 0.0);
  EXPECT_EQ(hero->cur_cons, "tnt");
  EXPECT_EQ(hero->consumable_count("strength"), 0);
  // A kind that ran out and comes again counts as new: it goes after the TNT.
  hero->add_consumable("swiftness");
  hero->add_consumable("strength");
  hero->_use_consumable();  // strength
  EXPECT_EQ(hero->cur_cons, "tnt");
  hero->_use_consumable();  // the TNT
  EXPECT_EQ(hero->cur_cons, "swiftness");
  hero->_use_consumable();
  EXPECT_EQ(hero->cur_cons, "");
  const int sounds = sounds_named("potion");
  hero->_use_consumable();  // none carried: nothing
  EXPECT_EQ(sounds_named("potion"), sounds);
  EXPECT_EQ(sounds, 4);
}

TEST_F(HeroItems, TntFliesAtTheNearestEnemyOrSixAhead) {
  for (bool enemy : {false, true}) {
    SCOPED_TRACE(enemy);
    fresh();
    hero->yaw = std::atan2(1.0, 0.0);  // facing +x
    if (enemy) enemy_ahead(4, 1);
    hero->add_consumable("tnt");
    hero->_use_consumable();
    ASSERT_EQ(s.artifacts.size(), 1u);
    EXPECT_EQ(s.artifacts[0].what, "tnt");
    EXPECT_EQ(s.nearest_asks.back().max_d, 10);
    EXPECT_EQ(s.nearest_asks.back().cone_deg, 360);
    const glm::vec3 want = enemy ? dummy.position() : hero->position() + glm::vec3(6, 0, 0);
    EXPECT_NEAR(glm::length(s.artifacts[0].data.target_pos - want), 0, 1e-5);
    EXPECT_EQ(s.artifacts[0].data.pos, hero->position());
    EXPECT_EQ(s.artifacts[0].data.power, profile->hero_power());
  }
}

TEST_F(HeroItems, AnAuraPulsesOnceASecondWithBothValues) {
  hero->st.ae = {{"burning", 1}, {"chilling", 2}};
  hero->st.armor_power = 5;
  step(*hero, 0.01, 1);
  ASSERT_EQ(s.artifacts.size(), 1u);  // the first pulse on the first free frame
  step(*hero, 0.01, 1000);
  EXPECT_NEAR(double(s.artifacts.size()), 11, 1);
  for (const auto& a : s.artifacts) {
    EXPECT_EQ(a.what, "aura");
    EXPECT_NEAR(a.data.burn, 4 * 1.44, 1e-9);
    EXPECT_NEAR(a.data.chill, 0.3, 1e-9);
  }
  // Chilling alone: no burn and no fire.
  fresh();
  hero->st.ae = {{"chilling", 1}};
  step(*hero, 0.01, 1);
  ASSERT_EQ(s.artifacts.size(), 1u);
  EXPECT_EQ(s.artifacts[0].data.burn, 0);
  EXPECT_EQ(fx->count(), 0);
}

TEST_F(HeroItems, SnowballsGoAtEnemiesWithinNine) {
  hero->st.ae = {{"snowball", 1}};  // every 5 s, the first at 3 s
  enemy_ahead(8.0);
  step(*hero, 0.01, 299);
  EXPECT_TRUE(s.shoots.empty());
  step(*hero, 0.01, 2);
  ASSERT_EQ(s.shoots.size(), 1u);
  const entities::ShotRecord& sh = s.shoots[0].shots[0];
  EXPECT_EQ(sh.kind, "snowball");
  EXPECT_EQ(sh.speed, 18);
  EXPECT_EQ(sh.dmg, 1);
  EXPECT_TRUE(sh.fx.empty());
  EXPECT_EQ(sh.pos, hero->position() + glm::vec3(0, 1.4f, 0));
  EXPECT_NEAR(sh.dir.z, 1.0f, 1e-6);
  EXPECT_EQ(s.nearest_asks.back().max_d, 9);
  // Nobody within 9: the period passes without a throw.
  s.nearest = nullptr;
  step(*hero, 0.01, 600);
  EXPECT_EQ(s.shoots.size(), 1u);
}

TEST_F(HeroItems, RequestsThatWouldCarryNonNumbersAreNotSent) {
  fx_test::LogCapture log;
  hold_melee("sword");
  hold_ranged("bow");
  hero->arrows = 5;
  hero->st.melee_mult = std::nan("");
  hero->st.ranged_mult = std::numeric_limits<double>::infinity();
  hero->_swing(1.0);
  hero->_fire(1.0);
  EXPECT_TRUE(s.melee.empty());
  EXPECT_TRUE(s.shoots.empty());
  EXPECT_EQ(hero->refused_requests, 2);
  EXPECT_EQ(log.count("[hero]"), 2);
  // The swing itself still shows, and the trigger still used its arrow.
  EXPECT_EQ(s.count("send_hero_fx"), 1);
  EXPECT_EQ(hero->arrows, 4);
  // An aura whose armour power is broken never goes out either.
  hero->st.ae = {{"burning", 1}};
  hero->st.armor_power = 1;
  hero->st.melee_mult = 1;
  hero->set_position(glm::vec3(std::nanf(""), 0, 0));
  hero->_armor_effects(0.1);
  EXPECT_TRUE(s.artifacts.empty());
  EXPECT_EQ(hero->refused_requests, 3);
}
