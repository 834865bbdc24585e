// Creature damage, kills, experience and loot across a host and a client.
#include <gtest/gtest.h>

#include <map>

#include "core/data/creatures.h"
#include "core/data/formulas.h"
#include "core/profile/json_value.h"
#include "core/profile/profile.h"
#include "session/wire_records.h"
#include "support/host_combat_fixture.h"

using entities::Mob;
using entities::MobDamageInfo;
using test_support::CallRecord;
using test_support::HostCombat;

namespace {

// Records pickups in the order they fall, with the amount each one carries. attach stores a
// pointer to this object in the world, so the object must stay in place for as long as that world
// can drop something.
struct Drops {
  std::vector<std::pair<std::string, int>> got;
  void attach(session::World& w) {
    w.pickup_made = [this](const std::string& k, glm::vec3, const entities::PickupData& d) { got.push_back({k, d.amount}); };
  }
  // Counts pickups, not their amounts: three emerald pickups of 2 give 3 here, and a pickup with
  // an amount of 0 would still count.
  int count(const std::string& k) const {
    int n = 0;
    for (auto& [kind, a] : got) n += kind == k;
    return n;
  }
};

TEST_F(HostCombat, DamageOverTimeKillSendsOnlyTheDeath) {
  Mob* m = mob_at("zombie", glm::vec3(0, 0, 3));
  const int id = m->id;
  // The creature has to exist on the client first, or finding it missing later would say nothing
  // about the death.
  hub->step(1);
  ASSERT_NE(client().mobs.get(id), nullptr);
  CallRecord hurt;
  hurt.attach(client(), "ev_mob_hurt");
  MobDamageInfo dot;
  dot.peer = 1;
  dot.dot = true;
  host().damage_mob(*m, 1e4, dot);
  hub->step(2);
  EXPECT_TRUE(hurt.calls.empty());
  EXPECT_EQ(client().mobs.get(id), nullptr);
  // The kill is credited to peer 1, the host, yet the client's totals rise too: kills and
  // experience are shared by the players.
  EXPECT_EQ(client().stats.kills, 1);
  EXPECT_GT(client().stats.xp, 0);
}

TEST_F(HostCombat, KillTable) {
  struct Case {
    const char* what;
    const char* kind;
    bool self;
    int owner;
    bool arena;
    bool xp, kill, split;
  };
  const Case cases[] = {
      {"ordinary kill", "zombie", false, 0, false, true, true, false},
      {"self kill: experience and a kill, no split", "slime", true, 0, false, true, true, false},
      {"size-3 slime splits", "slime", false, 0, false, true, true, true},
      {"a pet gives nothing", "wolf", false, 2, false, false, false, false},
      {"the arena gives nothing", "zombie", false, 0, true, false, false, false},
  };
  for (const Case& c : cases) {
    // The arena flag is set on both devices, since the kill is handled on the host while the
    // totals compared below are the client's.
    host().pvp = c.arena;
    client().pvp = c.arena;
    entities::MobSpawnOptions o;
    o.owner = c.owner;
    if (std::string(c.kind) == "slime") o.size = 3;
    Mob* m = mob_at(c.kind, glm::vec3(0, 0, 3), o);
    const int id = m->id;
    // This count includes the creature about to die. Starting from 1, an ordinary kill leaves 0
    // and a split leaves 1 - 1 + 2 = 2.
    const std::size_t mobs_before = host().mobs.size();
    // Totals add up over the whole table, so each case compares with its own starting values.
    const int xp0 = client().stats.xp, kills0 = client().stats.kills;
    hub->step(1);
    MobDamageInfo info;
    info.self = c.self;
    host().kill_mob(*m, c.self ? 0 : 1, info);
    host().kill_mob(*m, 1, {});  // a second kill is ignored
    hub->step(2);
    EXPECT_EQ(client().stats.xp > xp0, c.xp) << c.what;
    EXPECT_EQ(client().stats.kills - kills0, c.kill ? 1 : 0) << c.what;
    EXPECT_EQ(host().mobs.size(), mobs_before - 1 + (c.split ? 2 : 0)) << c.what;
    EXPECT_EQ(client().mobs.get(id), nullptr) << c.what;
    // What is left over is removed as self kills, because those do not split; an ordinary kill of
    // the new slimes could leave more behind. Any experience this gives arrives before the next
    // case reads its starting values.
    MobDamageInfo self;
    self.self = true;
    for (int cid : host().mobs.ids()) host().kill_mob(*host().mobs.get(cid), 0, self);
    hub->step(2);
  }
}

TEST_F(HostCombat, SlimeKingSplitsIntoThreeOfSizeThree) {
  Mob* k = mob_at("slime_king", glm::vec3(0, 0, 3));
  ASSERT_EQ(k->size, 4);
  host().kill_mob(*k, 1, {});
  int n = 0;
  // No step has run since the kill, so the three slimes are made inside kill_mob and are seen in
  // their very first state. The king must be gone from the table as well, or the kind check would
  // fail on it.
  for (int id : host().mobs.ids()) {
    Mob* m = host().mobs.get(id);
    ASSERT_EQ(m->kind, "slime");
    EXPECT_EQ(m->size, 3);
    EXPECT_FALSE(m->enchanted);
    EXPECT_EQ(m->state, Mob::S_IDLE);  // no rising
    ++n;
  }
  EXPECT_EQ(n, 3);
}

TEST_F(HostCombat, BossEmeraldsWithMultiplierFallAsTwelvePickups) {
  host().profile().set_par("emerald_mult", 1.5);
  Drops d;
  d.attach(host());
  Mob* boss = mob_at("hollowguard", glm::vec3(0, 0, 5));
  int emerald_rolls = 0;
  for (int i = 0; i < 40; ++i) {
    d.got.clear();
    // Rolling the loot directly leaves the boss alive, so the same creature can be rolled 40
    // times.
    host()._roll_loot(*boss, false);
    EXPECT_EQ(d.count("item"), 2);
    // Emeralds fall by chance, so a roll without them is skipped and not counted as a failure.
    if (!d.count("emerald")) continue;
    ++emerald_rolls;
    ASSERT_EQ(d.count("emerald"), 12);
    int sum = 0, k = 0;
    for (auto& [kind, a] : d.got) {
      if (kind != "emerald") continue;
      // 30 emeralds over 12 pickups make 2 each with 6 left over, and the remainder goes to the
      // first six: 6 * 3 + 6 * 2 = 30.
      EXPECT_EQ(a, k < 6 ? 3 : 2);
      sum += a;
      ++k;
    }
    EXPECT_EQ(sum, 30);
  }
  EXPECT_GT(emerald_rolls, 0);
  EXPECT_LT(emerald_rolls, 40);  // the ordinary chance, not certainty
}

TEST_F(HostCombat, AnEmeraldMultiplierRoundingToZeroDropsNone) {
  host().profile().set_par("emerald_mult", 0.0);
  Drops d;
  d.attach(host());
  entities::MobSpawnOptions o;
  o.ench = true;  // emeralds are certain for an enchanted creature
  Mob* m = mob_at("zombie", glm::vec3(0, 0, 5), o);
  for (int i = 0; i < 20; ++i) host()._roll_loot(*m, true);
  // Pickups are counted whatever their amount, so this also rules out emerald pickups worth 0.
  EXPECT_EQ(d.count("emerald"), 0);
}

TEST_F(HostCombat, LevelUpFillsHealthButADownedHeroStaysDown) {
  entities::Hero* h = host().local_hero;
  ASSERT_NE(h, nullptr);
  h->hp = 1;
  // Too little for a level. It shows that experience alone does not heal, so the full health below
  // must come from the level-up.
  host()._gain_xp(10);
  EXPECT_EQ(host().last_xp_levels, 0);
  EXPECT_DOUBLE_EQ(h->hp, 1);
  host()._gain_xp(500);
  EXPECT_GT(host().last_xp_levels, 0);
  EXPECT_DOUBLE_EQ(h->hp, h->max_hp);
  // stats.levels is a running total while last_xp_levels belongs to the latest call. They agree
  // here because just one call so far has brought a level.
  EXPECT_EQ(host().stats.levels, host().last_xp_levels);

  h->downed = true;
  h->hp = 0;
  host()._gain_xp(5000);
  // A level-up must really happen here, or the health staying at 0 would prove nothing.
  EXPECT_GT(host().last_xp_levels, 0);
  EXPECT_DOUBLE_EQ(h->hp, 0);
  EXPECT_TRUE(h->downed);
}

// Experience from a kill saves the profile only when it brings a level-up: a profile on the
// joining device whose writes are counted (none reach the disk).
TEST(KillExperience, OnlyALevelUpSaves) {
  REQUIRE_PRIVATE_NETNS();
  int writes = 0;
  core::ProfileConfig pc;
  pc.seed = 1;
  pc.data_dir = "/nonexistent/boramoe-profile";
  // Counts each attempted save and reports failure, so the test sees when the profile wants to be
  // written without needing a disk.
  pc.write_file = [&writes](const std::string&, const std::string&) {
    ++writes;
    return false;
  };
  core::Profile profile(pc);
  test_support::SessionHub::Options o;
  o.players = 2;
  // Only device 1, the client, gets this profile. It is handed over as a plain pointer, so it is
  // declared before the hub and is destroyed after it.
  o.profile = [&profile](int device) { return device == 1 ? &profile : nullptr; };
  test_support::SessionHub hub(o);
  ASSERT_TRUE(hub.start());
  hub.step(3);
  session::World& host = hub.world(0);
  session::World& client = hub.world(1);
  const glm::vec3 at = host.lv.nearest_walkable(host.lv.spawn + glm::vec3(1, 0, 1));
  // A failed ASSERT inside the lambda leaves the lambda and not the test; the checks after each
  // call then catch the missing experience.
  auto kill_one = [&] {
    entities::MobSpawnOptions opts;
    opts.rise = false;
    Mob* m = host.spawn_mob("zombie", at, opts);
    ASSERT_NE(m, nullptr);
    host.kill_mob(*m, 2, {});
    hub.step(3);
  };

  const int level0 = profile.level();
  const int xp0 = client.stats.xp;
  // Starting the session may already have written the profile, so later counts are compared with
  // this one and not with 0.
  const int writes0 = writes;
  kill_one();
  ASSERT_GT(client.stats.xp, xp0) << "the kill gave experience";
  EXPECT_EQ(profile.level(), level0);
  EXPECT_EQ(writes, writes0) << "experience without a level-up saved";

  // One point short of the next level, then a kill: a level-up, and a save.
  profile.add_xp(core::data::xp_for_level(profile.level()) - core::pjson::to_int(profile.data["xp"], 0) - 1);
  ASSERT_EQ(profile.level(), level0);
  kill_one();
  EXPECT_EQ(profile.level(), level0 + 1);
  EXPECT_EQ(client.stats.levels, 1);
  EXPECT_GT(writes, writes0) << "a level-up did not save";
}

TEST_F(HostCombat, ExplodingBlastGoesOffAfterItsCreatureIsFreed) {
  Mob* victim = mob_at("slime_king", glm::vec3(0, 0, 4));
  Mob* near = mob_at("slime_king", glm::vec3(1.5f, 0, 4));
  Mob* far = mob_at("slime_king", glm::vec3(0, 0, 9));
  victim->hp = 1;
  // Kept now because the creature is freed before its blast is checked. The blast is a share of
  // this maximum, not of the 5 damage that kills it.
  const double max_hp = victim->max_hp;
  MobDamageInfo info;
  info.peer = 1;
  info.fx = {{"exploding", 0.6}};
  const double near0 = near->hp, far0 = far->hp;
  host().damage_mob(*victim, 5, info);
  EXPECT_DOUBLE_EQ(near->hp, near0);  // not yet: 0.05 s later
  victim->queue_free();               // gone before its blast goes off
  hub->step(30);
  EXPECT_NEAR(near0 - near->hp, max_hp * 0.6, 1e-6);
  // This one stands 5 away from the victim, against 1.5 for the one that is hurt, and bounds the
  // reach of the blast.
  EXPECT_DOUBLE_EQ(far->hp, far0);
}

TEST_F(HostCombat, EchoAndThunderNeverKillTwice) {
  Mob* m = mob_at("zombie", glm::vec3(0, 0, 1.5f));
  // With 1 health the swing itself kills, so the echo and the thunder find a creature that is
  // already dead.
  m->hp = 1;
  CallRecord deaths;
  deaths.attach(client(), "ev_mob_die");
  auto pk = swing(5);
  pk.fx = {{"echo", 1.0}, {"thundering", 1.5}};
  host().melee(pk);
  hub->step(2);
  EXPECT_EQ(deaths.calls.size(), 1u);
}

// Hits that are not damage over time reach the creature's own reaction: a quarter of them break
// an ordinary creature's windup, decided on the host; a powerful creature or a boss keeps it, and a
// client's copy only flashes (its state and place follow the snapshot).
TEST_F(HostCombat, AQuarterOfHitsBreakAnOrdinaryWindupOnTheHostOnly) {
  struct Case {
    const char* kind;
    double lo, hi;  // share of windups broken
  };
  // A quarter of 400 hits is 100. The band of 0.18 to 0.32 allows 72 to 128, more than three
  // standard deviations either way, so chance rarely fails it. A band of 0 to 0 allows no break at
  // all.
  const Case cases[] = {{"zombie", 0.18, 0.32}, {"gaunter", 0, 0}, {"hollowguard", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Mob* m = mob_at(c.kind, glm::vec3(0, 0, 3));
    // Enough health to survive the hundreds of hits that follow.
    m->hp = m->max_hp = 1e9;
    int broken = 0;
    const int hits = 400;
    for (int i = 0; i < hits; ++i) {
      // The windup is restored before each hit, so each one is a separate trial.
      m->state = Mob::S_WINDUP;
      MobDamageInfo d;
      d.kb = 0;
      host().damage_mob(*m, 1, d);
      broken += m->state == Mob::S_IDLE;
    }
    EXPECT_GE(broken, int(c.lo * hits));
    EXPECT_LE(broken, int(c.hi * hits));
    // Damage over time never breaks it.
    m->state = Mob::S_WINDUP;
    MobDamageInfo dot;
    dot.dot = true;
    for (int i = 0; i < 40; ++i) host().damage_mob(*m, 1, dot);
    EXPECT_EQ(m->state, Mob::S_WINDUP);
    host().kill_mob(*m, 0, {});
  }
  // The host pushes its creature away from the hit; the client's copy flashes, keeps its windup
  // and is not pushed.
  Mob* m = mob_at("zombie", glm::vec3(0, 0, 3));
  m->hp = m->max_hp = 1e9;
  hub->step(3);
  Mob* copy = client().mobs.get(m->id);
  ASSERT_NE(copy, nullptr);
  MobDamageInfo d;
  d.kb = 1;
  // The hit comes from one unit behind along z, so the push must point towards positive z.
  d.from = m->position() - glm::vec3(0, 0, 1);
  m->state = Mob::S_IDLE;
  host().damage_mob(*m, 1, d);
  EXPECT_GT(m->kb.z, 1.0f);
  EXPECT_GT(m->flash_t, 0.0);
  for (int i = 0; i < 40; ++i) {
    copy->state = Mob::S_WINDUP;
    copy->flash_t = 0;
    // The event is handed straight to the client with no step in between, so no snapshot can
    // restore the state and hide a change. If the client rolled the same one-in-four chance, 40
    // rounds without a break would happen about once in 100,000 runs.
    client().ev_mob_hurt({m->id, 1e9, session::wire::vec(d.from.value()), 1.0, false, 1.0, 1});
    ASSERT_EQ(copy->state, Mob::S_WINDUP);
    EXPECT_GT(copy->flash_t, 0.0);
    EXPECT_EQ(copy->kb, glm::vec3(0.0f));
  }
}

}  // namespace
