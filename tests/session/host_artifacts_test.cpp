// Artifact effects on the host.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "core/data/creatures.h"
#include "session/wire_records.h"
#include "support/host_combat_fixture.h"

using entities::ArtifactData;
using entities::Mob;
using test_support::CallRecord;
using test_support::HostCombat;

namespace {

// Ids are looked up again one by one and the dead are passed over, so a creature that is still in
// the table after its death doesn't count as a pet.
std::vector<Mob*> pets(session::World& w, int owner, const std::string& kind) {
  std::vector<Mob*> out;
  for (int id : w.mobs.ids())
    if (Mob* m = w.mobs.get(id); m && m->is_alive() && m->owner_peer == owner && m->kind == kind) out.push_back(m);
  return out;
}

// A second summon by the same peer replaces the first wolf, and that removal must not pay its
// owner like a kill.
TEST_F(HostCombat, TwoBonesLeaveOneWolfAndTheFirstGivesNoExperience) {
  ArtifactData d;
  d.kind = "wolf";
  d.pos = O;
  d.power = 10;
  host().artifact(2, "summon", d);
  const auto first = pets(host(), 2, "wolf");
  ASSERT_EQ(first.size(), 1u);
  // The id is kept instead of the pointer, since the first wolf may be gone once the second summon
  // has run.
  const int first_id = first[0]->id;
  hub->step(2);
  host().artifact(2, "summon", d);
  hub->step(2);
  const auto now = pets(host(), 2, "wolf");
  ASSERT_EQ(now.size(), 1u);
  EXPECT_NE(now[0]->id, first_id);
  EXPECT_EQ(client().stats.xp, 0);
  EXPECT_EQ(client().stats.kills, 0);
  // Item power 10: health factor 1.99 × 0.5 + 0.5 = 1.495, damage factor 1.99.
  const auto& row = core::data::mob("wolf");
  // Only half of the power factor goes into health: a factor of 1 would give 0.5 + 0.5 = 1, the
  // plain table value, while damage takes the factor whole.
  EXPECT_NEAR(now[0]->max_hp, row.hp * 1.495, 1e-6);
  EXPECT_NEAR(now[0]->dmg, row.dmg * 1.99, 1e-6);
  EXPECT_EQ(now[0]->team, entities::Ent::TEAM_ALLY);
}

TEST_F(HostCombat, WindPushesOrdinaryCreaturesButOnlySlowsABoss) {
  Mob* z = mob_at("zombie", glm::vec3(2, 0, 0));
  Mob* boss = mob_at("hollowguard", glm::vec3(-2, 0, 0));
  ArtifactData d;
  d.pos = O;
  d.r = 6;
  d.dmg = 4;
  // Health is read before the call and compared without a frame in between, so no other source of
  // damage can blur the 4 points.
  const double b0 = boss->hp;
  host().artifact(1, "wind", d);
  EXPECT_NEAR(glm::length(z->kb), 14.0f, 1e-3);
  // The zombie stands on the +x side of the centre, so a positive x means it is pushed outwards.
  EXPECT_GT(z->kb.x, 0);
  EXPECT_NEAR(glm::length(boss->kb), 0.0f, 1e-6);
  EXPECT_TRUE(boss->has_status("slow"));
  EXPECT_NEAR(b0 - boss->hp, 4, 1e-9);
}

// The sideways limit is 1 + 0.35 = 1.35, so 1.2 is hit and 1.5 is not. The ends are not rounded:
// 0.5 behind the start lies nearer than 1.35 and still goes free, as does 0.5 past the end at 16.
TEST_F(HostCombat, BeamTable) {
  struct Case {
    const char* what;
    glm::vec3 at;
    bool hit;
  };
  const Case cases[] = {
      {"beside the beam, within 1 + radius", glm::vec3(10, 0, 1.2f), true},
      {"too far beside it", glm::vec3(10, 0, 1.5f), false},
      {"behind the start", glm::vec3(-0.5f, 0, 0), false},
      {"past the end", glm::vec3(16.5f, 0, 0), false},
  };
  const glm::vec3 p0 = O + glm::vec3(0, 1.1f, 0);
  for (const Case& c : cases) {
    Mob* m = mob_at("slime_king", c.at);
    // A fixed radius keeps the table's limits independent of the creature's own data.
    m->radius = 0.35;
    const double h0 = m->hp;
    host()._beam_damage(p0, glm::vec3(1, 0, 0), 16.0, 5.0, 1);
    EXPECT_EQ(m->hp < h0, c.hit) << c.what;
    host().kill_mob(*m, 0, {});
  }
}

// Passes fall at about 0, 0.5, 1.0 and 1.5 s. With 2 damage each, the total is 2 after the first
// frame, still 2 at 0.35 s, and 8 once all four have run.
TEST_F(HostCombat, BeamPassesFourTimesHalfASecondApartThenStops) {
  Mob* m = mob_at("slime_king", glm::vec3(5, 0, 0));
  ArtifactData d;
  d.pos = O + glm::vec3(0, 1.1f, 0);
  d.dir = glm::vec3(1, 0, 0);
  d.dmg = 2;
  d.dur = 2;
  const double h0 = m->hp;
  host().artifact(1, "beam", d);
  EXPECT_DOUBLE_EQ(m->hp, h0);  // the first pass comes with the next frame
  hub->step(1);
  EXPECT_NEAR(h0 - m->hp, 2, 1e-9);
  hub->step(20);  // 0.35 s
  EXPECT_NEAR(h0 - m->hp, 2, 1e-9);
  hub->step(120);
  EXPECT_NEAR(h0 - m->hp, 8, 1e-9);
  EXPECT_TRUE(host().waits.empty());
}

TEST_F(HostCombat, NoBeamPassAfterTheSessionEnds) {
  mob_at("slime_king", glm::vec3(5, 0, 0));
  ArtifactData d;
  d.pos = O + glm::vec3(0, 1.1f, 0);
  d.dir = glm::vec3(1, 0, 0);
  d.dmg = 2;
  host().artifact(1, "beam", d);
  hub->step(1);
  // One pass is done and three are still waiting, so the level change below really has something
  // to cancel.
  ASSERT_EQ(host().waits.size(), 3u);
  hub->net(0).broadcast_load("camp", "", 99, 1);  // the next level replaces this session
  hub->step(1);
  EXPECT_TRUE(host().waits.empty());
  // Placed where the first target stood, in the beam's line, so a pass left over from the old
  // session would show as lost health.
  Mob* fresh = mob_at("slime_king", glm::vec3(5, 0, 0));
  const double h0 = fresh->hp;
  hub->step(120);
  EXPECT_DOUBLE_EQ(fresh->hp, h0);
}

// The gaunter is the nearest of all, yet it is neither charmed nor counted: the three places go to
// the zombies at 1, 2 and 3. Those at 4 and 5 are within the radius of 6, so it is the number that
// stops them.
TEST_F(HostCombat, CharmTakesTheNearestQualifyingAndSkipsThePowerful) {
  Mob* strong = mob_at("gaunter", glm::vec3(0.5f, 0, 0));
  std::vector<Mob*> z;
  for (int i = 0; i < 5; ++i) z.push_back(mob_at("zombie", glm::vec3(1.0f + i, 0, 0)));
  ArtifactData d;
  d.pos = O;
  d.r = 6;
  d.n = 3;
  d.t = 10;
  host().artifact(1, "charm", d);
  EXPECT_EQ(strong->team, entities::Ent::TEAM_ENEMY);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(z[std::size_t(i)]->team, i < 3 ? entities::Ent::TEAM_ALLY : entities::Ent::TEAM_ENEMY) << i;
  EXPECT_DOUBLE_EQ(z[0]->charm_t, 10);
  // A charmed creature changes team but gets no owner, so pets() would not list it for the peer
  // that charmed it.
  EXPECT_EQ(z[0]->owner_peer, 0);
  EXPECT_EQ(z[0]->orig_team, entities::Ent::TEAM_ENEMY);
}

TEST_F(HostCombat, StunPowderStunsABossForLess) {
  Mob* z = mob_at("zombie", glm::vec3(1, 0, 0));
  Mob* boss = mob_at("hollowguard", glm::vec3(-2, 0, 0));
  ArtifactData d;
  d.pos = O;
  d.r = 4.5;
  d.t = 3.0;
  host().artifact(1, "stun_area", d);
  ASSERT_TRUE(z->has_status("stun"));
  EXPECT_DOUBLE_EQ(z->find_status("stun")->left, 3.0);
  ASSERT_TRUE(boss->has_status("stun"));
  // 3.0 s × 0.4 = 1.2 s for a boss. It stands 2 away, well within 4.5, so distance plays no part.
  EXPECT_NEAR(boss->find_status("stun")->left, 1.2, 1e-9);
}

TEST_F(HostCombat, SoulHealPicksTheLowestRatio) {
  entities::Hero* a = hero_at(1, glm::vec3(0));
  entities::Hero* b = hero_at(2, glm::vec3(1, 0, 0));
  CallRecord heals_host, heals_client;
  heals_host.attach(host(), "ev_hero_heal");
  heals_client.attach(client(), "ev_hero_heal");
  // Hero 1 has less health in plain numbers, 50 against 70, so a choice by health instead of ratio
  // would heal the wrong one.
  a->max_hp = 100;
  a->hp = 50;   // 50 missing, ratio 0.5
  b->max_hp = 200;
  b->hp = 70;   // 130 missing, ratio 0.35
  ArtifactData d;
  d.pos = O;
  d.amount = 0.4;
  host().artifact(1, "soul_heal", d);
  hub->step(2);
  // The heal event goes to the healed hero's device alone, so each record tells who was chosen.
  EXPECT_TRUE(heals_host.calls.empty());
  ASSERT_EQ(heals_client.calls.size(), 1u);
  b->max_hp = 200;
  b->hp = 200;
  a->max_hp = 100;
  a->hp = 100;
  host().artifact(1, "soul_heal", d);  // everybody full: the first in the table
  hub->step(2);
  EXPECT_EQ(heals_host.calls.size(), 1u);
}

// The magic of chains, summons and soul heals shows on every device, like the rest of those
// effects: each device receives the one effect event with its place and colour.
TEST_F(HostCombat, ChainsSummonAndSoulHealShowTheirMagicOnEveryDevice) {
  auto same = [](const engine::net::Value& c, engine::Color want) {
    const auto& l = c.list();
    return l.size() >= 3 && std::abs(l[0].as_float() - want.r) < 1e-6 && std::abs(l[1].as_float() - want.g) < 1e-6 &&
           std::abs(l[2].as_float() - want.b) < 1e-6;
  };
  struct Case {
    const char* what;
    std::function<glm::vec3()> act;  // makes the effect; returns where it must show
    engine::Color col;
  };
  const Case cases[] = {
      {"chains",
       [&] {
         Mob* m = mob_at("zombie", glm::vec3(0, 0, 1.5f));
         // Enough health to outlast however many swings the chance needs.
         m->hp = m->max_hp = 1e9;
         auto pk = swing(1.0);
         pk.fx = {{"chains", 2.0}};
         while (!m->has_status("chain")) host().melee(pk);  // a 0.3 chance per swing
         return m->position();
       },
       {0.6f, 0.6f, 0.65f}},
      {"summon",
       [&] {
         ArtifactData d;
         d.kind = "wolf";
         d.pos = O + glm::vec3(2, 0, 0);
         host().artifact(2, "summon", d);
         return d.pos;
       },
       {0.9f, 0.9f, 0.6f}},
      {"soul heal",
       [&] {
         entities::Hero* b = hero_at(2, glm::vec3(1, 0, 0));
         b->hp = 0.2 * b->max_hp;
         ArtifactData d;
         d.pos = O;
         d.amount = 0.4;
         host().artifact(1, "soul_heal", d);
         return b->position();
       },
       {0.4f, 0.9f, 1.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CallRecord on[2];
    for (int i = 0; i < 2; ++i) on[i].attach(hub->world(i), "ev_fx");
    // The records are attached before this call, because the host may run its own handler during
    // it, before the next frame.
    const glm::vec3 at = c.act();
    hub->step(2);
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE("device " + std::to_string(i));
      int magic = 0;
      for (const auto& call : on[i].calls) {
        // Other effects, such as the hits of the swings, arrive through the same event and are not
        // counted.
        if (call[0].str() != "magic") continue;
        ++magic;
        // The far-off fallback makes an unreadable place fail the comparison instead of matching
        // by luck.
        EXPECT_EQ(session::wire::vec_of(call[1], glm::vec3(-1e9f)), at);
        EXPECT_TRUE(same(call[2]["c"], c.col));
      }
      // Zero would mean that this device shows nothing, two that it shows the effect both by
      // itself and from the event.
      EXPECT_EQ(magic, 1);
    }
  }
}

}  // namespace
