// The creature's host update: rising, statuses, charm, timed life, stun, thinking; the status
// flags and visuals.
#include <cmath>

#include "mob_fixture.h"

namespace {

using entities::Mob;
using mob_test::MobFixture;

// Adds nothing to MobFixture; the separate type only groups these tests under a suite name of
// their own.
class MobUpdate : public MobFixture {};

TEST_F(MobUpdate, RisesThenThinks) {
  Mob& m = make("zombie");
  // The rise is still running at 0.3 s and over at 0.61 s. The frame that completes it only
  // switches the state to idle, so the first search for a target comes one frame later.
  m.process(0.3);
  EXPECT_EQ(m.state, Mob::S_SPAWN);
  EXPECT_EQ(s.count("find_target"), 0);  // nothing else in a rising frame
  m.process(0.31);
  EXPECT_EQ(m.state, Mob::S_IDLE);
  EXPECT_EQ(s.count("find_target"), 0);
  m.process(0.016);
  EXPECT_EQ(s.count("find_target"), 1);
  // After thinking, the timer is set again to a wait between 0.2 and 0.35 s, so the test checks a
  // range and not one value.
  EXPECT_GE(m.think_t, 0.2);
  EXPECT_LE(m.think_t, 0.35);
}

TEST_F(MobUpdate, BurnTicksEveryQuarterSecondAtAnyFrameRate) {
  // At 0.5 s a frame spans two quarter-second ticks, so the update has to catch up on several
  // ticks at once. A burn of 4 per second deals 4 * 0.25 = 1 per tick, and 3 s hold 12 ticks at
  // either frame rate.
  for (double dt : {1.0 / 60, 0.5}) {
    SCOPED_TRACE(dt);
    // The session outlives each pass of the loop, so the hits of the pass before would be counted
    // again without this.
    s.mob_damage.clear();
    Mob& m = make("zombie", {4.5f, 0, 5.5f}, standing());
    // Far more hit points than the 12 the burn takes, so that death can't cut the tick count
    // short.
    m.max_hp = m.hp = 1000;
    m.last_attacker = 2;
    m.set_status("burn", 4.0, 3.0);
    // Runs a little past the burn's 3 s, so the last tick and the expiry both fall inside the loop
    // and a thirteenth tick would show.
    for (double t = 0; t < 3.2; t += dt) m.process(dt);
    double total = 0;
    for (const auto& d : s.mob_damage) {
      EXPECT_EQ(d.mob, &m);
      EXPECT_EQ(d.info.peer, 2);
      EXPECT_TRUE(d.info.dot);
      EXPECT_EQ(d.dmg, 1.0);
      total += d.dmg;
    }
    EXPECT_EQ(s.mob_damage.size(), 12u);
    EXPECT_EQ(total, 12.0);
    EXPECT_FALSE(m.has_status("burn"));
  }
}

TEST_F(MobUpdate, BurnKillIsCreditedAndEndsTheUpdate) {
  Mob& m = make("zombie", {4.5f, 0, 5.5f}, standing());
  // With ticks of 1 the hit points go 1.5, 0.5, -0.5: the second tick kills, hence two damage
  // entries and one kill.
  m.hp = 1.5;
  m.last_attacker = 3;
  // Gives the update something to count down, so that a standstill after death can be seen.
  m.atk_cd = 5;
  m.set_status("burn", 4.0, 3.0);
  for (int i = 0; i < 60 && !m.dead; ++i) m.process(1.0 / 60);
  ASSERT_EQ(s.mob_kills.size(), 1u);
  EXPECT_EQ(s.mob_kills[0].killer, 3);
  EXPECT_EQ(s.mob_damage.size(), 2u);
  EXPECT_TRUE(m.dead);
  const double after = m.atk_cd;
  m.process(1.0 / 60);
  EXPECT_EQ(m.atk_cd, after);  // dead: no more updates
}

TEST_F(MobUpdate, SpeedFactorFollowsEntryOrder) {
  Mob& a = make("zombie");
  // Entries are applied in the order they were added: a buff multiplies the factor by 1.35, while
  // a slow sets it to 1 - value and forgets what came before. Buff then slow of 0.5 gives 0.5;
  // slow then buff gives 0.675.
  a.set_status("buff", 1.0, 5);
  a.set_status("slow", 0.5, 5);
  EXPECT_DOUBLE_EQ(a.speed_factor(), 0.5);  // the slow replaces the buff's factor
  Mob& b = make("zombie");
  b.set_status("slow", 0.5, 5);
  b.set_status("buff", 1.0, 5);
  EXPECT_DOUBLE_EQ(b.speed_factor(), 0.5 * 1.35);
  // setting a name again replaces it in place, keeping its order
  b.set_status("slow", 0.2, 1);
  ASSERT_EQ(b.status.size(), 2u);
  EXPECT_EQ(b.status[0].name, "slow");
  EXPECT_EQ(b.status[0].value, 0.2);
  EXPECT_EQ(b.status[0].left, 1.0);
  EXPECT_DOUBLE_EQ(b.speed_factor(), 0.8 * 1.35);
  EXPECT_EQ(b.status_flags(), Mob::F_SLOW | Mob::F_BUFF);
}

TEST_F(MobUpdate, StunLetsStatusesRunAndCooldownsWaitAndLosesTheWindup) {
  for (const char* kind : {"stun", "chain"}) {
    SCOPED_TRACE(kind);
    Mob& m = make("zombie", {4.5f, 0, 5.5f}, standing());
    m.state = Mob::S_WINDUP;
    m.atk_cd = 2.0;
    m.think_t = 1.0;
    // Four frames of 0.1 s leave 0.05 s of this stun and the fifth ends it. The slow of 0.25 s
    // runs out in the third frame, while the stun still holds.
    m.set_status(kind, 0, 0.45);
    m.set_status("slow", 0.3, 0.25);
    m.process(0.1);
    EXPECT_EQ(m.state, Mob::S_STUN);
    // A chain stuns just as a stun does, but doesn't raise the stun flag.
    EXPECT_EQ(m.status_flags() & Mob::F_STUN, std::string(kind) == "stun" ? Mob::F_STUN : 0);
    step(m, 0.1, 3);
    EXPECT_FALSE(m.has_status("slow"));  // statuses kept counting
    EXPECT_EQ(m.atk_cd, 2.0);
    EXPECT_EQ(m.think_t, 1.0);
    EXPECT_EQ(m.state, Mob::S_STUN);
    m.process(0.1);  // the stun runs out in this frame's count-down
    EXPECT_FALSE(m.has_status(kind));
    // The creature comes back idle and not in its windup, so the interrupted attack is lost. The
    // same frame already counts for the cooldown, which goes from 2.0 to 1.9.
    EXPECT_EQ(m.state, Mob::S_IDLE);
    EXPECT_NEAR(m.atk_cd, 1.9, 1e-9);
  }
}

TEST_F(MobUpdate, CharmEndRestoresTeamAndDropsTarget) {
  Mob& other = make("zombie", {8.5f, 0, 5.5f}, standing());
  Mob& m = make("zombie", {4.5f, 0, 5.5f}, standing());
  m.team = Mob::TEAM_ALLY;
  m.charm_t = 0.2;
  m.set_target(&other);
  // Keeps the creature from thinking during the test, so the target can only change through the
  // end of the charm.
  m.think_t = 5;
  m.process(0.1);
  EXPECT_EQ(m.status_flags(), Mob::F_CHARMED);
  EXPECT_EQ(m.team, Mob::TEAM_ALLY);
  EXPECT_EQ(m.target, other.id);
  // The charm has 0.1 s left here and the frame is longer, so it ends within this frame, together
  // with the team, the target and the flag.
  m.process(0.15);
  EXPECT_EQ(m.team, Mob::TEAM_ENEMY);
  EXPECT_EQ(m.target, 0);
  EXPECT_EQ(m.status_flags(), 0);
}

TEST_F(MobUpdate, TimedLifeEndsInAKillByNobody) {
  entities::MobSpawnOptions o = standing();
  o.owner = 1;
  o.life = 0.5;
  Mob& m = make("wolf", {4.5f, 0, 5.5f}, o);
  // Reaches 0.4 s of the 0.5 s life, so nothing may have died yet; the next 0.2 s cross the end.
  step(m, 0.2, 2);
  EXPECT_TRUE(s.mob_kills.empty());
  m.process(0.2);
  ASSERT_EQ(s.mob_kills.size(), 1u);
  // Peer 0 stands for no killer, so running out of time credits no player, not even the owner.
  EXPECT_EQ(s.mob_kills[0].killer, 0);
  EXPECT_FALSE(m.hp_bar->visible());
}

TEST_F(MobUpdate, GoneTargetIsDroppedAndThinkingAsksTheSession) {
  Mob& m = make("zombie", {4.5f, 0, 5.5f}, standing());
  m.target = 424242;  // an id nobody has
  // With no thinking due, the stale id has to be dropped by the ordinary update and not by a new
  // search.
  m.think_t = 5;
  m.process(0.016);
  EXPECT_EQ(m.target, 0);
  entities::Hero& h = hero(2, {6.5f, 0, 5.5f});
  s.target = &h;
  m.think_t = 0;
  m.process(0.016);
  EXPECT_EQ(m.target, 2);
  EXPECT_TRUE(m.target_hero);
  EXPECT_EQ(m.target_ent(), &h);
  EXPECT_NEAR(m._tdist(), 2.0, 1e-5);
}

TEST_F(MobUpdate, KnockbackSlidesAndFades) {
  Mob& m = make("zombie", {4.5f, 0, 5.5f}, standing());
  // The slide uses the speed from before the fading: 4.5 + 7 * 0.1 = 5.2. Fading first would move
  // it by 5.6 * 0.1 and end at 5.06.
  m.kb = {7, 0, 0};
  m.think_t = 5;
  m.process(0.1);
  EXPECT_NEAR(m.position().x, 5.2f, 1e-4);
  EXPECT_NEAR(m.kb.x, 5.6f, 1e-4);
  step(m, 0.1, 10);
  EXPECT_LE(std::abs(m.kb.x), 0.05f);
}

TEST_F(MobUpdate, StatusAuraFollowsTheFlags) {
  Mob& m = make("zombie", {4.5f, 0, 5.5f}, standing());
  m.set_status("buff", 1.0, 0.1);
  m.process(0.05);
  EXPECT_TRUE(m._aura_set);
  step(m, 0.05, 3);
  EXPECT_FALSE(m._aura_set);  // a frame without flags turned it off
  // a client shows what the snapshot said
  Mob& c = make("zombie", {4.5f, 0, 5.5f}, standing(), false);
  // The last argument of make turned host duty off, so this creature has no status entries of its
  // own and its aura depends on the flags passed here.
  c.apply_snap(c.position(), 0, Mob::S_IDLE, 1.0, Mob::F_CHARMED);
  c.process(0.05);
  EXPECT_TRUE(c._aura_set);
}

}  // namespace
