// The host's resolution of a swing, shots and team heals, on the hub.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "support/host_combat_fixture.h"

using entities::Mob;
using test_support::CallRecord;
using test_support::HostCombat;

namespace {

glm::vec3 at_angle(double deg, double dist) {
  const double a = deg * std::numbers::pi / 180.0;
  return {float(std::sin(a) * dist), 0.0f, float(std::cos(a) * dist)};
}

TEST_F(HostCombat, SwingReachTable) {
  struct Case {
    const char* what;
    glm::vec3 off;
    bool hit;
  };
  const Case cases[] = {
      {"65 degrees off the facing", at_angle(65, 2.0), true},
      {"71 degrees off the facing", at_angle(71, 2.0), false},
      {"behind, within 0.5 beyond the radius", at_angle(180, 0.35 + 0.45), true},
      {"behind, 0.6 beyond the radius", at_angle(180, 0.35 + 0.6), false},
      {"2.6 above, right in front", glm::vec3(0, 2.6f, 1.0f), false},
      {"2.4 above, right in front", glm::vec3(0, 2.4f, 1.0f), true},
      {"beyond the reach", at_angle(0, 2.9 + 0.35 + 0.1), false},
  };
  for (const Case& c : cases) {
    Mob* m = mob_at("zombie", c.off);
    ASSERT_NE(m, nullptr);
    m->radius = 0.35;
    const double before = m->hp;
    host().melee(swing(5.0));
    EXPECT_EQ(m->hp < before, c.hit) << c.what;
    host().kill_mob(*m, 0, {});
  }
}

TEST_F(HostCombat, CritTimesOneHitIs75TimesAndBurnUsesThePacketDamage) {
  Mob* m = mob_at("slime_king", glm::vec3(0, 0, 1.5f));
  ASSERT_NE(m, nullptr);
  auto pk = swing(0.1);
  pk.fx = {{"crit", 1.0}, {"fire_aspect", 0.8}};
  pk.one_hit = true;
  const double before = m->hp;
  host().melee(pk);
  EXPECT_NEAR(before - m->hp, 7.5, 1e-6);
  const entities::StatusEntry* burn = m->find_status("burn");
  ASSERT_NE(burn, nullptr);
  EXPECT_NEAR(burn->value, 0.1 * 0.8, 1e-9);
  EXPECT_DOUBLE_EQ(burn->left, 3.0);
}

TEST_F(HostCombat, ChainsHoldTheStruckCreatureToo) {
  Mob* a = mob_at("slime_king", glm::vec3(0, 0, 1.5f));
  Mob* b = mob_at("slime_king", glm::vec3(2.0f, 0, 1.5f));
  Mob* far = mob_at("slime_king", glm::vec3(0, 0, 8.0f));
  auto pk = swing(1.0);
  pk.fx = {{"chains", 2.0}};
  // The proc is a 30 % draw: swing until it happens.
  for (int i = 0; i < 60 && !a->has_status("chain"); ++i) host().melee(pk);
  ASSERT_TRUE(a->has_status("chain"));
  EXPECT_DOUBLE_EQ(a->find_status("chain")->left, 2.0);
  EXPECT_TRUE(b->has_status("chain"));
  EXPECT_FALSE(far->has_status("chain"));
}

TEST_F(HostCombat, SlamHurtsAroundOnAMissAndSplitSlimesAreNotHitBySameSwing) {
  Mob* behind = mob_at("slime_king", at_angle(180, 2.0));
  behind->radius = 0.35;
  auto pk = swing(10.0);
  pk.anim = "slam";
  const double before = behind->hp;
  host().melee(pk);
  EXPECT_NEAR(before - behind->hp, 5.0, 1e-6);  // half, the arc missed it

  entities::MobDamageInfo gone;
  gone.self = true;  // no split of its own
  host().kill_mob(*behind, 0, gone);
  Mob* slime = mob_at("slime", glm::vec3(0, 0, 1.0f), [] {
    entities::MobSpawnOptions o;
    o.size = 3;
    return o;
  }());
  slime->hp = 1.0;
  const auto before_ids = host().mobs.ids();
  host().melee(swing(10.0));
  std::vector<Mob*> children;
  for (int id : host().mobs.ids())
    if (Mob* m = host().mobs.get(id); m && m->kind == "slime" && m != slime) children.push_back(m);
  ASSERT_EQ(children.size(), 2u);
  for (Mob* c : children) {
    EXPECT_EQ(c->size, 2);
    EXPECT_DOUBLE_EQ(c->hp, c->max_hp) << "a child was hit by the swing that made it";
  }
}

TEST_F(HostCombat, ArenaSwingOnAHeroIsHalvedAndEchoMakesIt18TimesStronger) {
  host().pvp = true;
  hero_at(1, glm::vec3(0));
  hero_at(2, glm::vec3(0, 0, 1.5f));
  CallRecord hits;
  hits.attach(client(), "ev_hero_hit");
  host().melee(swing(10.0));
  auto pk = swing(10.0);
  pk.fx = {{"echo", 1.0}};
  host().melee(pk);
  hub->step(2);
  ASSERT_EQ(hits.calls.size(), 2u);
  EXPECT_NEAR(hits.calls[0][1].as_float(), 5.0, 1e-9);
  EXPECT_NEAR(hits.calls[1][1].as_float(), 9.0, 1e-9);
  EXPECT_EQ(hits.calls[0][3]["pvp"].as_int(), 1);
}

TEST_F(HostCombat, TeamHealSkipsTheDrinkerAndDoesNothingInTheArena) {
  hero_at(1, glm::vec3(0));
  hero_at(2, glm::vec3(2.0f, 0, 0));
  CallRecord host_heals, client_heals;
  host_heals.attach(host(), "ev_hero_heal");
  client_heals.attach(client(), "ev_hero_heal");
  host().team_heal(1, host().heroes.get(1)->position(), 0.35);
  hub->step(2);
  EXPECT_TRUE(host_heals.calls.empty());
  ASSERT_EQ(client_heals.calls.size(), 1u);
  EXPECT_EQ(client_heals.calls[0][0].as_int(), 2);
  host().pvp = true;
  host().team_heal(1, host().heroes.get(1)->position(), 0.35);
  hub->step(2);
  EXPECT_EQ(client_heals.calls.size(), 1u);
}

TEST_F(HostCombat, ShotsBecomeProjectilesOfTheShooter) {
  CallRecord spawns;
  spawns.attach(host(), "ev_proj_spawn");
  entities::ShotRecord s;
  s.pos = O;
  s.dir = glm::vec3(1, 0, 0);
  s.speed = 20;
  s.dmg = 7;
  s.kind = "bolt";
  host().shoot(1, {s, s});
  ASSERT_EQ(spawns.calls.size(), 2u);
  EXPECT_NE(spawns.calls[0][0].as_int(), spawns.calls[1][0].as_int());
  EXPECT_EQ(spawns.calls[0][1].str(), "bolt");
  EXPECT_FLOAT_EQ(float(spawns.calls[0][3].as_vec3().x), 20.0f);
  EXPECT_EQ(spawns.calls[0][4].as_int(), entities::Ent::TEAM_HERO);
  EXPECT_EQ(spawns.calls[0][5]["owner"].as_int(), 1);
  EXPECT_TRUE(spawns.calls[0][5]["hero"].as_bool());
}

}  // namespace
