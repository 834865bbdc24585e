// Casters as scripted fights: the witch's drink and potion, the necromancer's bounded raising,
// the geomancer's pillars, the hexcaller's fangs and summons, and the enchanter's buffs.
#include <cmath>

#include "behaviour_fixture.h"
#include "core/data/creatures.h"

namespace {

using entities::Mob;
using mob_test::BehaviourFixture;

// The tests place a creature, choose sp.target, set a cooldown by hand where the timing matters,
// and step the update. What the creature did is then read from the lists sp records. One frame of
// 1/60 s is enough to see a decision, while run carries the creature through a windup or a
// cooldown.
class Casters : public BehaviourFixture {};

constexpr glm::vec3 HOME{3.5f, 0.0f, 5.5f};

TEST_F(Casters, SharedMovementKeepsDistanceClosesInAndWindsUp) {
  struct Case { double dist; int state; bool away; };
  // witch: keep 6 → backs off below 3.6; range 9 (the hero stands along +z)
  const glm::vec3 from{4.5f, 0, 1.5f};
  // One distance for each branch: 2.0 is under 0.6 × 6 = 3.6, 6.0 lies between 3.6 and 9, and 9.2
  // is just out of range. Only the middle one may start a windup.
  for (const Case c : {Case{2.0, Mob::S_MOVE, true}, Case{6.0, Mob::S_WINDUP, false}, Case{9.2, Mob::S_MOVE, false}}) {
    SCOPED_TRACE(c.dist);
    sp.reset_scene();
    Mob& m = make_in("witch", from);
    sp.target = &hero_at(2, from + glm::vec3(0, 0, float(c.dist)));
    m.process(1.0 / 60);
    EXPECT_EQ(m.state, c.state);
    if (c.state == Mob::S_MOVE) {
      EXPECT_NEAR(m.cur_speed, m.spd, 1e-3);  // full speed, backing off too
      // The hero stands at the larger z, so a smaller z than at the start means retreat and a
      // larger one means approach.
      EXPECT_EQ(m.position().z < from.z, c.away);
    } else {
      EXPECT_EQ(actions("cast"), 1);
      // The cooldown is charged when the windup starts, not when the throw leaves, and nothing has
      // been counted off it yet in this frame.
      EXPECT_DOUBLE_EQ(m.atk_cd, m.d->cd);
    }
  }
}

TEST_F(Casters, WitchThrowsWhereTheTargetStandsAndDrinksAtMostEveryFifteenSeconds) {
  Mob& m = make_in("witch", HOME);
  entities::Hero& h = target_hero(HOME, 6.0);
  m.process(1.0 / 60);
  ASSERT_EQ(m.state, Mob::S_WINDUP);
  // Moving the hero during the windup tells the two possible aims apart: the potion must go to
  // (8.5, 6.5), where the hero is at the end, and not to (9.5, 5.5), where the windup began.
  h.set_position(HOME + glm::vec3(5.0f, 0, 1.0f));
  run(m, m.d->windup);
  ASSERT_EQ(sp.mob_throws.size(), 1u);
  EXPECT_EQ(sp.mob_throws[0].kind, "poison_potion");
  EXPECT_EQ(sp.mob_throws[0].target, h.position());
  EXPECT_EQ(m.state, Mob::S_ATTACK);

  m.special2_cd = 0;
  m.hp = 0.3 * m.max_hp;
  m.process(1.0 / 60);
  EXPECT_EQ(actions("drink"), 1);
  // One drink gives back 0.4 of the maximum: 0.3 + 0.4 = 0.7.
  EXPECT_NEAR(m.hp, 0.7 * m.max_hp, 1e-9);
  m.hp = 0.3 * m.max_hp;
  // Hit points are low again at once, so only the wait holds the second drink back: none at 14.9
  // s, one by 15.1 s.
  run(m, 14.9);
  EXPECT_EQ(actions("drink"), 1);
  run(m, 0.2);
  EXPECT_EQ(actions("drink"), 2);
  EXPECT_LE(m.hp, m.max_hp);
}

TEST_F(Casters, NecromancerRaisesTwoWhileFewerThanFiveStand) {
  Mob& m = make_in("necromancer", HOME);
  target_hero(HOME, 8.0);
  int most = 0;
  // Each round is slightly longer than the 9 s cooldown, and eight of them leave several checks
  // after the count is full, which must raise nothing.
  for (int round = 0; round < 8; ++round) {
    run(m, 9.1);
    most = std::max(most, sp.living_made());
    EXPECT_LE(int(m.summons.size()), 6);
  }
  // The limit is tested before a pair rises, not after: with four standing, 4 < 5 still allows two
  // more, so the count peaks at six rather than five.
  EXPECT_EQ(most, 6);
  EXPECT_EQ(sp.spawned_mobs.size(), 6u);  // 2 + 2 + 2 (four become six), then nothing while six stand
  for (const auto& s : sp.spawned_mobs) {
    EXPECT_EQ(s.kind, "zombie");
    EXPECT_TRUE(s.opts.rise);
    // The distance is taken to where the necromancer stands after all the rounds, not to where it
    // stood when each zombie rose.
    EXPECT_LE(std::hypot(s.p.x - m.position().x, s.p.z - m.position().z), 3.0 + 0.71 + 1.0);
  }
  // one dies: five still stand, so the cooldown restarts and nothing rises; a second dies: two rise
  for (int fallen = 1; fallen <= 2; ++fallen) {
    // Index 0 names a different zombie on the second pass because the update drops the dead from
    // summons. If it did not, the same one would be killed twice and five would still stand.
    Mob* gone = sp.mob(m.summons[0]);
    gone->hp = 0;
    gone->dead = true;
    m.special2_cd = 0;
    m.process(1.0 / 60);
    // The cooldown restarts at every check, whether or not anything rises.
    EXPECT_DOUBLE_EQ(m.special2_cd, 9.0);
  }
  EXPECT_EQ(sp.spawned_mobs.size(), 8u);
  EXPECT_EQ(m.summons.size(), 6u);
}

TEST_F(Casters, GeomancerFirstPillarStandsOnTheTargetsSpot) {
  Mob& m = make_in("geomancer", HOME);
  entities::Hero& h = target_hero(HOME, 6.0);
  m.process(1.0 / 60);
  ASSERT_EQ(m.state, Mob::S_WINDUP);
  // The hero moves after the windup has begun, so the pillars must follow the position at its end.
  h.set_position({8.0f, 0, 3.0f});
  run(m, m.d->windup);
  ASSERT_EQ(sp.spawned_hazards.size(), 3u);
  EXPECT_EQ(sp.spawned_hazards[0].pos, h.position());
  for (const auto& hz : sp.spawned_hazards) {
    EXPECT_EQ(hz.type, "bomb_pillar");
    EXPECT_EQ(hz.params.dmg, m.dmg);
    EXPECT_EQ(hz.params.t, 2.4);
    EXPECT_EQ(hz.params.r, 1.8);
    // The scatter is bounded on each axis separately, so a pillar in the corner of that square may
    // stand up to about 3.11 from the target.
    EXPECT_LE(std::abs(hz.pos.x - h.position().x), 2.2f);
    EXPECT_LE(std::abs(hz.pos.z - h.position().z), 2.2f);
  }
  EXPECT_NE(sp.spawned_hazards[1].pos, sp.spawned_hazards[2].pos);
}

TEST_F(Casters, HexcallerRingsItselfCloseAndSendsALineOfFangsFar) {
  // close: ten fangs on a circle of 2.2
  Mob& m = make_in("hexcaller", HOME);
  target_hero(HOME, 4.0);
  m.special_cd = 0;
  // Holding the second special at 99 keeps the summons out of this frame, so the recorded hazards
  // come from the fang attack alone.
  m.special2_cd = 99;
  m.process(1.0 / 60);
  ASSERT_EQ(sp.spawned_hazards.size(), 10u);
  for (const auto& hz : sp.spawned_hazards) {
    EXPECT_EQ(hz.type, "fang");
    // The ring is centred on the caster, not on the hero 4 away.
    EXPECT_NEAR(std::hypot(hz.pos.x - HOME.x, hz.pos.z - HOME.z), 2.2, 1e-4);
    EXPECT_EQ(hz.params.t, 0.8);
    EXPECT_EQ(hz.params.r, 0.9);
  }
  EXPECT_EQ(m.state, Mob::S_CAST);
  EXPECT_DOUBLE_EQ(m.special_cd, 4.2);

  // far, toward a hero up on the ledge: eight fangs along the 3-D line, later one by one;
  // those over the ledge stand on it
  sp.reset_scene();
  Mob& n = make_in("hexcaller", {8.5f, 0, 5.5f});
  entities::Hero& h = hero_at(2, {17.5f, 4.0f, 5.5f});
  sp.target = &h;
  n.special_cd = 0;
  n.special2_cd = 99;
  n.process(1.0 / 60);
  ASSERT_EQ(sp.spawned_hazards.size(), 8u);
  const glm::vec3 dir = glm::normalize(h.position() - n.position());
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE(k);
    const auto& hz = sp.spawned_hazards[std::size_t(k)];
    // The distances run from 1.5 to 1.5 + 1.2 × 7 = 9.9, measured along the sloping line, so the
    // steps across the ground are a little shorter than 1.2.
    const glm::vec3 line = n.position() + dir * float(1.5 + 1.2 * k);
    EXPECT_NEAR(hz.pos.x, line.x, 1e-4);
    EXPECT_NEAR(hz.pos.z, line.z, 1e-4);
    const float floor = sp.level.floor_at_pos(line);
    // Where a column has no floor the fang keeps the height of the line. Fang 4, at 6.3 along it,
    // comes to x 14.26 over the gap and stays at about 2.56.
    EXPECT_NEAR(hz.pos.y, floor > world::LevelData::NO_FLOOR ? floor : line.y, 1e-4);
    // The last fang has t = 0.7 + 0.56 = 1.26.
    EXPECT_NEAR(hz.params.t, 0.7 + 0.08 * k, 1e-12);
  }
  EXPECT_EQ(sp.spawned_hazards[7].pos.y, 4.0f);
}

TEST_F(Casters, HexcallerCallsWisplingsBackUpToThree) {
  Mob& m = make_in("hexcaller", HOME);
  target_hero(HOME, 6.0);
  m.special2_cd = 0;
  m.special_cd = 99;
  m.process(1.0 / 60);
  ASSERT_EQ(sp.spawned_mobs.size(), 3u);
  for (const auto& s : sp.spawned_mobs) {
    EXPECT_EQ(s.kind, "wispling");
    EXPECT_FALSE(s.opts.rise);
    EXPECT_NEAR(s.p.y, HOME.y + 1.0f, 1e-5);
  }
  EXPECT_EQ(actions("summon"), 1);
  sp.mob(m.summons[1])->dead = true;
  // Idle and ready again, so the next frame weighs a new call. With one of three dead it calls
  // one, not another three.
  m.state = Mob::S_IDLE;
  m.special2_cd = 0;
  m.process(1.0 / 60);
  EXPECT_EQ(sp.spawned_mobs.size(), 4u);
  m.state = Mob::S_IDLE;
  m.special2_cd = 0;
  m.process(1.0 / 60);
  EXPECT_EQ(sp.spawned_mobs.size(), 4u);  // three stand: the frame goes on
  // A call that finds all three standing still restarts its cooldown.
  EXPECT_DOUBLE_EQ(m.special2_cd, 14.0);
}

TEST_F(Casters, ALoneEnchanterKeepsItsDistanceHoldsItsWindupAndNeverBuffs) {
  Mob& m = make_in("enchanter", {4.5f, 0, 5.5f});
  entities::Hero& h = target_hero({4.5f, 0, 5.5f}, 2.0);
  int held = 0;
  for (int i = 0; i < 600; ++i) {
    m.process(1.0 / 60);
    // Tested before held is updated, so the check begins on the frame after the first windup and
    // covers every later one.
    if (held > 0) {
      EXPECT_EQ(m.state, Mob::S_WINDUP) << "once wound up it holds: it has no attack to end it";
    }
    held += m.state == Mob::S_WINDUP;
  }
  EXPECT_GT(held, 0);
  EXPECT_EQ(actions("cast"), 1) << "the windup is announced once";
  EXPECT_GE(m.flat_dist(h.position()), 0.6 * m.d->keep);
  // Set-up gives this cooldown 2 to 5 s, so ten seconds run it out, and finding nobody to buff
  // must not spend it.
  EXPECT_LE(m.special_cd, 0.0);  // still ready
  EXPECT_TRUE(sp.broadcasts.empty()) << "nobody was buffed";

  // a fellow creature comes within 9: it is buffed at once, which ends the windup
  Mob& z = make_in("zombie", m.position() + glm::vec3(0, 0, 2.0f));
  m.process(1.0 / 60);
  EXPECT_EQ(actions("cast"), 2);
  EXPECT_TRUE(z.has_status("buff"));
  // The zombie itself is not stepped, so its buff still has the full duration.
  EXPECT_EQ(z.find_status("buff")->left, 8.0);
  ASSERT_EQ(sp.broadcasts.size(), 1u);
  EXPECT_EQ(sp.broadcasts[0].kind, "beam");
  EXPECT_EQ(*sp.broadcasts[0].data.to, z.position() + glm::vec3(0, 1.0f, 0));
  EXPECT_DOUBLE_EQ(m.special_cd, m.d->cd);
  EXPECT_EQ(m.state, Mob::S_CAST);
}

TEST_F(Casters, EnchanterBuffsTheTwoNearestOfItsOwnTeam) {
  // a charmed enchanter is on the heroes' side: it buffs their allies, not its old fellows
  Mob& m = make_in("enchanter", HOME);
  m.team = Mob::TEAM_ALLY;
  m.charm_t = 20;
  // The zombie is the nearest of all at 1.0 and would be picked first if teams were ignored. Among
  // the allies the distances are 2, 3 and 4, so the near wolf and the golem win.
  Mob& foe = make_in("zombie", HOME + glm::vec3(1.0f, 0, 0));
  Mob& wolf_far = make_in("wolf", HOME + glm::vec3(0, 0, 4.0f));
  Mob& wolf_near = make_in("wolf", HOME + glm::vec3(0, 0, -2.0f));
  Mob& golem = make_in("iron_golem", HOME + glm::vec3(3.0f, 0, 0));
  Mob& wolf_out = make_in("wolf", HOME + glm::vec3(5.0f, 0, 7.5f));  // 9.01 away
  sp.target = &foe;
  m.special_cd = 0;
  m.process(1.0 / 60);
  EXPECT_FALSE(foe.has_status("buff"));
  EXPECT_TRUE(wolf_near.has_status("buff"));
  EXPECT_TRUE(golem.has_status("buff"));
  EXPECT_FALSE(wolf_far.has_status("buff"));
  EXPECT_FALSE(wolf_out.has_status("buff"));
  // One beam is sent for each creature buffed.
  EXPECT_EQ(sp.broadcasts.size(), 2u);
}

}  // namespace
