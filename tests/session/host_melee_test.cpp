// The host's resolution of a swing, shots and team heals, on the hub.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "entities/prop/prop.h"
#include "session/wire_records.h"
#include "support/host_combat_fixture.h"

using entities::Mob;
using test_support::CallRecord;
using test_support::HostCombat;

namespace {

// Degrees are measured from +z, the way the swing faces, towards +x: at_angle(180, 0.8) is (0, 0,
// -0.8) and at_angle(65, 2) is about (1.81, 0, 0.85).
glm::vec3 at_angle(double deg, double dist) {
  const double a = deg * std::numbers::pi / 180.0;
  return {float(std::sin(a) * dist), 0.0f, float(std::cos(a) * dist)};
}

// With radius 0.35 the swing reaches 2.9 + 0.35 = 3.25 ahead, so 3.35 misses. Facing stops
// mattering within 0.35 + 0.5 = 0.85: 0.80 behind is struck, 0.95 is not. The angle limit lies
// between 65 and 71 degrees, the height limit between 2.4 and 2.6.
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
    // Each case clears its creature away, so the next swing meets only its own target.
    host().kill_mob(*m, 0, {});
  }
}

TEST_F(HostCombat, CritTimesOneHitIs75TimesAndBurnUsesThePacketDamage) {
  Mob* m = mob_at("slime_king", glm::vec3(0, 0, 1.5f));
  ASSERT_NE(m, nullptr);
  // The tiny damage keeps the creature alive after the multipliers: 0.1 × 75 is just 7.5. The crit
  // chance of 1.0 takes luck out of the result.
  auto pk = swing(0.1);
  pk.fx = {{"crit", 1.0}, {"fire_aspect", 0.8}};
  pk.one_hit = true;
  const double before = m->hp;
  host().melee(pk);
  EXPECT_NEAR(before - m->hp, 7.5, 1e-6);
  const entities::StatusEntry* burn = m->find_status("burn");
  ASSERT_NE(burn, nullptr);
  // Burn is 0.1 × 0.8 = 0.08, taken from the packet; from the multiplied hit it would be 7.5 × 0.8
  // = 6.
  EXPECT_NEAR(burn->value, 0.1 * 0.8, 1e-9);
  EXPECT_DOUBLE_EQ(burn->left, 3.0);
}

TEST_F(HostCombat, ChainsHoldTheStruckCreatureToo) {
  Mob* a = mob_at("slime_king", glm::vec3(0, 0, 1.5f));
  Mob* b = mob_at("slime_king", glm::vec3(2.0f, 0, 1.5f));
  Mob* far = mob_at("slime_king", glm::vec3(0, 0, 8.0f));
  // The number given for chains is the seconds they hold, not their chance.
  auto pk = swing(1.0);
  pk.fx = {{"chains", 2.0}};
  // The proc is a 30 % draw: swing until it happens.
  for (int i = 0; i < 60 && !a->has_status("chain"); ++i) host().melee(pk);
  // Sixty swings without the effect have a chance of 0.7^60, about 5e-10. Stopping here also keeps
  // the next line from following a null status.
  ASSERT_TRUE(a->has_status("chain"));
  EXPECT_DOUBLE_EQ(a->find_status("chain")->left, 2.0);
  EXPECT_TRUE(b->has_status("chain"));
  EXPECT_FALSE(far->has_status("chain"));
}

// A slam that misses with its arc still deals half, 10 × 0.5 = 5, to a creature 2 behind. The
// second part shows that a swing doesn't strike creatures born from its own kill.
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
  // One point of health makes the swing of 10 certain to kill and so to split the slime, from size
  // 3 into two of size 2.
  slime->hp = 1.0;
  const auto before_ids = host().mobs.ids();
  host().melee(swing(10.0));
  std::vector<Mob*> children;
  for (int id : host().mobs.ids())
    if (Mob* m = host().mobs.get(id); m && m->kind == "slime" && m != slime) children.push_back(m);
  ASSERT_EQ(children.size(), 2u);
  // The children appear while the swing is being resolved, so full health shows that they were not
  // taken in as further targets.
  for (Mob* c : children) {
    EXPECT_EQ(c->size, 2);
    EXPECT_DOUBLE_EQ(c->hp, c->max_hp) << "a child was hit by the swing that made it";
  }
}

// In the arena 10 becomes 5. Echo first raises 10 to 18, which is then halved to 9.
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
  // Hero 2 belongs to the client, so both hits must cross the link before they can be read there.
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
  // Still the one heal from before the arena was switched on.
  EXPECT_EQ(client_heals.calls.size(), 1u);
}

// A prop made on every device by the host's add event; its id.
int add_prop(test_support::SessionHub& hub, const std::string& type, glm::vec3 pos, engine::net::StrMap data = {}) {
  session::World& h = hub.world(0);
  // The host draws the id and sends it along, so the same number finds the prop on every device.
  const int id = h.new_id();
  h.bcast("ev_add_prop", {id, type, session::wire::vec(pos), data});
  hub.step(2);
  return id;
}

// A swing from the centre of O's cell, so cell centres lie at whole distances.
entities::MeleePacket cell_swing(glm::vec3 O, double reach) {
  entities::MeleePacket pk;
  pk.peer = 1;
  // An origin at x 12.3 moves to 12.5; a wall cell 3 further on then has its centre at exactly
  // 15.5.
  pk.pos = glm::vec3(std::floor(O.x) + 0.5f, O.y, std::floor(O.z) + 0.5f);
  pk.yaw = 0;  // facing +z
  pk.reach = reach;
  pk.arc = 120;
  pk.dmg = 5;
  return pk;
}

// Breakables follow the arc plus 15 degrees and reach + 0.6, here 3.5, with a short range where
// facing is ignored. Secret walls ignore facing and take reach + 0.7 measured to the cell centre,
// even 2 above: 3 is near enough for reach 2.3, but 4 is too far for 3.1.
TEST_F(HostCombat, SwingOpensSecretWallsAndBreaksBreakablesWithinTheirOwnReach) {
  struct Case {
    const char* what;
    const char* type;
    glm::vec3 off;  // from the swing's origin: the breakable, or the wall's one cell
    double reach;
    bool opens;
  };
  const Case cases[] = {
      {"breakable 0.8 behind", "breakable", at_angle(180, 0.8), 2.9, true},
      {"breakable at 72 degrees (arc / 2 + 15 is 75)", "breakable", at_angle(72, 2.0), 2.9, true},
      {"breakable at 78 degrees", "breakable", at_angle(78, 2.0), 2.9, false},
      {"breakable just inside reach + 0.6", "breakable", at_angle(0, 3.45), 2.9, true},
      {"breakable at reach + 0.6", "breakable", at_angle(0, 3.55), 2.9, false},
      {"breakable 1.2 behind", "breakable", at_angle(180, 1.2), 2.9, false},
      {"wall cell centre at reach + 0.7, behind", "secret_wall", glm::vec3(0, 0, -3), 2.3, true},
      {"wall cell centre at reach + 0.7, 2 above", "secret_wall", glm::vec3(3, 2, 0), 2.3, true},
      {"wall cell centre at reach + 0.9", "secret_wall", glm::vec3(0, 0, 4), 3.1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    entities::MeleePacket pk = cell_swing(O, c.reach);
    const glm::vec3 at = pk.pos + c.off;
    engine::net::StrMap data;
    if (std::string(c.type) == "secret_wall") {
      // One cell [x, z]; a braced list of one list would be read by some compilers as its copy.
      engine::net::List cells;
      cells.emplace_back(engine::net::List{int(std::floor(at.x)), int(std::floor(at.z))});
      data["cells"] = std::move(cells);
    }
    const int id = add_prop(*hub, c.type, at, data);
    host().melee(pk);
    hub->step(2);
    // The client must know the prop before its state can be compared, or the lines below would
    // follow a null pointer.
    ASSERT_NE(client().prop(id), nullptr);
    EXPECT_EQ(host().prop(id)->opened, c.opens);
    EXPECT_EQ(client().prop(id)->opened, c.opens) << "every device hears it";
    host().bcast("ev_prop", {id, 1});  // out of the next case's way
    host().prop(id)->opened = true;
  }
}

TEST_F(HostCombat, CauldronWearsDownShowsEachHitAndBreaksOnce) {
  CallRecord prop_events, fx;
  prop_events.attach(client(), "ev_prop");
  fx.attach(client(), "ev_fx");
  entities::MeleePacket pk = cell_swing(O, 2.0);
  pk.dmg = 25;
  const int id = add_prop(*hub, "brew", pk.pos + glm::vec3(0, 0, 2.9f), {});  // within reach + 1.0
  const int far = add_prop(*hub, "brew", pk.pos + glm::vec3(0, 0, -3.1f), {});
  host().melee(pk);
  host().melee(pk);
  hub->step(2);
  EXPECT_DOUBLE_EQ(host().prop(id)->hp, 10);
  // Wear alone sends no prop event; the others hear of the cauldron's state only when it breaks.
  EXPECT_TRUE(prop_events.calls.empty());
  host().melee(pk);
  host().melee(pk);  // already destroyed: no further damage, no second count
  hub->step(2);
  EXPECT_TRUE(host().prop(id)->opened);
  EXPECT_DOUBLE_EQ(host().prop(id)->hp, -15);
  ASSERT_EQ(prop_events.calls.size(), 1u);
  EXPECT_EQ(prop_events.calls[0][0].as_int(), id);
  EXPECT_EQ(prop_events.calls[0][1].as_int(), 1);
  EXPECT_DOUBLE_EQ(host().prop(far)->hp, 60);
  // Four swings give three effects, since the last one met a cauldron already broken.
  ASSERT_EQ(fx.calls.size(), 3u);  // a hit shown for each swing that struck it
  for (const auto& c : fx.calls) {
    EXPECT_EQ(c[0].str(), "hit");
    EXPECT_NEAR(c[1].as_vec3().y, host().prop(id)->position().y + 0.8, 1e-5);
  }
}

TEST_F(HostCombat, ArenaCritShowsACriticalHitOnEveryDevice) {
  host().pvp = true;
  hero_at(1, glm::vec3(0));
  hero_at(2, glm::vec3(0, 0, 1.5f));
  CallRecord fx;
  fx.attach(client(), "ev_fx");
  auto pk = swing(4.0);
  pk.fx = {{"crit", 1.0}};
  host().melee(pk);
  // The second swing is the counter-check: a plain hit on a hero adds no effect event, so the
  // single one recorded comes from the crit.
  pk.fx = {};
  host().melee(pk);
  hub->step(2);
  ASSERT_EQ(fx.calls.size(), 1u);
  EXPECT_EQ(fx.calls[0][0].str(), "hit");
  EXPECT_TRUE(fx.calls[0][2]["crit"].as_bool());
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
  // The same record is passed twice on purpose: equal shots must still become two projectiles with
  // ids of their own.
  host().shoot(1, {s, s});
  ASSERT_EQ(spawns.calls.size(), 2u);
  EXPECT_NE(spawns.calls[0][0].as_int(), spawns.calls[1][0].as_int());
  EXPECT_EQ(spawns.calls[0][1].str(), "bolt");
  // Direction and speed travel as one velocity: (1, 0, 0) × 20 gives x = 20.
  EXPECT_FLOAT_EQ(float(spawns.calls[0][3].as_vec3().x), 20.0f);
  EXPECT_EQ(spawns.calls[0][4].as_int(), entities::Ent::TEAM_HERO);
  EXPECT_EQ(spawns.calls[0][5]["owner"].as_int(), 1);
  EXPECT_TRUE(spawns.calls[0][5]["hero"].as_bool());
}

}  // namespace
