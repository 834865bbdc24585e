// Boss patterns as tables: in, the hero's distance, the boss's health and which cooldowns are
// ready; out, what the boss asks of the session in that frame (announced actions, telegraphs,
// hazards with their params, projectiles, summons, throws, teleports), its state and the
// cooldowns it set. Then the pieces a table cannot show: the fans, the boom band, the strikes
// that end a cast, the one roar and the summon cap over long fights.
#include <cmath>
#include <limits>
#include <numbers>

#include "behaviour_fixture.h"
#include "core/data/creatures.h"
#include "entities/boss/boss_ai.h"

namespace {

using entities::BossAI;
using entities::Mob;
using mob_test::BehaviourFixture;

// Marks a table value the row does not check. NaN compares unequal to everything, itself included,
// so every use tests it with std::isnan and not with ==.
constexpr double NA = std::numeric_limits<double>::quiet_NaN();
// LATER is far longer than the single frame a table row runs, so an attack given it cannot come
// due there. Rows use it to keep an earlier choice from hiding the one under test.
constexpr double READY = 0.0, LATER = 99.0;
// Heroes are placed relative to this point, mostly along +x, so a row's distance is simply an
// offset in x.
constexpr glm::vec3 B{2.0f, 0.0f, 5.5f};

// One row of a boss table. The rows fill it by position, so a field added or moved here shifts the
// meaning of every value after it in all the tables.
struct BossCase {
  const char* what;
  const char* kind;
  double dist, hpf;
  double s1, s2, atk;  // cooldowns going in
  std::vector<std::string> actions;
  int telegraphs;
  std::vector<std::string> hazards;
  // The damage is a factor of the boss's own dmg, so 0.8 expects 0.8 * m.dmg and the row survives
  // a change of the creature's base damage.
  double hz_r, hz_t, hz_dmgf;  // params of the first hazard (NA: not checked)
  std::string proj;
  int projs;
  std::vector<std::string> summons;
  int throws, teleports;
  int state;
  // The expected values are the full cooldowns, with nothing taken off for the frame that set
  // them: a slam row expects exactly 6.5.
  double s1_out, s2_out, atk_out;  // NA: not set this frame
  double speed;                    // walking speed as a factor of spd (NA: not checked)
};

// Tests build a scene with boss_at, adjust state or cooldowns by hand, step the boss with process
// and then read what the session recorded.
class Bosses : public BehaviourFixture {
 protected:
  // Starts a fresh scene with one boss and one targeted hero, at a given share of the boss's
  // health. The fixture keeps owning the mobs and heroes of earlier cases, so references to them
  // stay valid and mob ids keep rising within a test.
  Mob& boss_at(const std::string& kind, double dist, double hpf) {
    // This has to come first: it empties the session's lists of mobs and heroes and its target,
    // which the lines below fill again.
    sp.reset_scene();
    Mob& m = make_in(kind, B);
    // A yaw of 0 looks along +z and grows toward +x. The strike test relies on this heading when
    // it expects rings ahead of the boss at a larger x.
    m.yaw = std::numbers::pi / 2;  // facing +x, toward the hero
    m.hp = hpf * m.max_hp;
    target_hero(B, dist);
    return m;
  }
  // Runs a row for exactly one frame and compares everything the boss asked for. Lists are
  // compared whole and in order, so an extra action or summon fails just as a missing one does.
  void check(const BossCase& c) {
    SCOPED_TRACE(std::string(c.kind) + ": " + c.what);
    Mob& m = boss_at(c.kind, c.dist, c.hpf);
    m.special_cd = c.s1;
    m.special2_cd = c.s2;
    m.atk_cd = c.atk;
    // One step means one decision. A second frame could add further actions to the records and
    // blur which cooldown caused what.
    m.process(1.0 / 60);
    std::vector<std::string> acts;
    // Order counts here: an enraged row expects the roar ahead of the attack, as in {"roar",
    // "cast"}.
    for (const auto& a : sp.mob_actions) acts.push_back(a.action);
    EXPECT_EQ(acts, c.actions);
    int tele = 0;
    for (const auto& b : sp.broadcasts) tele += b.kind == "telegraph";
    EXPECT_EQ(tele, c.telegraphs);
    std::vector<std::string> hz;
    for (const auto& h : sp.spawned_hazards) hz.push_back(h.type);
    EXPECT_EQ(hz, c.hazards);
    if (!sp.spawned_hazards.empty()) {
      // Just the first hazard's params are compared. The others are covered by the type list and
      // its length, such as six mines.
      const auto& p = sp.spawned_hazards[0].params;
      if (!std::isnan(c.hz_r)) { EXPECT_DOUBLE_EQ(p.r, c.hz_r); }
      if (!std::isnan(c.hz_t)) { EXPECT_DOUBLE_EQ(p.t, c.hz_t); }
      if (!std::isnan(c.hz_dmgf)) { EXPECT_DOUBLE_EQ(*p.dmg, c.hz_dmgf * m.dmg); }
    }
    EXPECT_EQ(int(sp.proj_dirs.size()), c.projs);
    // With no projectiles this loop has nothing to compare, which is why rows without any leave
    // the kind empty.
    for (const auto& p : sp.proj_dirs) EXPECT_EQ(p.kind, c.proj);
    std::vector<std::string> kinds;
    // The boss itself is absent from this list, because make_in sets it up directly without going
    // through spawn_mob.
    for (const auto& s : sp.spawned_mobs) kinds.push_back(s.kind);
    EXPECT_EQ(kinds, c.summons);
    EXPECT_EQ(int(sp.mob_throws.size()), c.throws);
    EXPECT_EQ(int(sp.mob_teleports.size()), c.teleports);
    EXPECT_EQ(m.state, c.state);
    if (!std::isnan(c.s1_out)) { EXPECT_DOUBLE_EQ(m.special_cd, c.s1_out); }
    if (!std::isnan(c.s2_out)) { EXPECT_DOUBLE_EQ(m.special2_cd, c.s2_out); }
    // The tolerance leaves room for rounding where the expected value is a product such as 0.75 *
    // cd.
    if (!std::isnan(c.atk_out)) { EXPECT_NEAR(m.atk_cd, c.atk_out, 1e-12); }
    if (!std::isnan(c.speed)) { EXPECT_NEAR(m.cur_speed, c.speed * m.spd, 1e-3); }
    // Enraged means strictly below half health. A row at exactly 0.5 would expect phase 0.
    EXPECT_EQ(m.phase, c.hpf < 0.5 ? 1 : 0);
  }
};

using V = std::vector<std::string>;
const V NONE{};

// The slam and mine rows leave all three cooldowns ready, so they also pin the priority: the slam
// wins at 5.0, while at 6.0 the mines are chosen. Rage shortens the cooldowns from 6.5 to 4.5 and
// from 11 to 8, and raises the mines from six to nine.
TEST_F(Bosses, EmberiteGolem) {
  // Read from the creature data, so retuning the attack cooldown there does not break the rows.
  // They check just the factor, for example 0.75 when enraged.
  const double cd = core::data::mob("emberite_golem").cd;
  for (const BossCase& c : std::vector<BossCase>{
           {"slam when close", "emberite_golem", 5.0, 1.0, READY, READY, READY, {"cast"}, 1, NONE, NA, NA, NA, "", 0,
            NONE, 0, 0, Mob::S_CAST, 6.5, NA, NA, NA},
           {"slam enraged", "emberite_golem", 5.0, 0.4, READY, READY, READY, {"roar", "cast"}, 1, NONE, NA, NA, NA, "",
            0, NONE, 0, 0, Mob::S_CAST, 4.5, NA, NA, NA},
           {"no slam from 6: mines", "emberite_golem", 6.0, 1.0, READY, READY, READY, {"cast"}, 0, V(6, "mine"), 1.7,
            3.0, 0.8, "", 0, NONE, 0, 0, Mob::S_IDLE, NA, 11.0, NA, NA},
           {"mines enraged", "emberite_golem", 6.5, 0.3, READY, READY, READY, {"roar", "cast"}, 0, V(9, "mine"), 1.7,
            3.0, 0.8, "", 0, NONE, 0, 0, Mob::S_IDLE, NA, 8.0, NA, NA},
           {"melee", "emberite_golem", 3.4, 1.0, LATER, LATER, READY, {"windup"}, 0, NONE, NA, NA, NA, "", 0, NONE, 0,
            0, Mob::S_WINDUP, NA, NA, cd, NA},
           {"melee enraged", "emberite_golem", 3.4, 0.2, LATER, LATER, READY, {"roar", "windup"}, 0, NONE, NA, NA, NA,
            "", 0, NONE, 0, 0, Mob::S_WINDUP, NA, NA, 0.75 * cd, NA},
           {"walks", "emberite_golem", 8.0, 1.0, LATER, LATER, READY, NONE, 0, NONE, NA, NA, NA, "", 0, NONE, 0, 0,
            Mob::S_MOVE, NA, NA, NA, 1.0},
           {"walks faster enraged", "emberite_golem", 8.0, 0.4, LATER, LATER, READY, {"roar"}, 0, NONE, NA, NA, NA, "",
            0, NONE, 0, 0, Mob::S_MOVE, NA, NA, NA, 1.25},
       })
    check(c);
}

// Rage shortens the fire ring's cooldown from 6 to 4 but leaves the slimes' at 11, adding a third
// slime instead. A thrown potion announces no action, so it shows up in the throw count alone.
TEST_F(Bosses, Blightpot) {
  const double cd = core::data::mob("blightpot").cd;
  for (const BossCase& c : std::vector<BossCase>{
           {"fire ring", "blightpot", 5.0, 1.0, READY, READY, READY, {"cast"}, 0, {"fire_ring"}, 13.0, 1.0, 1.0, "", 0,
            NONE, 0, 0, Mob::S_CAST, 6.0, NA, NA, NA},
           {"fire ring enraged", "blightpot", 5.0, 0.4, READY, READY, READY, {"roar", "cast"}, 0, {"fire_ring"}, 13.0,
            1.0, 1.0, "", 0, NONE, 0, 0, Mob::S_CAST, 4.0, NA, NA, NA},
           {"slimes", "blightpot", 5.0, 1.0, LATER, READY, READY, {"summon"}, 0, NONE, NA, NA, NA, "", 0,
            {"slime", "slime"}, 0, 0, Mob::S_CAST, NA, 11.0, NA, NA},
           {"slimes enraged", "blightpot", 5.0, 0.4, LATER, READY, READY, {"roar", "summon"}, 0, NONE, NA, NA, NA, "",
            0, {"slime", "slime", "slime"}, 0, 0, Mob::S_CAST, NA, 11.0, NA, NA},
           {"potions", "blightpot", 9.0, 1.0, LATER, LATER, READY, NONE, 0, NONE, NA, NA, NA, "", 0, NONE, 1, 0,
            Mob::S_CAST, NA, NA, cd, NA},
       })
    check(c);
}

// A blink uses up the frame, but raising the dead does not: with both ready, the summon and the
// orbs come in the same frame. The enraged summon row sets the attack to LATER to see the summon
// alone. Backing off moves at full speed while the state stays S_IDLE, so speed is what tells it
// from holding.
TEST_F(Bosses, Tomblord) {
  const double cd = core::data::mob("tomblord_one").cd;
  for (const BossCase& c : std::vector<BossCase>{
           {"blink", "tomblord_one", 8.0, 1.0, READY, READY, READY, NONE, 0, NONE, NA, NA, NA, "", 0, NONE, 0, 1,
            Mob::S_IDLE, 6.5, NA, NA, NA},
           {"raise the dead, then orbs", "tomblord_one", 8.0, 1.0, LATER, READY, READY, {"summon", "cast"}, 0, NONE, NA,
            NA, NA, "soul_orb", 3, {"skeleton", "dunewight", "skeleton"}, 0, 0, Mob::S_CAST, NA, 12.0, cd, NA},
           {"raise enraged", "tomblord_one", 8.0, 0.4, LATER, READY, LATER, {"roar", "summon"}, 0, NONE, NA, NA, NA, "",
            0, {"skeleton", "dunewight", "skeleton", "dunewight"}, 0, 0, Mob::S_CAST, NA, 12.0, NA, NA},
           {"orbs", "tomblord_one", 8.0, 1.0, LATER, LATER, READY, {"cast"}, 0, NONE, NA, NA, NA, "soul_orb", 3, NONE, 0,
            0, Mob::S_CAST, NA, NA, cd, NA},
           {"orbs enraged", "tomblord_one", 8.0, 0.4, LATER, LATER, READY, {"roar", "cast"}, 0, NONE, NA, NA, NA,
            "soul_orb", 5, NONE, 0, 0, Mob::S_CAST, NA, NA, cd, NA},
           {"too close: backs off", "tomblord_one", 4.0, 1.0, LATER, LATER, LATER, NONE, 0, NONE, NA, NA, NA, "", 0,
            NONE, 0, 0, Mob::S_IDLE, NA, NA, NA, 1.0},
           {"between 6 and 11: holds", "tomblord_one", 8.0, 1.0, LATER, LATER, LATER, NONE, 0, NONE, NA, NA, NA, "", 0,
            NONE, 0, 0, Mob::S_IDLE, NA, NA, NA, 0.0},
       })
    check(c);
}

// The blink needs the hero nearer than 4: it fires at 3.0 but not at 4.0, where the summon and the
// bolts share a frame. Rage adds a fourth axeguard and cuts that cooldown from 13 to 10, while the
// bolts stay at three and come at 0.8 of the usual cooldown.
TEST_F(Bosses, ArchGrimkin) {
  const double cd = core::data::mob("arch_grimkin").cd;
  for (const BossCase& c : std::vector<BossCase>{
           {"blink away", "arch_grimkin", 3.0, 1.0, READY, READY, READY, NONE, 0, NONE, NA, NA, NA, "", 0, NONE, 0, 1,
            Mob::S_IDLE, 3.2, NA, NA, NA},
           {"no blink from 4: summon and bolts", "arch_grimkin", 4.0, 1.0, READY, READY, READY, {"summon", "cast"}, 0,
            NONE, NA, NA, NA, "magic_bolt", 3, V(3, "axeguard"), 0, 0, Mob::S_CAST, NA, 13.0, cd, NA},
           {"summon enraged", "arch_grimkin", 6.0, 0.4, LATER, READY, LATER, {"roar", "summon"}, 0, NONE, NA, NA, NA, "",
            0, V(4, "axeguard"), 0, 0, Mob::S_CAST, NA, 10.0, NA, NA},
           {"bolts enraged", "arch_grimkin", 6.0, 0.4, LATER, LATER, READY, {"roar", "cast"}, 0, NONE, NA, NA, NA,
            "magic_bolt", 3, NONE, 0, 0, Mob::S_CAST, NA, NA, 0.8 * cd, NA},
           {"walks from beyond 10", "arch_grimkin", 10.5, 1.0, LATER, LATER, LATER, NONE, 0, NONE, NA, NA, NA, "", 0,
            NONE, 0, 0, Mob::S_MOVE, NA, NA, NA, 1.0},
       })
    check(c);
}

// The beams are themselves announced with "roar", so the enraged row expects two: one for crossing
// half health and one for the attack. Unlike the other bosses' summons, calling wisplings leaves
// the boss in S_IDLE.
TEST_F(Bosses, HeartOfGloam) {
  const double cd = core::data::mob("heart_of_gloam").cd;
  for (const BossCase& c : std::vector<BossCase>{
           {"beams", "heart_of_gloam", 3.0, 1.0, READY, LATER, LATER, {"roar"}, 0, {"rot_beam"}, 11.0, 1.0, 0.6, "", 0,
            NONE, 0, 0, Mob::S_CAST, 10.0, NA, NA, NA},
           {"beams enraged", "heart_of_gloam", 3.0, 0.4, READY, LATER, LATER, {"roar", "roar"}, 0, {"rot_beam"}, 11.0,
            1.0, 0.6, "", 0, NONE, 0, 0, Mob::S_CAST, 7.5, NA, NA, NA},
           {"wisplings", "heart_of_gloam", 3.0, 1.0, LATER, READY, LATER, {"summon"}, 0, NONE, NA, NA, NA, "", 0,
            V(3, "wispling"), 0, 0, Mob::S_IDLE, NA, 14.0, NA, NA},
           {"void strikes", "heart_of_gloam", 3.0, 1.0, LATER, LATER, READY, {"cast"}, 0, V(2, "void_slug"), 1.7, 1.4,
            1.0, "", 0, NONE, 0, 0, Mob::S_CAST, NA, NA, cd, NA},
           {"void strikes enraged", "heart_of_gloam", 3.0, 0.4, LATER, LATER, READY, {"roar", "cast"}, 0,
            V(3, "void_slug"), 1.7, 1.4, 1.0, "", 0, NONE, 0, 0, Mob::S_CAST, NA, NA, cd, NA},
           {"walks from beyond 4", "heart_of_gloam", 6.0, 1.0, LATER, LATER, LATER, NONE, 0, NONE, NA, NA, NA, "", 0,
            NONE, 0, 0, Mob::S_MOVE, NA, NA, NA, 1.0},
       })
    check(c);
}

// The boom's range limit is held from both sides, at 13.9 and 14.0. In the second row the slam is
// set to LATER, so walking is the expected result even though the boom is ready.
TEST_F(Bosses, Hollowguard) {
  const double cd = core::data::mob("hollowguard").cd;
  for (const BossCase& c : std::vector<BossCase>{
           {"boom", "hollowguard", 10.0, 1.0, READY, READY, READY, {"boom"}, 8, NONE, NA, NA, NA, "", 0, NONE, 0, 0,
            Mob::S_CAST, 7.0, NA, NA, NA},
           {"boom enraged", "hollowguard", 13.9, 0.4, READY, READY, READY, {"roar", "boom"}, 8, NONE, NA, NA, NA, "", 0,
            NONE, 0, 0, Mob::S_CAST, 5.0, NA, NA, NA},
           {"no boom from 14", "hollowguard", 14.0, 1.0, READY, LATER, READY, NONE, 0, NONE, NA, NA, NA, "", 0, NONE, 0,
            0, Mob::S_MOVE, NA, NA, NA, 1.0},
           {"slam", "hollowguard", 4.9, 1.0, LATER, READY, READY, {"slam"}, 1, NONE, NA, NA, NA, "", 0, NONE, 0, 0,
            Mob::S_CAST, NA, 9.0, NA, NA},
           {"slam enraged", "hollowguard", 4.0, 0.4, LATER, READY, READY, {"roar", "slam"}, 1, NONE, NA, NA, NA, "", 0,
            NONE, 0, 0, Mob::S_CAST, NA, 6.5, NA, NA},
           {"melee", "hollowguard", 3.7, 1.0, LATER, LATER, READY, {"windup"}, 0, NONE, NA, NA, NA, "", 0, NONE, 0, 0,
            Mob::S_WINDUP, NA, NA, cd, NA},
           {"melee enraged", "hollowguard", 3.7, 0.4, LATER, LATER, READY, {"roar", "windup"}, 0, NONE, NA, NA, NA, "",
            0, NONE, 0, 0, Mob::S_WINDUP, NA, NA, 0.75 * cd, NA},
           {"walks faster enraged", "hollowguard", 6.0, 0.4, LATER, LATER, READY, {"roar"}, 0, NONE, NA, NA, NA, "", 0,
            NONE, 0, 0, Mob::S_MOVE, NA, NA, NA, 1.3},
       })
    check(c);
}

// Checks that the boom stores its direction when the cast starts and marks the line with
// telegraphs running from the boss toward the hero.
TEST_F(Bosses, HollowguardBoomLineFollowsItsTarget) {
  Mob& m = boss_at("hollowguard", 10.0, 1.0);
  m.special_cd = READY;
  m.process(1.0 / 60);
  EXPECT_EQ(m.wcast, "boom");
  EXPECT_NEAR(m.wdir.x, 1.0f, 1e-6);
  // Counts from 1 because the first circle lies one step of 2 from the boss, not under it. The
  // eighth is then at 16, where the beam ends.
  int k = 1;
  for (const auto& b : sp.broadcasts) {
    if (b.kind != "telegraph") continue;
    EXPECT_NEAR(b.pos.x, B.x + 2.0f * float(k), 1e-4);
    EXPECT_EQ(*b.data.r, 1.3);
    EXPECT_EQ(*b.data.t, 1.4);
    ++k;
  }
  // One more than the number of telegraphs, so 9 means eight were sent.
  EXPECT_EQ(k, 9);
}

TEST_F(Bosses, FansAreCentredOnTheTarget) {
  struct Case { const char* kind; double hpf; std::vector<double> angles; float height; double speed; };
  for (const Case& c : std::vector<Case>{{"tomblord_one", 1.0, {-0.28, 0, 0.28}, 1.6f, 7.0},
                                          {"tomblord_one", 0.4, {-0.56, -0.28, 0, 0.28, 0.56}, 1.6f, 7.0},
                                          {"arch_grimkin", 1.0, {-0.3, 0, 0.3}, 1.8f, 11.0}}) {
    SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.hpf));
    Mob& m = boss_at(c.kind, 8.0, c.hpf);
    // the target off the x axis: the fan turns with it
    sp.target->set_position(B + glm::vec3(6.0f, 0, 5.0f) * 0.9f);
    // With both specials put off, neither a blink nor a summon can interfere, and the frame holds
    // the fan alone.
    m.special_cd = m.special2_cd = LATER;
    m.atk_cd = READY;
    m.process(1.0 / 60);
    // An assertion that stops the test, since the loop at the end indexes c.angles by the number
    // of shots.
    ASSERT_EQ(sp.proj_dirs.size(), c.angles.size());
    // The factor 0.9 in the hero's offset changes the distance, about 7.03, but not the angle, so
    // the heading is atan2(6, 5), about 0.876. That distance keeps both bosses out of their blink
    // range.
    const double base = std::atan2(6.0, 5.0);
    std::vector<double> got;
    for (const auto& p : sp.proj_dirs) {
      // Taking x before z gives the same angle convention as yaw. The widest shot lies near 1.44,
      // well below pi, so the differences need no wrapping.
      got.push_back(std::atan2(double(p.dir.x), double(p.dir.z)) - base);
      EXPECT_NEAR(glm::length(p.dir), 1.0f, 1e-5);
      EXPECT_EQ(p.dir.y, 0.0f);
      EXPECT_EQ(p.start, m.position() + glm::vec3(0, c.height, 0));
      EXPECT_EQ(p.speed, c.speed);
      EXPECT_EQ(p.dmg, m.dmg);
    }
    // The order in which the shots leave is not part of the rule, so they are sorted to match the
    // ascending table.
    std::sort(got.begin(), got.end());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.angles[i], 1e-5);
  }
}

TEST_F(Bosses, HollowguardBoomHitsEveryoneInItsBandAtAnyRange) {
  // Offsets from the boss: along is +x, the boom's direction, and across is +z. Pairs of spots sit
  // just inside and just outside each edge, such as 15.9 and 16.1.
  struct Spot { float along, across; bool hit; };
  const std::vector<Spot> spots{{-0.4f, 0, true},          {-0.6f, 0, false},         {15.9f, 0.5f, true},
                                {16.1f, 0, false},         {8.0f, 1.3f + 0.32f - 0.05f, true},
                                {8.0f, -(1.3f + 0.32f + 0.05f), false}};
  Mob& m = boss_at("hollowguard", 30.0, 1.0);
  // Removes the hero that boss_at placed from the session, so that only the heroes of the table
  // can be hit. The fixture still owns it.
  sp.heroes.clear();
  sp.living.clear();
  // Kept in the same order as spots, so one index serves both. The pointers survive later
  // additions because the fixture holds each hero through a unique_ptr.
  std::vector<entities::Hero*> hs;
  for (std::size_t i = 0; i < spots.size(); ++i)
    hs.push_back(&hero_at(10 + int(i), B + glm::vec3(spots[i].along, 0, spots[i].across)));
  sp.target = hs[0];
  // The body allowance here is 0.45 instead of a hero's 0.32, so the edge lies at 1.75: this wolf
  // stands at 1.70 and is hit, the next at 1.80 and is missed.
  Mob& wolf_in = make_in("wolf", B + glm::vec3(8.0f, 0, 1.3f + 0.45f - 0.05f));
  Mob& wolf_out = make_in("wolf", B + glm::vec3(8.0f, 0, 1.3f + 0.45f + 0.05f));
  // Stands in the middle of the band and must still take no damage, so position alone does not
  // decide which creatures are hit.
  Mob& foe_in = make_in("zombie", B + glm::vec3(4.0f, 0, 0));
  // State, cast name, direction and timer together describe a boom in progress. The direction must
  // be given by hand because the frame that would have stored it is skipped.
  m.state = Mob::S_CAST;
  m.wcast = "boom";
  m.wdir = {1.0f, 0.0f, 0.0f};
  // The 0.02 step below takes the timer to 1.41, just past the 1.4 seconds shown by the
  // telegraphs, so the strike lands in that one call.
  m.st_t = 1.39;
  m.think_t = 5;
  m.process(0.02);
  EXPECT_EQ(m.state, Mob::S_ATTACK);
  std::vector<bool> hit(spots.size(), false);
  for (const auto& d : sp.hero_damage) {
    for (std::size_t i = 0; i < hs.size(); ++i)
      if (d.hero == hs[i]) hit[i] = true;
    EXPECT_DOUBLE_EQ(d.dmg, 1.3 * m.dmg);
    EXPECT_EQ(d.info.kb, 3.2);
    EXPECT_EQ(d.src, m.position());
  }
  for (std::size_t i = 0; i < spots.size(); ++i) EXPECT_EQ(hit[i], spots[i].hit) << "spot " << i;
  // Exactly one entry rules out both the wolf beyond the edge and the zombie inside the band, and
  // makes the index 0 below valid.
  ASSERT_EQ(sp.mob_damage.size(), 1u);
  EXPECT_EQ(sp.mob_damage[0].mob, &wolf_in);
  EXPECT_DOUBLE_EQ(sp.mob_damage[0].dmg, 1.3 * m.dmg);
  EXPECT_EQ(sp.mob_damage[0].info.peer, 0);
  EXPECT_EQ(sp.mob_damage[0].info.kb, 2.0);
  EXPECT_EQ(*sp.mob_damage[0].info.from, m.position());
  (void)wolf_out;
  (void)foe_in;
  // The order matters to the next check as well, which takes the first broadcast to be the beam.
  V fx;
  for (const auto& b : sp.broadcasts) fx.push_back(b.kind);
  EXPECT_EQ(fx, (V{"beam", "soul_burst"}));
  // The beam's far end matches the last telegraph, 8 steps of 2, and the hit limit along the line.
  // It is drawn 1.4 above the ground.
  EXPECT_EQ(*sp.broadcasts[0].data.to, m.position() + glm::vec3(16.0f, 1.4f, 0));
}

TEST_F(Bosses, StrikesThatEndASwingOrASlam) {
  // A swing is expected in mob_hits and a slam in area_heroes. NA in area_r means no area strike
  // may happen at all, not merely that its radius goes unchecked.
  struct Case {
    const char* kind; int state; const char* wcast; double hero_at;
    int hits; double hit_kb; double area_r, area_f, area_kb; V fx; double ring_r; float ring_ahead;
  };
  // A swing reaches the boss's range plus the hero's radius of 0.32 plus 1.0 of slack. The rows
  // stand 0.05 to either side of that, and the miss still expects its ring effect.
  const double g = core::data::mob("emberite_golem").range + 0.32 + 1.0;
  const double h = core::data::mob("hollowguard").range + 0.32 + 1.0;
  for (const Case& c : std::vector<Case>{
           {"emberite_golem", Mob::S_WINDUP, "", g - 0.05, 1, 2.6, NA, NA, NA, {"ring"}, 2.5, 2.0f},
           {"emberite_golem", Mob::S_WINDUP, "", g + 0.05, 0, NA, NA, NA, NA, {"ring"}, 2.5, 2.0f},
           {"hollowguard", Mob::S_WINDUP, "", h - 0.05, 1, 2.8, NA, NA, NA, {"ring"}, 2.6, 2.2f},
           {"emberite_golem", Mob::S_CAST, "", 3.0, 0, NA, 4.8, 1.2, 2.0, {"explode"}, NA, 0},
           {"hollowguard", Mob::S_CAST, "slam", 3.0, 0, NA, 5.5, 1.1, 2.4, {"explode", "ring"}, 6.0, 0.0f},
           {"hollowguard", Mob::S_CAST, "", 3.0, 0, NA, 5.5, 1.1, 2.4, {"explode", "ring"}, 6.0, 0.0f},
       }) {
    SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.state) + " " + std::to_string(c.hero_at));
    Mob& m = boss_at(c.kind, c.hero_at, 1.0);
    // Enters the swing or slam directly, so one frame plays the strike without the decision before
    // it. For hollowguard an empty cast name must end like "slam".
    m.state = c.state;
    m.wcast = c.wcast;
    m.st_t = 1.4;  // past every windup and cast length
    m.process(1.0 / 60);
    EXPECT_EQ(m.state, Mob::S_ATTACK);
    ASSERT_EQ(int(sp.mob_hits.size()), c.hits);
    if (c.hits) { EXPECT_EQ(sp.mob_hits[0].info.kb, c.hit_kb); }
    ASSERT_EQ(sp.area_heroes.size(), std::isnan(c.area_r) ? 0u : 1u);
    if (!std::isnan(c.area_r)) {
      EXPECT_EQ(sp.area_heroes[0].r, c.area_r);
      EXPECT_DOUBLE_EQ(sp.area_heroes[0].dmg, c.area_f * m.dmg);
      EXPECT_EQ(sp.area_heroes[0].info.kb, c.area_kb);
      EXPECT_EQ(sp.area_heroes[0].source, &m);
    }
    V fx;
    for (const auto& b : sp.broadcasts) fx.push_back(b.kind);
    EXPECT_EQ(fx, c.fx);
    for (const auto& b : sp.broadcasts) {
      if (b.kind != "ring") continue;
      // Rows whose effects hold no ring never reach this line, so their NA radius is not compared.
      EXPECT_EQ(*b.data.r, c.ring_r);
      EXPECT_NEAR(b.pos.x, B.x + c.ring_ahead, 1e-4);
    }
  }
}

// The hero stands 30 away, out of reach of the attacks, so the health changes are what drives the
// boss here.
TEST_F(Bosses, RoarsOnceEvenWhenHealedAndHurtAgain) {
  Mob& m = boss_at("emberite_golem", 30.0, 0.6);
  m.special_cd = m.special2_cd = LATER;
  // Crosses half health downward twice, at 0.49 and again at 0.2 after healing to 0.7. The single
  // roar must come from the first crossing.
  const double frac[] = {0.6, 0.49, 0.3, 0.7, 0.2, 0.45};
  for (double f : frac) {
    m.hp = f * m.max_hp;
    m.process(1.0 / 60);
  }
  EXPECT_EQ(actions("roar"), 1);
  EXPECT_EQ(m.phase, 1);
  // healed above half the enraged values end: a normal slam cooldown
  m.hp = 0.8 * m.max_hp;
  // Brings the hero within slam reach. The boss has been walking until now, so its state is put
  // back to idle before the slam is made ready.
  sp.target->set_position(B + glm::vec3(3.0f, 0, 0));
  m.state = Mob::S_IDLE;
  m.special_cd = READY;
  m.process(1.0 / 60);
  // 6.5 and not the enraged 4.5: the cooldown follows current health, although the roar is already
  // spent.
  EXPECT_DOUBLE_EQ(m.special_cd, 6.5);
}

// Builds its scene without boss_at, because that would make the hero the target. The fire ring and
// the slimes must go on without one, while potions must not be thrown.
TEST_F(Bosses, TheCauldronActsWithNoHeroNear) {
  sp.reset_scene();
  Mob& m = make_in("blightpot", B);
  hero_at(2, B + glm::vec3(30.0f, 0, 0));  // alive, but no target
  run(m, 30.0);
  EXPECT_EQ(sp.count("find_target") > 0, true);
  // At a cooldown of 6 seconds, 30 seconds have room for about five rings. Asking for four leaves
  // slack for the start and for the time spent casting.
  EXPECT_GE(int(sp.spawned_hazards.size()), 4);
  for (const auto& hz : sp.spawned_hazards) EXPECT_EQ(hz.type, "fire_ring");
  EXPECT_GE(sp.spawned_mobs.size(), 2u);
  EXPECT_TRUE(sp.mob_throws.empty());
  EXPECT_EQ(m.position(), B);  // it never moves
}

// Follows real summoned creatures through a long fight, since a cap on the living cannot be seen
// from the request records alone.
TEST_F(Bosses, SummonsStayUnderTheCapOverALongFight) {
  for (const char* kind : {"blightpot", "tomblord_one", "arch_grimkin", "heart_of_gloam"}) {
    SCOPED_TRACE(kind);
    // reset_scene leaves this list alone, so the previous boss's creatures would otherwise still
    // be held here and shift the indices used below.
    sp.made.clear();
    Mob& m = boss_at(kind, 8.0, 0.4);  // enraged: the biggest summons
    int most = 0;
    for (int s = 0; s < 200; ++s) {
      run(m, 1.0);
      // Holds the boss below half health for the whole fight, so the larger summons stay in force.
      m.hp = 0.4 * m.max_hp;
      most = std::max(most, sp.living_made());
    }
    // Equality checks both directions: the boss does fill up to the cap, and no sample, taken once
    // a second, shows more.
    EXPECT_EQ(most, BossAI::SUMMON_CAP);
    // Nothing has died yet, so the total ever requested must equal the cap too. A larger total
    // would mean summons were asked for beyond it.
    EXPECT_EQ(int(sp.spawned_mobs.size()), BossAI::SUMMON_CAP);
    // two fall: the next summons refill only up to the cap
    sp.made[0]->dead = true;
    // Setting the flag is enough to take a creature out of the living count, so two places are now
    // free.
    sp.made[3]->dead = true;
    // Long enough for another summon: the longest summon cooldown in the tables above is 14
    // seconds. With two places free, a group of three or four has to be cut short.
    run(m, 15.0);
    EXPECT_EQ(sp.living_made(), BossAI::SUMMON_CAP);
  }
}

}  // namespace
