// The mission director on the hub, over a small hand-made level of five rooms in a row:
//   start(0) -normal(1)- ambush(2, doorways both sides) - final(3, one doorway) ... secret(4, walled)
// Heroes are moved by hand (the client's through its state messages), creatures killed with
// damage_mob, and what the host sends and plays is logged in order: objectives, spawns, gates,
// opened props, ring and magic effects, sounds and the mission end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "core/audio/sfx.h"
#include "core/audio/sound_names.h"
#include "core/data/missions.h"
#include "core/profile/profile.h"
#include "engine/files.h"
#include "engine/net/call.h"
#include "engine/scene_tree.h"
#include "core/data/launch_id.h"
#include "entities/hero/hero.h"
#include "entities/mob/mob.h"
#include "entities/prop/prop.h"
#include "entities/records/hit_info.h"
#include "session/director/mission_director.h"
#include "session/world.h"
#include "support/netns.h"
#include "support/session_hub.h"
#include "support/temp_dir.h"
#include "support/recording_hud.h"
#include "world/level_fixture.h"

using session::Director;
using session::World;
using test_support::SessionHub;

namespace {

constexpr int PITCH = 13;  // a room of 7 × 7 every 13 columns, corridors of 6 between
constexpr core::data::MobWeight ZOMBIES[] = {{"zombie", 1.0}};
constexpr core::data::MobWeight ELITES[] = {{"gaunter", 1.0}};

glm::vec3 centre(int room) { return {4.5f + float(PITCH * room), 0.0f, 4.5f}; }

void add_room(world::LevelData& lv, const std::string& kind, int i, std::vector<glm::ivec2> doorways, bool arena) {
  world::Room r;
  r.id = int(lv.rooms.size());
  r.kind = kind;
  r.arena = arena;
  const int x0 = 1 + PITCH * i;
  for (int z = 1; z <= 7; ++z)
    for (int x = x0; x < x0 + 7; ++x) {
      lv.room_of[std::size_t(lv.ci(x, z))] = r.id;
      r.spots.push_back({x + 0.5f, 0.0f, z + 0.5f});
    }
  r.rx = r.rz = 3.5f;
  r.cell = {x0 + 3, 4};
  r.center = centre(i);
  r.c = {r.center.x, r.center.z};
  for (glm::ivec2 d : doorways) lv.set_flag(d.x, d.y, world::LevelData::CF_CORRIDOR);
  r.doorways = std::move(doorways);
  lv.rooms.push_back(std::move(r));
}

// `ambush`: the room the generator flagged as a battle room (-1: none). `secret_door`: a corridor
// joins the secret room to the final room's far side.
world::LevelData strip_level(int ambush = 2, bool secret_door = false) {
  std::vector<std::string> rows(9, std::string(std::size_t(5 * PITCH + 1), '#'));
  for (int i = 0; i < 5; ++i)
    for (int z = 1; z <= 7; ++z)
      for (int x = 1 + PITCH * i; x < 8 + PITCH * i; ++x) rows[std::size_t(z)][std::size_t(x)] = '0';
  for (int i = 0; i < 3; ++i)
    for (int x = 8 + PITCH * i; x <= 13 + PITCH * i; ++x) rows[4][std::size_t(x)] = '0';
  if (secret_door)
    for (int x = 47; x <= 52; ++x) rows[4][std::size_t(x)] = '0';
  world::LevelData lv = test_support::make_level(rows);
  add_room(lv, "start", 0, {{8, 4}}, false);
  add_room(lv, "normal", 1, {{13, 4}, {21, 4}}, ambush == 1);
  add_room(lv, "normal", 2, {{26, 4}, {34, 4}}, ambush == 2);
  add_room(lv, "final", 3, secret_door ? std::vector<glm::ivec2>{{39, 4}, {47, 4}} : std::vector<glm::ivec2>{{39, 4}},
           false);
  add_room(lv, "secret", 4, secret_door ? std::vector<glm::ivec2>{{52, 4}} : std::vector<glm::ivec2>{}, false);
  lv.spawn = centre(0);
  return lv;
}

// A real mission record with zombies only (or elites), on the strip level.
core::data::Mission record(const char* id, std::span<const core::data::MobWeight> mobs = ZOMBIES) {
  core::data::Mission m = core::data::mission(id);
  m.mobs = mobs;
  return m;
}

// Records each played effect by name; a voice is never busy.
struct SoundLog final : engine::audio::AudioOut {
  std::map<int, std::string> names;
  std::function<void(const std::string&)> played;
  bool active() const override { return true; }
  int voice_count() const override { return core::audio::Sfx::VOICES; }
  engine::audio::SampleId load_wav(const std::string& path) override {
    const int id = int(names.size()) + 1;
    const std::string file = path.substr(path.find_last_of('/') + 1);
    names[id] = file.substr(4, file.size() - 8);  // sfx_<name>.wav
    return id;
  }
  void play(int, engine::audio::SampleId sample, float, float, bool loop) override {
    if (!loop && played && names.count(int(sample))) played(names[int(sample)]);
  }
  void stop(int) override {}
  bool playing(int) const override { return false; }
  void set_gain(int, float) override {}
};

using Hud = test_support::RecordingHud;

class MissionDirector : public ::testing::Test {
 protected:
  void SetUp() override { REQUIRE_PRIVATE_NETNS(); }

  // Device 0 hosts; device 1 (when players is 2) is held loading when `late`.
  void start(core::data::Mission m, int players = 2, int diff = 1, int ambush = 2, bool late = false,
             bool secret_door = false) {
    mission = m;
    for (const char* n : {"horn", "roar", "victory_short"}) engine::files::write(dir.file(core::audio::sfx_file(n)), "RIFF");
    auto out = std::make_unique<SoundLog>();
    out->played = [this](const std::string& n) { log.push_back("snd " + n); };
    sfx = std::make_unique<core::audio::Sfx>(std::move(out), dir.path(), [this] { return uint64_t(++clock_ms * 50); });
    SessionHub::Options o;
    o.players = players;
    o.level = {"mission", std::string(m.id.view()), 99, diff};
    o.dt = 0.05;
    o.shape_level = [this, ambush, secret_door](World& w) {
      w.lv = strip_level(ambush, secret_door);
      w.mission = mission;
    };
    o.sfx = [this](int i) { return i == 0 ? sfx.get() : nullptr; };
    huds.assign(3, nullptr);
    o.make_hud = [this](int i) {
      auto h = std::make_unique<Hud>();
      huds[std::size_t(i)] = h.get();
      return h;
    };
    hub = std::make_unique<SessionHub>(o);
    if (late && players > 1) hub->devices[1].hold_loaded = true;
    ASSERT_TRUE(hub->start());
    hub->step(4);
    hub->wire.set_tap([this](const engine::net::LocalNet::Sent& s) {
      if (s.from != 0) return;
      auto call = engine::net::decode_call(s.data->data(), s.data->size());
      if (call) note(call->name, call->args);
    });
    log.clear();
  }

  // What the host sent a client, as one line per call of interest (spawns of a kind in a row
  // counted); the host's sounds come in between as "snd <name>".
  void note(const std::string& name, const engine::net::List& a) {
    std::string line;
    if (name == "ev_objective") line = "obj " + a[0].str() + " | " + a[2].str();
    else if (name == "ev_spawn_mobs" && a[0].list().size() == 1) line = "spawn " + a[0].list()[0].list()[1].str();
    else if (name == "ev_gate") line = a[2].as_bool() ? "gate close" : "gate open";
    else if (name == "ev_prop") {
      const entities::Prop* p = host().prop(int(a[0].as_int()));
      line = "open " + (p ? p->type : std::string("?"));
    } else if (name == "ev_add_prop") line = "add " + a[1].str() + " " + a[3]["sub"].as_str("");
    else if (name == "ev_fx" && (a[0].str() == "ring" || a[0].str() == "magic")) line = "fx " + a[0].str();
    else if (name == "ev_mission_end") line = std::string("end ") + (a[0].as_bool() ? "true" : "false");
    if (line.empty()) return;
    if (line.rfind("spawn ", 0) == 0 && !log.empty() && log.back().rfind(line + " x", 0) == 0) {
      const int n = std::stoi(log.back().substr(line.size() + 2));
      log.back() = line + " x" + std::to_string(n + 1);
      return;
    }
    log.push_back(line.rfind("spawn ", 0) == 0 ? line + " x1" : line);
  }

  // The lines logged since the last take.
  std::vector<std::string> take() {
    std::vector<std::string> out;
    out.swap(log);
    return out;
  }

  World& host() { return hub->world(0); }
  World& client() { return hub->world(1); }
  Director& dir_of_host() { return *session::mission_director(host()); }
  void put(int device, glm::vec3 p) {
    World& w = hub->world(device);
    w.local_hero->set_position(w.lv.nearest_walkable(p));
  }
  void run(double seconds) { hub->step(int(seconds / hub->opt.dt + 0.5)); }
  // Kills the host's living enemies standing in a room; returns how many.
  int kill_in(int room) {
    int n = 0;
    for (int id : host().mobs.ids()) {
      entities::Mob* m = host().mobs.get(id);
      const glm::vec3 p = m ? m->position() : glm::vec3(0.0f);
      const int x = world::LevelData::col(p.x), z = world::LevelData::col(p.z);
      if (!m || !m->is_alive() || m->team != entities::Ent::TEAM_ENEMY || !host().lv.in_grid(x, z) ||
          host().lv.room_of[std::size_t(host().lv.ci(x, z))] != room)
        continue;
      entities::MobDamageInfo info;
      info.peer = 1;
      host().damage_mob(*m, 1e9, info);
      ++n;
    }
    return n;
  }
  int living_enemies(World& w) {
    int n = 0;
    w.mobs.each([&](int, entities::Mob* m) { n += m->is_alive() && m->team == entities::Ent::TEAM_ENEMY; });
    return n;
  }
  bool walkable_everywhere(int x, int z) { return host().lv.walkable(x, z) && client().lv.walkable(x, z); }
  bool blocked_everywhere(int x, int z) { return !host().lv.walkable(x, z) && !client().lv.walkable(x, z); }
  int reward_chest(World& w) {
    int id = 0;
    w.props.each([&](int pid, engine::Node3D* n) {
      const auto* p = static_cast<const entities::Prop*>(n);
      if (p->type == "chest" && p->sub == "reward") id = pid;
    });
    return id;
  }

  test_support::TempDir dir;
  std::unique_ptr<core::audio::Sfx> sfx;
  long long clock_ms = 0;
  core::data::Mission mission;
  std::unique_ptr<SessionHub> hub;
  std::vector<Hud*> huds;
  std::vector<std::string> log;
};

using Lines = std::vector<std::string>;

}  // namespace

TEST_F(MissionDirector, AWholeRunWithAnAmbushAndTwoBossesEndsOnceOnEveryDevice) {
  start(record("nightspire"));
  Director& d = dir_of_host();
  ASSERT_EQ(d.path_rooms, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(host().final_room, 3);
  EXPECT_EQ(client().objective.text, "앞으로 나아가세요");
  EXPECT_LT(glm::distance(client().objective.pos, centre(1)), 0.01f);
  EXPECT_EQ(client().objective.sub, "검은봉우리");
  const glm::vec3 spawn = host().checkpoint;

  // The host walks into the ambush room alone: the first wave, the gate stays open.
  put(0, centre(2));
  hub->step(2);
  EXPECT_EQ(take(), (Lines{"spawn zombie x5", "obj 매복이다! 적들을 물리치세요! | 물결 1/2", "snd horn"}));
  EXPECT_LT(glm::distance(host().checkpoint, centre(2)), 0.01f);
  EXPECT_EQ(kill_in(2), 5);
  hub->step(2);
  EXPECT_EQ(take(), (Lines{"spawn zombie x5", "obj 적들을 물리치세요! | 물결 2/2"}));
  EXPECT_TRUE(walkable_everywhere(26, 4) && walkable_everywhere(34, 4));
  // The friend comes in: now the gate shuts, on both doorways, on both devices.
  put(1, centre(2) + glm::vec3(1, 0, 1));
  run(0.5);
  EXPECT_EQ(take(), (Lines{"gate close", "fx magic"}));
  EXPECT_TRUE(blocked_everywhere(26, 4) && blocked_everywhere(34, 4));
  EXPECT_EQ(kill_in(2), 5);
  hub->step(2);
  EXPECT_EQ(take(), (Lines{"open gate", "fx ring", "obj 앞으로 나아가세요 | "}));
  EXPECT_TRUE(walkable_everywhere(26, 4) && walkable_everywhere(34, 4));

  // Back to the skipped room: it fills, the checkpoint stays where it is, the goal is the boss.
  put(0, centre(1));
  put(1, centre(1) + glm::vec3(1, 0, 0));
  run(1.2);
  EXPECT_EQ(take(), (Lines{"spawn zombie x3", "obj 보스가 있는 곳으로 가세요 | "}));
  EXPECT_LT(glm::distance(host().checkpoint, centre(2)), 0.01f);
  EXPECT_EQ(kill_in(1), 3);
  // A walled secret room wakes as the heroes come, and never moves the checkpoint.
  put(0, centre(4));
  put(1, centre(4) + glm::vec3(1, 0, 0));
  run(1.2);
  EXPECT_EQ(take(), (Lines{"spawn zombie x3"}));
  EXPECT_LT(glm::distance(host().checkpoint, centre(2)), 0.01f);
  EXPECT_EQ(kill_in(4), 3);
  // A creature wandering in a corridor lives until the last boss falls.
  host().spawn_mob("zombie", {10.5f, 0.0f, 4.5f}, {});
  hub->step(1);
  take();

  // The final room: the boss enters beyond the centre, away from the doorway; the gate waits
  // for the friend.
  put(0, centre(3));
  hub->step(2);
  EXPECT_EQ(take(), (Lines{"obj 아치 그림킨을(를) 물리치세요! | ", "snd roar", "spawn arch_grimkin x1"}));
  ASSERT_NE(d.boss_mob(), nullptr);
  EXPECT_NEAR(d.boss_mob()->position().x, centre(3).x + 3.0f, 0.6f);
  EXPECT_EQ(d.phase, "boss");
  EXPECT_LT(glm::distance(host().checkpoint, centre(3)), 0.01f);
  put(1, centre(3) + glm::vec3(0, 0, 1));
  run(0.5);
  EXPECT_EQ(take(), (Lines{"gate close", "fx magic"}));
  EXPECT_TRUE(blocked_everywhere(39, 4));
  // The arch grimkin falls (and is freed at once): the heart of gloam follows in the same room.
  host().damage_mob(*d.boss_mob(), 1e9, {});
  hub->step(2);
  EXPECT_EQ(take(), (Lines{"obj 글롬의 심장을 물리치세요! | ", "spawn heart_of_gloam x1", "snd roar"}));
  ASSERT_NE(d.boss_mob(), nullptr);
  EXPECT_EQ(d.boss_mob()->kind, "heart_of_gloam");
  EXPECT_EQ(living_enemies(host()), 2);  // the heart and the wanderer
  host().damage_mob(*d.boss_mob(), 1e9, {});
  hub->step(2);
  EXPECT_EQ(take(), (Lines{"add chest reward", "open gate", "obj 보상 상자를 여세요! | ", "fx ring", "snd victory_short"}));
  run(0.5);
  EXPECT_EQ(living_enemies(host()), 0);
  EXPECT_EQ(living_enemies(client()), 0);
  EXPECT_TRUE(walkable_everywhere(39, 4));
  const int chest = reward_chest(client());
  ASSERT_NE(chest, 0);
  EXPECT_EQ(chest, d.reward_id);

  // The friend opens the reward chest; 3.5 s later the mission ends once, everywhere.
  put(1, client().prop(chest)->position() + glm::vec3(0.9f, 0, 0));
  run(0.5);
  client().do_interact(*client().prop(chest));
  hub->step(3);
  EXPECT_EQ(take(), (Lines{"open chest", "obj 미션 완료! | "}));
  run(3.2);
  EXPECT_FALSE(host().mission_over);
  run(0.5);
  run(2.0);
  EXPECT_EQ(take(), (Lines{"end true"}));
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(hub->world(i).mission_over);
    EXPECT_TRUE(hub->world(i).mission_won);
    EXPECT_EQ(huds[std::size_t(i)]->results, std::vector<bool>{true});
  }
  EXPECT_NE(host().checkpoint, spawn);
}

TEST_F(MissionDirector, WithoutABossTheFinalRoomRunsThreeWavesAndLeavesOtherCreatures) {
  start(record("brinemere"));
  host().spawn_mob("zombie", {10.5f, 0.0f, 4.5f}, {});
  hub->step(1);
  take();
  put(0, centre(3));
  hub->step(2);
  // 7, 8 and 9 at 0.85 for difficulty 1: 6, 7, 8 creatures.
  EXPECT_EQ(take(), (Lines{"obj 마지막 전투! 적들을 물리치세요! | 물결 1/3", "spawn zombie x6", "snd horn"}));
  EXPECT_EQ(dir_of_host().phase, "final");
  EXPECT_EQ(kill_in(3), 6);
  hub->step(2);
  EXPECT_EQ(take(), (Lines{"spawn zombie x7", "obj 마지막 전투! 적들을 물리치세요! | 물결 2/3"}));
  EXPECT_EQ(kill_in(3), 7);
  hub->step(2);
  EXPECT_EQ(take(), (Lines{"spawn zombie x8", "obj 마지막 전투! 적들을 물리치세요! | 물결 3/3"}));
  EXPECT_EQ(kill_in(3), 8);
  hub->step(2);
  EXPECT_EQ(take(), (Lines{"add chest reward", "obj 보상 상자를 여세요! | ", "fx ring", "snd victory_short"}));
  EXPECT_EQ(living_enemies(host()), 1);  // the corridor's creature stays
  EXPECT_TRUE(host().lv.walkable(39, 4));  // no gate here
  // Another chest does not end the mission; the reward chest does.
  const int reward = reward_chest(host());
  dir_of_host().on_chest(reward + 1000);
  run(4.0);
  EXPECT_FALSE(host().mission_over);
  put(0, host().prop(reward)->position() + glm::vec3(0.9f, 0, 0));
  hub->step(2);
  host().do_interact(*host().prop(reward));
  run(3.6);
  EXPECT_TRUE(host().mission_over);
  EXPECT_EQ(huds[0]->results, std::vector<bool>{true});
}

TEST_F(MissionDirector, ARescueKeepsTheFinalRoomShutUntilThePrisonerIsFree) {
  core::data::Mission m = record("gloomtangle");
  m.goal_n = 1;
  start(m, 2, 1, /*ambush=*/1);
  const entities::Prop* cage = nullptr;
  host().props.each([&](int, engine::Node3D* n) {
    auto* p = static_cast<const entities::Prop*>(n);
    if (p->type == "cage") cage = p;
  });
  ASSERT_NE(cage, nullptr);
  const glm::vec3 at = cage->position();
  ASSERT_EQ(host().lv.room_of[std::size_t(host().lv.ci(int(at.x), int(at.z)))], 2);
  EXPECT_EQ(host().objective.text, "갇힌 마을 사람들을 구하세요");
  EXPECT_EQ(host().objective.progress, "0 / 1");
  EXPECT_LT(glm::distance(host().objective.pos, at), 0.01f);
  // The final room stays asleep while the prisoner waits.
  put(0, centre(3));
  run(1.5);
  EXPECT_EQ(take(), Lines{});
  EXPECT_EQ(dir_of_host().room_state[3], Director::DORMANT);
  // Freed: the room of the cage woke on the way; the goal moves on to the next room.
  put(0, at + glm::vec3(0.9f, 0, 0));
  hub->step(2);
  EXPECT_EQ(take(), (Lines{"spawn zombie x4"}));
  host().do_interact(*host().prop(cage->id));
  hub->step(2);
  EXPECT_EQ(take(), (Lines{"open cage", "obj 앞으로 나아가세요 | "}));
  EXPECT_TRUE(dir_of_host().final_ready);
  put(0, centre(3));
  hub->step(2);
  EXPECT_EQ(take(), (Lines{"obj 마지막 전투! 적들을 물리치세요! | 물결 1/3", "spawn zombie x6", "snd horn"}));
}

// The creatures a woken room gets, with the director made once the whole party is present.
TEST_F(MissionDirector, GroupSizesFollowDifficultyPartyAndRoom) {
  struct Case {
    int diff, players, ambush_room, room;
    double enemy;
    core::data::Mission m;
    int want;
  };
  const std::vector<Case> cases{
      {1, 2, 1, 2, 1.0, record("brinemere"), 5},   // round(5 × 0.85 × 1.25)
      {1, 2, 2, 2, 1.0, record("brinemere"), 6},   // its ambush wave, one larger
      {0, 1, 2, 1, 1.0, record("brinemere"), 3},   // round(4 × 0.7)
      {0, 1, 2, 1, 0.1, record("brinemere"), 1},   // never fewer than one
      {3, 1, 2, 4, 1.0, record("brinemere"), 4},   // a secret room: 3 × 1.2
      {3, 1, 1, 2, 1.0, record("brinemere", ELITES), 6},  // round(5 × 1.2)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.diff) + " diff, " + std::to_string(c.players) + " players, room " +
                 std::to_string(c.room));
    start(c.m, c.players, c.diff, c.ambush_room);
    host().profile().overrides["enemy_mult"] = c.enemy;
    // A director made now sees the whole party; the session's own one stops.
    host().director = nullptr;
    Director d;
    d.setup(host());
    put(0, centre(c.room));
    const int before = int(host().mobs.size());
    d.update(0.05);
    EXPECT_EQ(int(host().mobs.size()) - before, c.want);
    // Never enchanted at difficulties 0 and 1, nor a powerful kind at any.
    host().mobs.each([&](int, entities::Mob* m) {
      if (c.diff < 2 || m->is_powerful()) {
        EXPECT_FALSE(m->enchanted) << m->kind;
      }
    });
    hub.reset();
  }
}

TEST_F(MissionDirector, ALateJoinerMidAmbushGetsTheShutGateBeforeItsMove) {
  start(record("nightspire"), 2, 1, 2, /*late=*/true);
  // Both heroes inside on the host (the late friend's copy put there by hand): the gate shuts.
  put(0, centre(2));
  host().heroes.get(2)->set_position(centre(2) + glm::vec3(1, 0, 1));
  hub->step(2);
  EXPECT_EQ(host().objective.text, "매복이다! 적들을 물리치세요!");
  EXPECT_FALSE(host().lv.walkable(26, 4));
  std::vector<std::string> calls;
  hub->wire.set_tap([&](const engine::net::LocalNet::Sent& s) {
    auto call = engine::net::decode_call(s.data->data(), s.data->size());
    if (call && s.from == 0 && call->name != "ev_snap" && call->name != "rpc_hero_state") calls.push_back(call->name);
  });
  hub->release(1);
  hub->step(3);
  const std::vector<std::string> want{"ev_spawn_mobs", "ev_gate", "ev_objective", "rpc_lives_sync", "rpc_join_pos"};
  ASSERT_GE(calls.size(), want.size());
  EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + long(want.size())), want);
  EXPECT_TRUE(blocked_everywhere(26, 4) && blocked_everywhere(34, 4));
  EXPECT_EQ(client().objective.text, "매복이다! 적들을 물리치세요!");
  EXPECT_EQ(client().objective.progress, "물결 1/2");
  EXPECT_EQ(living_enemies(client()), 5);
  EXPECT_LT(glm::distance(client().local_hero->position(), centre(2)), 0.01f);
}

TEST_F(MissionDirector, ALateJoinerAfterTheRewardGetsTheChestAsItStands) {
  start(record("brinemere"), 2, 1, 2, /*late=*/true);
  put(0, centre(3));
  host().heroes.get(2)->set_position(centre(3) + glm::vec3(1, 0, 1));
  hub->step(2);
  for (int wave = 0; wave < 3; ++wave) {
    kill_in(3);
    hub->step(2);
  }
  const int reward = reward_chest(host());
  ASSERT_NE(reward, 0);
  put(0, host().prop(reward)->position() + glm::vec3(0.9f, 0, 0));
  hub->step(2);
  host().do_interact(*host().prop(reward));
  hub->step(2);
  hub->release(1);
  hub->step(3);
  ASSERT_NE(client().prop(reward), nullptr);
  EXPECT_EQ(client().prop(reward)->sub, "reward");
  EXPECT_TRUE(client().prop(reward)->opened);
  EXPECT_EQ(client().objective.text, "미션 완료!");
  run(4.0);
  EXPECT_TRUE(client().mission_over && client().mission_won);
  // It records the completion and shows the results with its own, empty, stats.
  EXPECT_EQ(huds[1]->results, std::vector<bool>{true});
  EXPECT_EQ(client().stats.kills, 0);
  const core::Json& done = client().profile().data["completed"];
  EXPECT_TRUE(done.is_object() && done.contains("brinemere"));
}

TEST_F(MissionDirector, ASecretRoomBehindAWallWakesOnceItOpensAndALateJoinerFindsItOpen) {
  start(record("brinemere"), 2, 1, 2, /*late=*/true, /*secret_door=*/true);
  int wall = 0;
  host().props.each([&](int id, engine::Node3D* n) {
    if (static_cast<const entities::Prop*>(n)->type == "secret_wall") wall = id;
  });
  ASSERT_NE(wall, 0);
  ASSERT_FALSE(host().lv.walkable(52, 4));
  put(0, centre(4));
  run(1.0);
  EXPECT_EQ(dir_of_host().room_state[4], Director::DORMANT);
  const int before = int(host().mobs.size());
  host()._open_secret(wall);
  hub->step(2);
  EXPECT_EQ(int(host().mobs.size()) - before, 3);
  EXPECT_EQ(dir_of_host().room_state[4], Director::ACTIVE);
  EXPECT_LT(glm::distance(host().checkpoint, host().lv.spawn), 0.01f);  // a secret room never moves it
  // The late friend gets the opened wall: its cells freed, the find announced.
  hub->release(1);
  hub->step(3);
  EXPECT_TRUE(client().lv.walkable(52, 4));
  EXPECT_TRUE(client().secret_open[4]);
  EXPECT_EQ(std::count(huds[1]->toasts.begin(), huds[1]->toasts.end(), "비밀 장소를 찾았어요!"), 1);
  EXPECT_EQ(living_enemies(client()), 3);
}

TEST_F(MissionDirector, TheObjectiveRefreshesAtMostOnceASecondAndNeverDuringAnAmbush) {
  start(record("nightspire"), 1);
  // Each frame the stored objective is spoiled, so every refresh that runs has something to send.
  auto spoiled_sends = [&](double seconds) {
    int sends = 0;
    for (int f = 0; f < int(seconds / hub->opt.dt + 0.5); ++f) {
      host().objective.text = "-";
      hub->step(1);
      sends += host().objective.text != "-";
    }
    return sends;
  };
  const int sends = spoiled_sends(3.0);
  EXPECT_GE(sends, 2);
  EXPECT_LE(sends, 3);
  run(1.1);
  EXPECT_EQ(host().objective.text, "앞으로 나아가세요");
  put(0, centre(2));
  hub->step(1);
  EXPECT_EQ(host().objective.text, "매복이다! 적들을 물리치세요!");
  EXPECT_EQ(spoiled_sends(3.0), 0);
}

// The developer mark boss_test, on a rescue mission whose final room would stay shut.
TEST(MissionDirectorMarks, BossTestOpensTheFinalRoomAndStartsTheHeroAtItsDoorway) {
  core::ProfileConfig pc;
  pc.seed = 1;
  pc.write_file = [](const std::string&, const std::string&) { return false; };
  core::Profile profile(pc);
  session::WorldContext ctx;
  ctx.profile = &profile;
  ctx.shape_level = [](World& w) {
    w.lv = strip_level();
    w.mission = record("gloomtangle");
  };
  for (bool mark : {false, true}) {
    SCOPED_TRACE(mark);
    profile.debug_meta = core::Json::object();
    if (mark) profile.debug_meta["boss_test"] = true;
    World w{ctx};
    w.build({"mission", "gloomtangle", 8, 1});
    Director* d = session::mission_director(w);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->final_ready, mark);
    const glm::vec3 doorway = w.lv.nearest_walkable({39.5f, 0.0f, 4.5f});
    EXPECT_EQ(w.local_hero->position() == doorway, mark);
    w.process(0.05);
    EXPECT_EQ(d->phase, mark ? "final" : "explore");
  }
}

// Every generated mission (and a boss floor of the endless dungeon), over three seeds, runs to its
// one mission end when a hero visits the path rooms in order, frees or breaks the goal props,
// survives by killing whatever rises and opens the reward chest.
TEST(MissionDirectorLevels, EveryMissionRunsToItsEnd) {
  std::vector<std::string> ids;
  for (const core::data::Mission& m : core::data::MISSIONS) ids.emplace_back(m.id.view());
  ids.push_back(core::data::deep_launch_id(5));
  for (const std::string& id : ids)
    for (int64_t seed : {31, 4242, 77}) {
      SCOPED_TRACE(id + " seed " + std::to_string(seed));
      engine::SceneTree tree;
      World* w = tree.root()->add_child(std::make_unique<World>(session::WorldContext{}));
      w->build({"mission", id, seed, 2});
      Director* d = session::mission_director(*w);
      ASSERT_NE(d, nullptr);
      entities::Hero& hero = *w->local_hero;
      auto beside = [&](glm::vec3 p) {
        for (glm::vec3 off : {glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0), glm::vec3(0, 0, 1), glm::vec3(0, 0, -1)}) {
          const glm::vec3 at = w->lv.nearest_walkable(p + off);
          if (std::hypot(at.x - p.x, at.z - p.z) < 1.9f) return at;
        }
        return w->lv.nearest_walkable(p);
      };
      int frames = 0;
      while (!w->mission_over && frames < 6000) {
        // the next thing to do
        const entities::Prop* goal = nullptr;
        if (d->goal_done < d->goal_n)
          w->props.each([&](int, engine::Node3D* n) {
            auto* p = static_cast<const entities::Prop*>(n);
            if (!goal && !p->opened && p->type == (d->goal == "rescue" ? "cage" : "brew")) goal = p;
          });
        const entities::Prop* reward = d->reward_id ? w->prop(d->reward_id) : nullptr;
        int room = -1;
        for (int r : d->path_rooms)
          if (d->room_state[r] == Director::DORMANT && (r != d->final_room || d->final_ready)) {
            room = r;
            break;
          }
        if (goal) {
          hero.set_position(beside(goal->position()));
          if (goal->type == "cage") {
            w->do_interact(*w->prop(goal->id));
          } else {  // what a swing at a cauldron ends with
            w->bcast("ev_prop", {goal->id, 1});
            w->on_brew_broken(goal->id);
          }
        } else if (reward && !reward->opened) {
          hero.set_position(beside(reward->position()));
          w->do_interact(*w->prop(reward->id));
        } else if (room >= 0) {
          hero.set_position(w->lv.nearest_walkable(w->lv.rooms[std::size_t(room)].center));
        }
        for (int f = 0; f < 5; ++f, ++frames) {
          for (int mid : w->mobs.ids()) {
            entities::Mob* m = w->mobs.get(mid);
            if (m && m->is_alive() && m->team == entities::Ent::TEAM_ENEMY) w->damage_mob(*m, 1e9, {});
          }
          hero.hp = hero.max_hp;
          tree.step(0.05);
        }
      }
      EXPECT_TRUE(w->mission_over);
      EXPECT_TRUE(w->mission_won);
      EXPECT_EQ(d->phase, "reward");
      EXPECT_TRUE(d->reward_opened);
    }
}
