// Creature set-up from the row and the options, the variants, the bar, the client view and the
// ambient sounds.
#include <cmath>
#include <limits>
#include <optional>

#include "core/data/creatures.h"
#include "mob_fixture.h"

namespace {

using entities::Mob;
using mob_test::MobFixture;

class MobSetup : public MobFixture {};

TEST_F(MobSetup, KindsAndVariantsAsOneTable) {
  struct Case {
    const char* kind;
    bool ench;
    std::optional<int> size;
    int owner;
    double hp_share;     // of the row's hp (the zombie's for an unknown kind)
    double radius;
    double mscale;
    std::optional<double> bar_h;  // nullopt: no bar
    int team;
    engine::Color bar;
  };
  const Case cases[] = {
      // an unknown kind: the zombie's numbers, its own by-kind choices (which fall to the defaults)
      {"no_such_beast", false, {}, 0, 1.0, 0.35, 1.0, 2.2, Mob::TEAM_ENEMY, Mob::BAR_ENEMY},
      {"zombie", true, {}, 0, 3.0, 0.35, 1.15, 2.2 * 1.15, Mob::TEAM_ENEMY, Mob::BAR_ENCHANTED},
      {"spider", false, {}, 0, 1.0, 0.6, 1.0, 1.6, Mob::TEAM_ENEMY, Mob::BAR_ENEMY},
      // slimes by size; enchanting changes scale and bar, never the hit points
      {"slime", false, 1, 0, 0.18, 0.4, 0.55, 1.2 * 0.55 + 0.4, Mob::TEAM_ENEMY, Mob::BAR_ENEMY},
      {"slime", false, 2, 0, 0.45, 0.7, 1.1, 1.2 * 1.1 + 0.4, Mob::TEAM_ENEMY, Mob::BAR_ENEMY},
      {"slime", false, {}, 0, 1.0, 1.0, 1.9, 1.2 * 1.9 + 0.4, Mob::TEAM_ENEMY, Mob::BAR_ENEMY},
      {"slime", true, 1, 0, 0.18, 0.4, 0.55 * 1.15, 1.2 * 0.55 * 1.15 + 0.4, Mob::TEAM_ENEMY, Mob::BAR_ENCHANTED},
      // the king: a boss, size 4 by its row, 1.9 × 1.3, no bar
      {"slime_king", false, {}, 0, 1.0, 1.4, 1.9 * 1.3, std::nullopt, Mob::TEAM_ENEMY, {}},
      {"hollowguard", false, {}, 0, 1.0, 1.1, 1.0, std::nullopt, Mob::TEAM_ENEMY, {}},
      {"gaunter", false, {}, 0, 1.0, 0.35, 1.0, 3.1, Mob::TEAM_ENEMY, Mob::BAR_ENEMY},
      // an enchanted pet shows the ally's green
      {"zombie", true, {}, 2, 3.0, 0.35, 1.15, 2.2 * 1.15, Mob::TEAM_ALLY, Mob::BAR_ALLY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + (c.ench ? " enchanted" : "") + " size " + std::to_string(c.size.value_or(0)));
    entities::MobSpawnOptions o;
    o.ench = c.ench;
    o.size = c.size;
    o.owner = c.owner;
    Mob& m = make(c.kind, {4.5f, 0, 5.5f}, o);
    EXPECT_EQ(m.kind, c.kind);
    EXPECT_NEAR(m.max_hp, core::data::mob(c.kind).hp * c.hp_share, 1e-9);
    EXPECT_EQ(m.hp, m.max_hp);
    EXPECT_NEAR(m.radius, c.radius, 1e-9);
    EXPECT_NEAR(m.mscale, c.mscale, 1e-9);
    EXPECT_EQ(m.team, c.team);
    EXPECT_EQ(m.orig_team, c.team);
    ASSERT_EQ(m.hp_bar != nullptr, c.bar_h.has_value());
    if (c.bar_h) {
      EXPECT_NEAR(m._bar_height(), *c.bar_h, 1e-6);
      EXPECT_NEAR(m.hp_bar->position().y, *c.bar_h, 1e-5);
      EXPECT_FALSE(m.hp_bar->visible());
      EXPECT_EQ(m.bar_color(), c.bar);
    }
  }
  EXPECT_EQ(owned[0]->d->key, "zombie");
}

TEST_F(MobSetup, SpeedDamageRiseAndSpecials) {
  entities::MobSpawnOptions o;
  o.dmm = 2.0;
  o.yaw = 1.25;
  Mob& m = make("zombie", {4.5f, 0, 5.5f}, o);
  const core::data::MobRow& row = core::data::mob("zombie");
  EXPECT_EQ(m.dmg, row.dmg * 2.0);
  EXPECT_GE(m.spd, row.spd * 0.92);
  EXPECT_LE(m.spd, row.spd * 1.08);
  EXPECT_EQ(m.yaw, 1.25);
  EXPECT_EQ(m.net_yaw, 1.25);
  EXPECT_EQ(m.state, Mob::S_SPAWN);
  EXPECT_EQ(m.net_state, Mob::S_SPAWN);  // a client starts rising too
  EXPECT_EQ(m.spawn_t, Mob::RISE_TIME);
  EXPECT_GE(m.special_cd, 2.0);
  EXPECT_LE(m.special_cd, 5.0);
  EXPECT_GE(m.special2_cd, 6.0);
  EXPECT_LE(m.special2_cd, 9.0);
  EXPECT_EQ(m.life_t, -1.0);  // an enemy ignores a lifetime
  Mob& e = make("wolf", {4.5f, 0, 5.5f}, [] {
    entities::MobSpawnOptions p;
    p.life = 12;
    return p;
  }());
  EXPECT_EQ(e.team, Mob::TEAM_ALLY);  // by its row
  EXPECT_EQ(e.life_t, 12.0);
}

TEST_F(MobSetup, BadOptionValuesTakeSafeOnes) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (double f : {nan, 0.0, -3.0, std::numeric_limits<double>::infinity()}) {
    entities::MobSpawnOptions o;
    o.hpm = f;
    o.dmm = f;
    o.yaw = nan;
    o.size = 9;
    Mob& m = make("slime", {4.5f, 0, 5.5f}, o);
    EXPECT_EQ(m.max_hp, core::data::mob("slime").hp);  // size 4 counts as 3 and above, factor 1
    EXPECT_EQ(m.dmg, core::data::mob("slime").dmg);
    EXPECT_EQ(m.size, 4);
    EXPECT_TRUE(std::isfinite(m.yaw));
  }
}

TEST_F(MobSetup, AmbientSoundOnlyFromStandingEnemies) {
  entities::MobSpawnOptions pet = standing();
  pet.owner = 1;
  Mob& rising = make("zombie");
  Mob& ally = make("zombie", {6.5f, 0, 5.5f}, pet);
  Mob& skeleton = make("skeleton", {2.5f, 0, 2.5f}, standing());
  Mob& wolf = make("boomling", {2.5f, 0, 8.5f}, standing());  // no sound of its own
  for (Mob* m : {&rising, &ally, &skeleton, &wolf}) m->process(1.0 / 60);
  ASSERT_EQ(s.sounds.size(), 1u);  // the first check comes in the first frame
  EXPECT_EQ(s.sounds[0].name, "rattle");
  EXPECT_EQ(s.sounds[0].db, -8.0);
  EXPECT_EQ(*s.sounds[0].at, skeleton.position());
  EXPECT_GE(skeleton._amb_t, 4.0 - 1.0 / 60);
  step(skeleton, 0.5, 7);  // still waiting
  EXPECT_EQ(s.sounds.size(), 1u);
  step(skeleton, 0.5, 12);
  EXPECT_GE(s.sounds.size(), 2u);
}

TEST_F(MobSetup, HeadBarShowsHurtForThreeSecondsAndNeverWhenDead) {
  Mob& m = make("zombie", {4.5f, 0, 5.5f}, standing());
  m.process(1.0 / 60);
  EXPECT_FALSE(m.hp_bar->visible());
  m.show_hp();
  m.process(1.0 / 60);
  EXPECT_FALSE(m.hp_bar->visible());  // unhurt: no bar
  m.hp = m.max_hp * 0.25;
  m.show_hp();
  m.process(1.0 / 60);
  EXPECT_TRUE(m.hp_bar->visible());
  EXPECT_NEAR(m.bar_fill(), 0.25, 1e-6);
  step(m, 0.5, 6);
  EXPECT_FALSE(m.hp_bar->visible());

  // Burned to death in its own update: the bar stays hidden through the death.
  Mob& b = make("zombie", {6.5f, 0, 5.5f}, standing());
  b.hp = 0.5;
  b.show_hp();
  b.set_status("burn", 40, 3);
  for (int i = 0; i < 30 && !b.dead; ++i) b.process(1.0 / 60);
  ASSERT_TRUE(b.dead);
  EXPECT_FALSE(b.hp_bar->visible());
  b.process(1.0 / 60);
  EXPECT_FALSE(b.hp_bar->visible());
}

TEST_F(MobSetup, ClientFollowsSnapshots) {
  Mob& m = make("zombie", {4.5f, 0, 5.5f}, standing(), false);
  // steady walking: the estimate settles on the speed and the view trails it closely
  glm::vec3 p(4.5f, 0, 5.5f);
  for (int i = 0; i < 30; ++i) {
    p.x += 0.1f;  // 2 units a second at 20 snapshots a second
    m.apply_snap(p, 1.0, Mob::S_MOVE, 1.0, 0);
    for (int f = 0; f < 3; ++f) m.process(1.0 / 60);
  }
  EXPECT_NEAR(m.net_vel.x, 2.0f, 0.1f);
  EXPECT_NEAR(m.position().x, p.x, 0.25f);
  EXPECT_EQ(m.state, Mob::S_MOVE);
  EXPECT_NEAR(m.cur_speed, 2.0, 0.1);
  // a teleport: no velocity from it, and a goal beyond 5 is jumped to
  m.apply_snap(p + glm::vec3(8, 0, 0), 1.0, Mob::S_MOVE, 1.0, 0);
  EXPECT_EQ(m.net_vel, glm::vec3(0.0f));
  m.process(1.0 / 60);
  EXPECT_EQ(m.position(), p + glm::vec3(8, 0, 0));
}

TEST_F(MobSetup, SnapshotValuesOutOfRangeAreHeld) {
  Mob& m = make("zombie", {4.5f, 0, 5.5f}, standing(), false);
  m.apply_snap({4.5f, 0, 5.5f}, 0.0, Mob::S_WINDUP, 1.7, 255);
  EXPECT_EQ(m.hp, m.max_hp);
  EXPECT_EQ(m._vis_flags, 1 | 2 | 4 | 16 | 64);  // the bits a creature can show
  EXPECT_EQ(m.net_state, Mob::S_WINDUP);
  m.apply_snap({4.5f, 0, 5.5f}, 0.0, 12, -0.5, 0);
  EXPECT_EQ(m.net_state, Mob::S_WINDUP);  // an unknown state keeps the last
  EXPECT_EQ(m.hp, 0.0);
  EXPECT_GT(m.hp_bar_t, 0.0);  // a drop in hit points shows the bar
}

}  // namespace
