// Creature rules as the real session runs them, host and client on the hub: the enchanter holds
// the windup it enters, the slime king is pushed apart like any creature while a boss pattern
// holds its ground, the golem-built bosses' swing ring grows from 0.3 on every device, and a
// cauldron whose slimes are due at the summon cap ends its frame there.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/data/creatures.h"
#include "entities/boss/boss_ai.h"
#include "entities/fx/fx.h"
#include "entities/mob/mob.h"
#include "support/host_combat_fixture.h"
#include "world/level_data.h"

namespace {

using entities::FX;
using entities::Mob;

struct CreatureRules : test_support::HostCombat {
  void SetUp() override { start(2); }
  // The rings in a device's effect pool.
  static std::vector<FX::Shaped> rings(session::World& w) {
    std::vector<FX::Shaped> out;
    if (w.fx)
      for (const FX::Shaped& s : w.fx->shaped())
        if (s.kind == FX::Kind::RING) out.push_back(s);
    return out;
  }
};

TEST_F(CreatureRules, AnEnchanterHoldsTheWindupItEntersUntilItsNextBuff) {
  entities::Hero* h = hero_at(1, {6.0f, 0, 0});
  Mob* m = mob_at("enchanter", {0, 0, 0});
  ASSERT_TRUE(h && m);
  ASSERT_GT(6.0, 0.6 * m->d->keep);
  ASSERT_LT(6.0, m->d->range);
  m->set_target(h);
  m->special_cd = 100;  // no buff for now
  m->atk_cd = 0;
  hub->step(1);
  ASSERT_EQ(m->state, Mob::S_WINDUP) << "within range and ready, the shared movement winds up";
  EXPECT_NEAR(m->atk_cd, m->d->cd, 0.05);
  // It makes no attack of its own: nothing ends the windup, however long past its windup time.
  for (int i = 0; i < 300; ++i) {
    hub->step(1);
    ASSERT_EQ(m->state, Mob::S_WINDUP) << "frame " << i;
  }
  EXPECT_GT(m->st_t, 5 * m->d->windup);
  EXPECT_EQ(m->cur_speed, 0.0) << "it stands while it winds";

  // Its next buff cast ends the windup.
  Mob* z = mob_at("zombie", {0, 0, 2.0f});
  m->special_cd = 0;
  hub->step(1);
  EXPECT_TRUE(z->has_status("buff"));
  EXPECT_EQ(m->state, Mob::S_CAST);
  hub->step(60);
  EXPECT_NE(m->state, Mob::S_CAST) << "the cast's pose lasts 0.7 s";

  // A windup entered again ends when the target is lost.
  m->special_cd = 100;
  m->atk_cd = 0;
  m->_set_state(Mob::S_IDLE);
  hub->step(1);
  ASSERT_EQ(m->state, Mob::S_WINDUP);
  m->set_target(nullptr);
  hub->step(1);
  EXPECT_NE(m->state, Mob::S_WINDUP);
}

TEST_F(CreatureRules, TheSlimeKingIsPushedApartWhileABossPatternHoldsItsGround) {
  // Ground open enough for the king's wide body to move a step either way, off O.
  const world::LevelData& lv = host().lv;
  auto open = [&](glm::vec3 p) {
    for (glm::vec3 d : {glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0), glm::vec3(0, 0, 1), glm::vec3(0, 0, -1)})
      if (glm::length(lv.move(p, d, 1.2f) - p) < 0.9f) return false;
    return true;
  };
  std::vector<glm::vec3> spots;
  for (int r = 3; r < 24 && spots.size() < 2; ++r)
    for (int k = 0; k < 16 && spots.size() < 2; ++k) {
      const float a = float(k) / 16.0f * 6.2831853f;
      const glm::vec3 p = lv.nearest_walkable(O + glm::vec3(std::cos(a), 0, std::sin(a)) * float(r));
      if (open(p) && (spots.empty() || glm::length(p - spots[0]) > 6.0f)) spots.push_back(p);
    }
  ASSERT_EQ(spots.size(), 2u) << "no open ground in the camp";
  // Nobody thinks, so nothing but separation moves them.
  Mob* a = mob_at("slime_king", spots[0] - O);
  Mob* b = mob_at("slime_king", spots[0] - O + glm::vec3(0.3f, 0, 0));
  Mob* golem = mob_at("emberite_golem", spots[1] - O);
  Mob* z = mob_at("zombie", spots[1] - O + glm::vec3(0.3f, 0, 0));
  ASSERT_TRUE(a && b && golem && z);
  ASSERT_TRUE(a->is_boss()) << "the slime king is a boss that runs the slime behaviour";
  const glm::vec3 golem_at = golem->position(), zombie_at = z->position();
  hub->step(30);
  EXPECT_GT(a->flat_dist(b->position()), 0.3 + 0.5) << "two slime kings on one spot push each other apart";
  EXPECT_LT(golem->flat_dist(golem_at), 1e-4) << "a boss_ pattern skips separation";
  EXPECT_GT(z->flat_dist(zombie_at), 0.2) << "the zombie beside it is pushed away alone";
}

TEST_F(CreatureRules, TheBossSwingRingGrowsFromPointThreeOnEveryDevice) {
  struct Case {
    const char* kind;
    float r1;
    engine::Color c;
  };
  const Case cases[] = {{"emberite_golem", 2.5f, {1.0f, 0.4f, 0.2f, 0.8f}},
                        {"hollowguard", 2.6f, {0.2f, 0.9f, 0.9f, 0.8f}}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    entities::Hero* h = hero_at(1, {0, 0, 10.0f * float(n) + 2.0f});
    Mob* m = mob_at(c.kind, {0, 0, 10.0f * float(n)});
    ASSERT_TRUE(h && m);
    ++n;
    m->set_target(h);
    m->_set_state(Mob::S_WINDUP);
    m->st_t = m->d->windup;
    const std::size_t host0 = rings(host()).size(), client0 = rings(client()).size();
    hub->step(3);
    for (session::World* w : {&host(), &client()}) {
      SCOPED_TRACE(w == &host() ? "host" : "client");
      const auto r = rings(*w);
      ASSERT_EQ(r.size(), (w == &host() ? host0 : client0) + 1);
      EXPECT_FLOAT_EQ(r.back().r0, 0.3f);
      EXPECT_FLOAT_EQ(r.back().r1, c.r1);
      EXPECT_EQ(r.back().col, c.c);
      EXPECT_FLOAT_EQ(r.back().full, 0.3f);
    }
    m->dead = true;
  }
}

TEST_F(CreatureRules, ACauldronWhoseSlimesAreDueAtTheCapEndsItsFrameThere) {
  entities::Hero* h = hero_at(1, {0, 0, 3.0f});
  Mob* pot = mob_at("blightpot", {0, 0, 0});
  ASSERT_TRUE(h && pot);
  for (int i = 0; i < entities::BossAI::SUMMON_CAP; ++i) {
    Mob* s = mob_at("slime", {-4.0f + float(i), 0, -5.0f});
    ASSERT_NE(s, nullptr);
    pot->summons.push_back(s->id);
  }
  pot->set_target(h);
  pot->special_cd = 100;
  pot->special2_cd = 0;
  pot->atk_cd = 0;
  const std::size_t mobs0 = host().mobs.size(), projs0 = host().projs.size();
  hub->step(1);
  EXPECT_NEAR(pot->special2_cd, 11.0, 1e-9) << "the summon was due: its cooldown is spent";
  EXPECT_EQ(host().mobs.size(), mobs0) << "nothing is raised above the cap";
  EXPECT_EQ(host().projs.size(), projs0) << "the frame ended with the summon step: no potions";
  hub->step(1);
  EXPECT_EQ(host().projs.size(), projs0 + host().living_heroes().size()) << "the next frame throws at every hero";
}

}  // namespace
