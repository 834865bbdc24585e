// Fighters and shooters as scripted fights against a dummy hero on the tiny level: what each
// behaviour asks of the session (its hits, shots, explosions, teleports and announced actions).
#include <cmath>

#include "behaviour_fixture.h"
#include "core/data/creatures.h"

namespace {

using entities::Mob;
using mob_test::BehaviourFixture;

// A test sets up one exchange, steps the creature and reads the hits, shots and other requests
// recorded by sp. Several loop over a table of cases and call sp.reset_scene first, so that one
// case's records and creatures do not count in the next.
class Fighters : public BehaviourFixture {};

constexpr glm::vec3 HOME{3.5f, 0.0f, 5.5f};

TEST_F(Fighters, MeleeWindupCommitsToWhoeverIsWithinReachPlusAStep) {
  // reach = range 1.5 + hero radius 0.32; the hero steps back during the windup
  struct Case { double back_to; int hits; };
  // The zombie's reach is 1.5 + 0.32 = 1.82. A hero who steps back to 2.52 is still hit and one at
  // 2.72 is missed, which puts the extra step between 0.7 and 0.9.
  for (const Case c : {Case{1.82 + 0.7, 1}, Case{1.82 + 0.9, 0}}) {
    SCOPED_TRACE(c.back_to);
    sp.reset_scene();
    Mob& m = make_in("zombie", HOME);
    entities::Hero& h = target_hero(HOME, 1.7);
    m.process(1.0 / 60);
    ASSERT_EQ(m.state, Mob::S_WINDUP);
    EXPECT_EQ(actions("windup"), 1);
    EXPECT_DOUBLE_EQ(m.atk_cd, m.d->cd);
    // The hero starts at 1.7, inside the reach, so the windup begins; the distance that decides
    // the hit is the one at its end.
    h.set_position(HOME + glm::vec3(float(c.back_to), 0, 0));
    run(m, 0.47);
    // A miss goes through the attack state like a hit, so stepping away does not let the zombie
    // strike again sooner.
    EXPECT_EQ(m.state, Mob::S_ATTACK);
    // An assertion rather than an expectation, because the next lines index the list.
    ASSERT_EQ(int(sp.mob_hits.size()), c.hits);
    if (c.hits) {
      EXPECT_EQ(sp.mob_hits[0].target, &h);
      EXPECT_EQ(sp.mob_hits[0].dmg, m.dmg);
      EXPECT_EQ(sp.mob_hits[0].info.kb, 1.0);
    }
    EXPECT_LT(m.atk_cd, m.d->cd);  // spent either way, counting down
    EXPECT_GT(m.atk_cd, 0.5);
    run(m, 0.32);
    EXPECT_NE(m.state, Mob::S_ATTACK);  // recovered: idle, or walking after the hero
    EXPECT_NE(m.state, Mob::S_WINDUP);
    EXPECT_EQ(actions("windup"), 1);  // the cooldown holds the next one
  }
}

TEST_F(Fighters, IronGolemHitsHarderAndCaveSpiderPoisons) {
  struct Case { const char* kind; double kb; double poison; };
  for (const Case c : {Case{"iron_golem", 1.8, 0}, Case{"cave_spider", 1.0, 2.0}}) {
    SCOPED_TRACE(c.kind);
    sp.reset_scene();
    Mob& m = make_in(c.kind, HOME);
    sp.target = nullptr;
    Mob& foe = make_in("zombie", HOME + glm::vec3(1.2f, 0, 0));
    sp.target = &foe;
    // The cave spider is an enemy like the zombie, so its target is replaced by a hero. The golem
    // fights on the heroes' side and keeps the zombie.
    if (std::string(c.kind) == "cave_spider") {
      target_hero(HOME, 1.2);
    }
    run(m, m.d->windup + 0.05);
    ASSERT_EQ(sp.mob_hits.size(), 1u);
    EXPECT_EQ(sp.mob_hits[0].info.kb, c.kb);
    EXPECT_EQ(sp.mob_hits[0].info.poison, c.poison);
  }
}

TEST_F(Fighters, ChargeRunsFasterOnlyBetweenTwoAndAHalfAndSeven) {
  struct Case { const char* kind; double dist; double factor; };
  // Pairs of distances close to each edge pin the band: 2.4 and 2.6 around 2.5, 6.9 and 7.2 around
  // 7. The zombie at 5.0, well inside it, shows that the charge belongs to the kind and not to the
  // distance.
  for (const Case c : {Case{"axeguard", 2.4, 1.0}, Case{"axeguard", 2.6, 1.5}, Case{"axeguard", 6.9, 1.5},
                       Case{"axeguard", 7.2, 1.0}, Case{"zombie", 5.0, 1.0}}) {
    SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.dist));
    sp.reset_scene();
    // Starting at x 1.0 keeps even the hero at 7.2 in the room, at x 8.2, clear of the wall.
    Mob& m = make_in(c.kind, {1.0f, 0, 5.5f});
    target_hero({1.0f, 0, 5.5f}, c.dist);
    m.process(1.0 / 60);
    EXPECT_EQ(m.state, Mob::S_MOVE);
    EXPECT_NEAR(m.cur_speed, m.spd * c.factor, 1e-3);
  }
}

TEST_F(Fighters, OnlyAnEnemyShooterBacksOff) {
  // skeleton: keep 6 → backs off below 3.6, at 0.9 × speed; the llama (an ally) never does
  Mob& sk = make_in("skeleton", HOME);
  entities::Hero& h = target_hero(HOME, 3.0);
  sk.process(1.0 / 60);
  EXPECT_EQ(sk.state, Mob::S_MOVE);
  // A retreating shooter is slower than the witch, who backs off at full speed.
  EXPECT_NEAR(sk.cur_speed, 0.9 * sk.spd, 1e-3);
  EXPECT_LT(sk.position().x, HOME.x);  // away from the hero
  (void)h;

  sp.reset_scene();
  Mob& foe = make_in("zombie", HOME + glm::vec3(2.0f, 0, 0));
  Mob& llama = make_in("llama", HOME);
  sp.target = &foe;
  llama.process(1.0 / 60);
  // At 2.0 the foe is closer than the skeleton's hero was, yet the llama aims at once and does not
  // move.
  EXPECT_EQ(llama.state, Mob::S_WINDUP);
  EXPECT_EQ(llama.position().x, HOME.x);
  EXPECT_EQ(actions("aim"), 1);
  // A shooter's cooldown is the row's value times a varying factor, so it can only be checked as a
  // range. It is read in the frame that starts the aim, before any of it has run off.
  const double spread = llama.atk_cd / llama.d->cd;
  EXPECT_GE(spread, 0.85);
  EXPECT_LE(spread, 1.2);
  run(llama, llama.d->windup + 0.02);
  ASSERT_EQ(sp.mob_shots.size(), 1u);
  EXPECT_EQ(sp.mob_shots[0].kind, "spit");
  EXPECT_EQ(sp.mob_shots[0].target, &foe);
}

TEST_F(Fighters, ShooterNeedsAClearLineWhenItAimsAndWhenItLooses) {
  // behind the wall at x 10: in range but blocked → walks
  Mob& a = make_in("skeleton", {8.5f, 0, 5.5f});
  // The hero comes to x 12.5, on the far side of the wall.
  target_hero({8.5f, 0, 5.5f}, 4.0);
  a.process(1.0 / 60);
  EXPECT_EQ(a.state, Mob::S_MOVE);
  EXPECT_EQ(actions("aim"), 0);

  // the line closes during the aim: nothing is fired
  sp.reset_scene();
  Mob& b = make_in("skeleton", HOME);
  entities::Hero& h = target_hero(HOME, 5.0, 3);
  b.process(1.0 / 60);
  ASSERT_EQ(b.state, Mob::S_WINDUP);
  // Sight is lost only after the aim has begun, so this reaches the second check, the one made at
  // the moment of firing. The shooter still goes on to the attack state.
  h.set_position({12.5f, 0, 5.5f});
  run(b, b.d->windup + 0.02);
  EXPECT_EQ(b.state, Mob::S_ATTACK);
  EXPECT_EQ(sp.count("mob_shoot"), 0);

  // a clear line fires the row's projectile with the creature's damage
  sp.reset_scene();
  Mob& c = make_in("boltman", HOME);
  target_hero(HOME, 6.0, 4);
  run(c, c.d->windup + 0.05);
  ASSERT_EQ(sp.mob_shots.size(), 1u);
  EXPECT_EQ(sp.mob_shots[0].kind, "bolt");
  EXPECT_EQ(sp.mob_shots[0].dmg, c.dmg);
}

TEST_F(Fighters, BoomlingFuseBurnsOnButAStunRestartsIt) {
  Mob& m = make_in("boomling", HOME);
  entities::Hero& h = target_hero(HOME, 2.0);
  m.process(1.0 / 60);
  ASSERT_EQ(m.state, Mob::S_FUSE);
  EXPECT_EQ(actions("fuse"), 1);
  run(m, 1.0);
  // By now about one second of the fuse has burned. The stun must throw that away: if it were
  // kept, the blast would come early in the next 1.3 s.
  m.set_status("stun", 0, 0.3);
  run(m, 0.35);
  EXPECT_EQ(sp.count("mob_explode"), 0);
  EXPECT_EQ(m.state, Mob::S_FUSE);  // lit again once the stun ended
  EXPECT_EQ(actions("fuse"), 2);
  // The hero ends up about 7.07 away, far outside the blast radius of 3, and the fuse keeps
  // burning.
  h.set_position({8.5f, 0, 10.5f});  // the target runs: the fuse is not called off
  run(m, 1.3);
  // The second fuse has burned for about 1.35 s here and about 1.6 s after the next run, so the
  // blast falls between the two.
  EXPECT_EQ(sp.count("mob_explode"), 0);
  run(m, 0.25);
  ASSERT_EQ(sp.mob_explodes.size(), 1u);
  EXPECT_TRUE(m.dead);
  EXPECT_EQ(sp.mob_explodes[0].radius, 3.0);
  EXPECT_EQ(sp.mob_explodes[0].dmg, m.dmg);
}

TEST_F(Fighters, SpiderWebsOnlyHeroesBetweenThreeAndAHalfAndTen) {
  struct Case { double dist; bool web; };
  for (const Case c : {Case{3.4, false}, Case{3.6, true}, Case{9.9, true}, Case{10.1, false}}) {
    SCOPED_TRACE(c.dist);
    sp.reset_scene();
    Mob& m = make_in("spider", {0.5f, 0, 1.5f});
    // Set-up leaves 2 to 5 s on this cooldown. Clearing it makes the distance alone decide whether
    // a web is thrown in this frame.
    m.special_cd = 0;
    target_hero({0.5f, 0, 1.5f}, c.dist);
    m.process(1.0 / 60);
    ASSERT_EQ(int(sp.mob_shots.size()), c.web ? 1 : 0);
    if (c.web) {
      EXPECT_EQ(sp.mob_shots[0].kind, "web");
      EXPECT_EQ(sp.mob_shots[0].dmg, 0.0);
      // The wait for the next web varies from 6 to 9 s, so only its bounds are checked.
      EXPECT_GE(m.special_cd, 6.0);
      EXPECT_LE(m.special_cd, 9.0);
      EXPECT_EQ(m.cur_speed, 0.0);
    }
  }
  // an ally creature at web distance is only bitten at
  sp.reset_scene();
  // At 6.0 the wolf is inside the web's band and the cooldown is ready, so only its not being a
  // hero prevents the web.
  Mob& wolf = make_in("wolf", {6.5f, 0, 1.5f});
  Mob& m = make_in("spider", {0.5f, 0, 1.5f});
  m.special_cd = 0;
  sp.target = &wolf;
  run(m, 0.5);
  EXPECT_EQ(sp.count("mob_shoot"), 0);
}

TEST_F(Fighters, SlimeHitsAsAHopLandsWithDamageAndReachBySize) {
  for (int size = 1; size <= 4; ++size) {
    SCOPED_TRACE(size);
    entities::MobSpawnOptions o = standing();
    o.size = size;
    for (double off : {-0.1, 0.1}) {
      sp.reset_scene();
      Mob& m = make_in("slime", HOME, o);
      // Reach grows by 0.3 per size: range + 0.62 at size 1, range + 1.52 at size 4. The hero
      // stands 0.1 inside it or 0.1 outside.
      const double reach = m.d->range + 0.32 + 0.3 * size;
      target_hero(HOME, reach + off);
      m.state = Mob::S_HOP;
      // The slime is put at the end of its hop, and the short step of 0.005 s lands it. A full
      // frame could carry it far enough to blur the 0.1 margin.
      m.st_t = 0.45;
      m.process(0.005);
      EXPECT_EQ(m.state, Mob::S_IDLE);
      if (off < 0) {
        ASSERT_EQ(sp.mob_hits.size(), 1u);
        // The factor rises from 0.75 at size 1 to 1.5 at size 4, with size 2 dealing exactly the
        // creature's damage.
        EXPECT_DOUBLE_EQ(sp.mob_hits[0].dmg, m.dmg * (0.5 + 0.25 * size));
        EXPECT_EQ(sp.mob_hits[0].info.kb, 0.8);
        EXPECT_DOUBLE_EQ(m.atk_cd, m.d->cd);
      } else {
        EXPECT_TRUE(sp.mob_hits.empty());
      }
    }
  }
}

TEST_F(Fighters, SlimeRestsHalfASecondThenHops) {
  Mob& m = make_in("slime", HOME);
  target_hero(HOME, 5.0);
  run(m, 0.45);
  EXPECT_NE(m.state, Mob::S_HOP);
  EXPECT_EQ(m.cur_speed, 0.0);
  // Brings the total to 0.55 s, just past the half second of rest.
  run(m, 0.1);
  EXPECT_EQ(m.state, Mob::S_HOP);
  run(m, 0.2);
  EXPECT_GT(m.cur_speed, 1.7 * m.spd);
  EXPECT_TRUE(sp.mob_actions.empty());  // a slime announces nothing
}

TEST_F(Fighters, GaunterTeleportsNearAFarTargetAndFightsANearOne) {
  Mob& m = make_in("gaunter", {1.5f, 0, 5.5f});
  entities::Hero& h = target_hero({1.5f, 0, 5.5f}, 6.0);
  m.special_cd = 0;
  m.process(1.0 / 60);
  ASSERT_EQ(sp.mob_teleports.size(), 1u);
  const glm::vec3 to = sp.mob_teleports[0].pos;
  EXPECT_LE(std::hypot(to.x - h.position().x, to.z - h.position().z), 3.0 + 0.71);
  EXPECT_GE(m.special_cd, 4.0);
  EXPECT_LE(m.special_cd, 6.0);
  // The teleport takes the whole frame; no attack is started along with it.
  EXPECT_EQ(actions("windup"), 0);

  sp.reset_scene();
  Mob& n = make_in("gaunter", HOME);
  target_hero(HOME, 2.0, 3);
  // The teleport is ready here too, so the short distance is what makes the gaunter fight instead.
  n.special_cd = 0;
  n.process(1.0 / 60);
  EXPECT_TRUE(sp.mob_teleports.empty());
  EXPECT_EQ(n.state, Mob::S_WINDUP);
}

TEST_F(Fighters, WithoutATargetTheyWander) {
  for (const char* kind : {"zombie", "skeleton", "boomling", "spider", "slime", "wispling", "gaunter"}) {
    SCOPED_TRACE(kind);
    sp.reset_scene();
    Mob& m = make_in(kind, HOME);
    // Starting from a windup proves that the update itself drops the attack when the target is
    // gone; a creature already idle would show nothing.
    m.state = Mob::S_WINDUP;
    sp.target = nullptr;
    m.process(1.0 / 60);
    EXPECT_EQ(m.state, Mob::S_IDLE);
    EXPECT_EQ(m.cur_speed, 0.0);
  }
  EXPECT_TRUE(sp.mob_actions.empty());
}

}  // namespace
