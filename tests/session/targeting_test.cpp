// Targeting and spawning on an offline session: the aim assist's scores, homing targets, the
// creatures' choice with its keep and notice distances, hostility in the arena, the spawn
// event's checks, the spawner's scaling and the boss bar hand-over.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/data/creatures.h"
#include "engine/log.h"
#include "entities/hero/hero.h"
#include "entities/mob/mob.h"
#include "session/mob_wire.h"
#include "session/wire_records.h"
#include "session/world.h"
#include "support/recording_hud.h"

using engine::net::List;
using entities::Mob;
using session::World;

namespace {

// Each test builds its own World through open() and then fills it with put() and hero(). Positions
// are set directly and no frames are stepped, so the distances asked about are exactly those
// written in the test.
class Targeting : public ::testing::Test {
 protected:
  std::unique_ptr<World> w;

  // Must run before the other helpers, which use w unchecked. It replaces any earlier world, so
  // pointers into that one end here.
  void open(const char* kind = "camp", const char* mission = "") {
    w = std::make_unique<World>(session::WorldContext{});
    w->build({kind, mission, 3, 1});
  }
  // A creature made by the spawn event itself, then placed exactly.
  Mob* put(int id, const std::string& kind, glm::vec3 at, entities::MobSpawnOptions o = standing()) {
    List entries;
    entries.push_back(session::wire::spawn_entry(id, kind, at, o));
    w->ev_spawn_mobs(session::wire::spawn_args(std::move(entries)));
    Mob* m = w->mobs.get(id);
    if (m) m->set_position(at);
    return m;
  }
  // Creatures that rise start in S_SPAWN and can't be targeted yet, so the helper's default skips
  // that phase. Passing {} instead brings the rising back.
  static entities::MobSpawnOptions standing() {
    entities::MobSpawnOptions o;
    o.rise = false;
    return o;
  }
  entities::Hero* hero(int pid, glm::vec3 at) {
    w->add_hero(pid);
    entities::Hero* h = w->heroes.get(pid);
    h->set_position(at);
    return h;
  }
  // A point `beyond` past a zombie's radius from p, `deg` off the facing +z.
  static glm::vec3 off(glm::vec3 p, double deg, double beyond) {
    // 0.35 is the zombie's radius. Scores count distance to the edge of the body, so adding it
    // here makes `beyond` the very number that enters the score.
    const double a = deg * std::numbers::pi / 180.0, d = beyond + 0.35;
    return p + glm::vec3(float(std::sin(a) * d), 0.0f, float(std::cos(a) * d));
  }
};

// The lowest score wins: edge distance, plus 1.2 per radian off the facing, plus 6 outside the
// cone. The cone is a full angle, so 170 allows 85 degrees to either side and a creature at 100 is
// outside. Cases come in pairs just around the tipping point, which pins the constants.
TEST_F(Targeting, AimAssistScores) {
  struct Case {
    double a_deg, a_beyond, b_deg, b_beyond, cone;
    int winner;  // 1: a, 2: b
  };
  const Case cases[] = {
      {180, 1.0, 0, 5.0, 360, 1},   // right behind scores 1 + 1.2π ≈ 4.77 and beats 5.0 ahead
      {180, 1.0, 0, 4.7, 360, 2},
      {100, 3.0, 0, 11.0, 170, 2},  // outside the cone: 3 + 1.2 × 1.745 + 6 ≈ 11.09
      {100, 3.0, 0, 11.2, 170, 1},
      {100, 1.0, 0, 3.5, 170, 1},   // within 1.2 counts as inside: 1 + 2.09, no penalty
  };
  open();
  const glm::vec3 p(10, 0, 10);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a_deg) + "/" + std::to_string(c.b_beyond));
    Mob* a = put(10101, "zombie", off(p, c.a_deg, c.a_beyond));
    Mob* b = put(10102, "zombie", off(p, c.b_deg, c.b_beyond));
    EXPECT_EQ(w->nearest_enemy(p, 20, 0.0, c.cone), c.winner == 1 ? a : b);
    // Both ids are used again by the next case, and a creature left behind would also compete in
    // its scores.
    w->mobs.erase(10101);
    w->mobs.erase(10102);
  }
  // out of reach, or more than 3 above
  Mob* high = put(10103, "zombie", p + glm::vec3(0, 3.5f, 2));
  EXPECT_EQ(w->nearest_enemy(p, 20, 0.0, 360), nullptr);
  high->set_position(p + glm::vec3(0, 0, 8));
  EXPECT_EQ(w->nearest_enemy(p, 5, 0.0, 360), nullptr);
  EXPECT_EQ(w->nearest_enemy(p, 9, 0.0, 360), high);
}

TEST_F(Targeting, RisingCreaturesAreNobodysTarget) {
  open();
  const glm::vec3 p(10, 0, 10);
  entities::MobSpawnOptions pet = standing();
  pet.owner = 1;
  // The explicit {} leaves the default options in place, so this one starts in S_SPAWN.
  Mob* rising = put(10201, "zombie", p + glm::vec3(0, 0, 1), {});
  Mob* wolf = put(10202, "wolf", p + glm::vec3(1, 0, 0), pet);
  ASSERT_EQ(rising->state, Mob::S_SPAWN);
  // The wolf stands just as near, so a null result also shows that an allied creature is no target
  // for the aim assist.
  EXPECT_EQ(w->nearest_enemy(p, 20, 0.0, 360), nullptr);
  EXPECT_EQ(w->nearest_enemy_of(Mob::TEAM_HERO, p, 20, 1), nullptr);
  EXPECT_EQ(w->find_target(*wolf, nullptr), nullptr);
  // Only the state changes between the two groups of checks, so the state alone must have hidden
  // the creature.
  rising->state = Mob::S_IDLE;
  EXPECT_EQ(w->nearest_enemy(p, 20, 0.0, 360), rising);
  EXPECT_EQ(w->nearest_enemy_of(Mob::TEAM_HERO, p, 20, 1), rising);
  EXPECT_EQ(w->find_target(*wolf, nullptr), rising);
  // an enemy's shot homes on heroes, not on creatures
  EXPECT_EQ(w->nearest_enemy_of(Mob::TEAM_ENEMY, w->local_hero->position(), 5, 0), w->local_hero);
}

// A target is kept out to 1.4 times the distance at which it is noticed. Between the two, such as
// 20.9 for a zombie, a hero already chased stays the target while a new one is not picked up,
// which stops a creature from flickering at the border.
TEST_F(Targeting, KeepAndNoticeDistances) {
  open();
  entities::Hero* h = w->local_hero;
  const glm::vec3 base(0, 0, 0);
  struct Case {
    const char* kind;
    double dist;
    bool kept;
  };
  const Case cases[] = {
      {"hollowguard", 55.9, true}, {"hollowguard", 56.2, false},  // a boss: 1.4 × 40
      {"zombie", 20.9, true},      {"zombie", 21.1, false},       // an enemy: 1.4 × 15
  };
  int id = 10300;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.dist));
    Mob* m = put(++id, c.kind, base);
    h->set_position(base + glm::vec3(float(c.dist), 0, 0));
    // The second argument is the current target. Past the keep distance the hero is also beyond
    // the notice distance, so it can't be chosen afresh and the result is null.
    EXPECT_EQ(w->find_target(*m, h), c.kept ? h : nullptr);
    w->mobs.erase(id);
  }
  // noticing: 15 for an enemy, 40 for a boss
  Mob* z = put(10350, "zombie", base);
  h->set_position({14.9f, 0, 0});
  EXPECT_EQ(w->find_target(*z, nullptr), h);
  h->set_position({15.1f, 0, 0});
  EXPECT_EQ(w->find_target(*z, nullptr), nullptr);
  // a rival must be clearly nearer: closer than 0.8 × the current distance
  entities::Hero* h2 = hero(2, {0, 0, 8.5f});
  h->set_position({10, 0, 0});
  // The current target is 10 away, so a rival must come closer than 8: 8.5 changes nothing, 7.9
  // takes over.
  EXPECT_EQ(w->find_target(*z, h), h);
  h2->set_position({0, 0, 7.9f});
  EXPECT_EQ(w->find_target(*z, h), h2);
  // a downed hero is dropped
  h2->downed = true;
  // The downed hero is still the nearer one at 7.9, yet the choice falls back to the standing hero
  // at 10, inside the notice distance of 15.
  EXPECT_EQ(w->find_target(*z, h2), h);
}

// In the arena, hostility follows the owning player: the local hero is player 1, and the pets
// belong to players 1 and 2. Distances are chosen so that each expected target is the nearest one
// allowed.
TEST_F(Targeting, ArenaHostility) {
  open("arena", "arena:fair:3");
  ASSERT_TRUE(w->pvp);
  entities::Hero* me = w->local_hero;
  me->set_position({5, 0, 5});
  entities::Hero* other = hero(2, {5, 0, 12});
  entities::MobSpawnOptions mine = standing(), theirs = standing();
  mine.owner = 1;
  theirs.owner = 2;
  Mob* my_pet = put(10401, "wolf", {5, 0, 6}, mine);
  Mob* their_pet = put(10402, "wolf", {5, 0, 11}, theirs);
  EXPECT_FALSE(w->_hostile(*my_pet, 1));
  EXPECT_TRUE(w->_hostile(*my_pet, 2));
  // Player 0 stands for no player, and a pet is not hostile to that.
  EXPECT_FALSE(w->_hostile(*my_pet, 0));
  // my pet never goes for me, even when told I am its target
  EXPECT_EQ(w->find_target(*my_pet, me), their_pet);
  their_pet->set_position({40, 0, 40});
  EXPECT_EQ(w->find_target(*my_pet, nullptr), other);
  // the aim assist takes other heroes, not downed ones
  EXPECT_EQ(w->nearest_enemy(me->position(), 10, 0.0, 360), other);
  other->downed = true;
  EXPECT_EQ(w->nearest_enemy(me->position(), 10, 0.0, 360), nullptr);
  // a pet's shot homes on what is hostile to its player
  other->downed = false;
  // The last argument names the player whose side the shot is on. My pet is half a unit from the
  // start point and still isn't taken.
  EXPECT_EQ(w->nearest_enemy_of(Mob::TEAM_ALLY, {5, 0, 6.5f}, 30, 1), other);
}

// An enemy takes the world's multipliers, 2.0 for health and 1.5 for damage. An owned creature
// goes by its own options instead: damage takes the full 1.99, health only half of what exceeds 1,
// so 1 + 0.99 / 2 = 1.495.
TEST_F(Targeting, SpawnerScalesAlliesAndEnemiesApart) {
  open();
  w->hpm = 2.0;
  w->dmm = 1.5;
  entities::MobSpawnOptions pet;
  pet.owner = 1;
  pet.hpm = 1.99;
  pet.dmm = 1.99;
  Mob* p = w->spawn_mob("zombie", w->lv.spawn, pet);
  // Checked before the pointer, so a spawn refused at the gate shows up as such and not merely as
  // a null result.
  EXPECT_EQ(w->gate().dropped(), 0);
  ASSERT_NE(p, nullptr);
  const core::data::MobRow& row = core::data::mob("zombie");
  EXPECT_NEAR(p->max_hp, row.hp * 1.495, 1e-9);
  EXPECT_NEAR(p->dmg, row.dmg * 1.99, 1e-9);
  Mob* e = w->spawn_mob("zombie", w->lv.spawn, {});
  ASSERT_NE(e, nullptr);
  EXPECT_NE(e->id, p->id);
  EXPECT_NEAR(e->max_hp, row.hp * 2.0, 1e-9);
  EXPECT_NEAR(e->dmg, row.dmg * 1.5, 1e-9);
  EXPECT_EQ(e->parent(), w->ents);
}

TEST_F(Targeting, SpawnEventSkipsKnownIdsAndMalformedEntries) {
  open();
  std::vector<std::string> lines;
  // The sink gets `lines` as a raw pointer, so it has to be removed again before the vector goes
  // out of scope.
  engine::set_log_sink([](std::string_view l, void* u) { static_cast<std::vector<std::string>*>(u)->emplace_back(l); },
                       &lines);
  const engine::net::Value opts = session::wire::to_value(standing());
  const engine::net::Value at = session::wire::vec({10, 0, 10});
  const float nan = std::nanf("");
  // One call carries good and bad entries together: a bad one must be skipped without losing those
  // after it, which is why a valid id comes last.
  w->ev_spawn_mobs(session::wire::spawn_args(List{
      List{10501, "zombie", at, opts},
      List{10501, "skeleton", at, opts},                                  // repeated: skipped
      List{10502, "zombie", engine::net::Vec3{nan, 0, 0}, opts},          // not finite
      List{"10503", "zombie", at, opts},                                  // wrong shape
      List{10504, "zombie"},                                              // too short
      engine::net::Value(7),                                              // not an entry
      List{10505, "zombie", at, engine::net::StrMap{{"size", "big"}, {"hpm", -2.0}, {"rise", 1}}},
  }));
  engine::set_log_sink(nullptr, nullptr);
  EXPECT_EQ(w->mobs.ids(), (std::vector<int>{10501, 10505}));
  // The first entry with an id wins; the later skeleton must not replace it.
  EXPECT_EQ(w->mobs.get(10501)->kind, "zombie");
  const Mob* odd = w->mobs.get(10505);
  EXPECT_EQ(odd->max_hp, core::data::mob("zombie").hp);  // mistyped options: defaults
  // The integer 1 is not a bool, and the default is to rise anyway, so the creature starts in
  // S_SPAWN.
  EXPECT_EQ(odd->state, Mob::S_SPAWN);
  int net_lines = 0;
  // rfind with position 0 tests for a prefix. A batch with several bad entries may log only one
  // such line, so a bad message can't flood the log.
  for (const std::string& l : lines) net_lines += l.rfind("[net]", 0) == 0;
  EXPECT_EQ(net_lines, 1);
  int made = 0;
  // Counts the nodes in the scene as well as the ids, since a skipped entry could otherwise leave
  // a creature there that no id reaches.
  for (const auto& c : w->ents->children()) made += dynamic_cast<Mob*>(c.get()) != nullptr;
  EXPECT_EQ(made, 2);
}

using BossCall = test_support::RecordingHud::BossCall;

TEST_F(Targeting, BossesAndPowerfulCreaturesGoToTheBossBar) {
  test_support::RecordingHud* hud = nullptr;
  session::WorldContext ctx;
  // The factory has to be in the context before the World is built from it. The HUD is handed over
  // as a unique_ptr, so `hud` only borrows it and is good while `w` lives.
  ctx.make_hud = [&](World&) {
    auto h = std::make_unique<test_support::RecordingHud>();
    hud = h.get();
    return h;
  };
  w = std::make_unique<World>(ctx);
  w->build({"camp", "", 3, 1});
  Mob* boss = put(10601, "hollowguard", {10, 0, 10});
  Mob* elite = put(10602, "gaunter", {12, 0, 10});
  put(10603, "zombie", {14, 0, 10});
  // Calls are compared in spawn order, with the shown name, not the kind. The flag is true for the
  // boss and false for the merely powerful creature; the zombie adds no call.
  EXPECT_EQ(hud->bosses, (std::vector<BossCall>{{boss->id, "할로가드", true},
                                           {elite->id, "곤터", false}}));
  // A boss has the large bar in place of the one over its head, while a powerful creature has
  // both.
  EXPECT_EQ(boss->hp_bar, nullptr);
  EXPECT_NE(elite->hp_bar, nullptr);
}

TEST_F(Targeting, RoomPointsAndSpots) {
  open("mission", "deep_dungeon:2");
  ASSERT_FALSE(w->lv.rooms.empty());
  const world::Room& room = w->lv.rooms[0];
  Mob* m = put(10701, "hollowguard", room.center);
  // Asked repeatedly, so that a point that varies between calls gets several chances to land
  // outside the room.
  for (int i = 0; i < 10; ++i) {
    const glm::vec3 p = w->room_point(*m, room.center, 4.0);
    const int x = world::LevelData::col(p.x), z = world::LevelData::col(p.z);
    EXPECT_TRUE(w->lv.walkable(x, z));
    EXPECT_EQ(w->lv.room_of[std::size_t(w->lv.ci(x, z))], room.id);
  }
  // a spot that holds a body stays; one in a wall moves to a room cell that holds it
  EXPECT_EQ(w->_room_spot(room.center, 0.3), room.center);
  const world::LevelData& lv = w->lv;
  glm::ivec2 wall(-1, -1);
  // Finds the first wall cell whose neighbour at x + 1 is a walkable room cell, so a valid spot is
  // known to be near. The bounds keep that neighbour inside the grid, and wall.x < 0 means not
  // found yet, which ends both loops.
  for (int z = 1; z + 1 < lv.d && wall.x < 0; ++z)
    for (int x = 1; x + 1 < lv.w && wall.x < 0; ++x)
      if (!lv.walkable(x, z) && lv.walkable(x + 1, z) && lv.room_of[std::size_t(lv.ci(x + 1, z))] >= 0) wall = {x, z};
  ASSERT_GE(wall.x, 0);
  // Adding 0.5 aims at the middle of the wall cell.
  const glm::vec3 s = w->_room_spot({wall.x + 0.5f, 0, wall.y + 0.5f}, 0.3);
  const int sx = world::LevelData::col(s.x), sz = world::LevelData::col(s.z);
  EXPECT_TRUE(lv.walkable(sx, sz));
  EXPECT_GE(lv.room_of[std::size_t(lv.ci(sx, sz))], 0);
  // The distance is in cells, the larger of the two axes, so the spot stays within a square of 6
  // around the wall.
  EXPECT_LE(std::max(std::abs(sx - wall.x), std::abs(sz - wall.y)), 6);
  EXPECT_EQ(s.y, lv.floor_at(sx, sz));
}

}  // namespace
