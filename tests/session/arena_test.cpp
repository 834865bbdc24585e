// Arena matches on the hub of Worlds with the arena level: the match's timeline across devices
// (waiting, frozen round starts at the spawn points, the fight, round wins with their banners and
// sounds, the result), a draw, the lone player's growing champion and a friend ending its rounds,
// the score line, late joiners in each state, and ev_arena's bad input.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "core/data/formulas.h"
#include "core/profile/profile.h"
#include "engine/log.h"
#include "engine/net/value.h"
#include "entities/hero/hero.h"
#include "entities/hero_input.h"
#include "entities/mob/mob.h"
#include "session/director/arena_director.h"
#include "session/world.h"
#include "support/netns.h"
#include "support/session_hub.h"
#include "support/sound_log.h"
#include "support/recording_hud.h"

using engine::net::IntMap;
using engine::net::StrMap;
using engine::net::Vec3;
using session::ArenaDirector;
using session::World;
using test_support::SessionHub;

namespace {

// Everything the arena shows on one device, in order.
using ArenaHud = test_support::RecordingHud;

const engine::Color OWN{1.0f, 0.9f, 0.4f}, OTHER{1.0f, 0.55f, 0.5f};

bool same(const engine::Color& a, const engine::Color& b) {
  return std::abs(a.r - b.r) < 1e-6f && std::abs(a.g - b.g) < 1e-6f && std::abs(a.b - b.b) < 1e-6f;
}

class Arena : public ::testing::Test {
 protected:
  static constexpr double DT = 0.05;
  void SetUp() override { REQUIRE_PRIVATE_NETNS(); }

  // `late` clients come in only through join().
  void start(int players, const std::string& launch, int late = 0) {
    SessionHub::Options o;
    o.players = players;
    o.level = {"arena", launch, 5, 1};
    o.dt = DT;
    o.late = late;
    huds.assign(3, nullptr);
    for (int i = 0; i < 3; ++i) sounds.push_back(std::make_unique<test_support::SoundLog>(kSounds));
    o.make_hud = [this](int i) {
      auto h = std::make_unique<ArenaHud>();
      huds[std::size_t(i)] = h.get();
      return h;
    };
    o.sfx = [this](int i) { return sounds[std::size_t(i)]->sfx.get(); };
    hub = std::make_unique<SessionHub>(o);
    ASSERT_TRUE(hub->start());
  }
  World& host() { return hub->world(0); }
  ArenaDirector& director() { return *session::arena_director(host()); }
  entities::Hero& hero(int device) { return *hub->world(device).local_hero; }
  std::vector<std::string>& played(int device) { return sounds[std::size_t(device)]->played; }
  ArenaHud& hud(int device) { return *huds[std::size_t(device)]; }
  void knock_down(int device) {
    entities::Hero& h = hero(device);
    h.invuln = 0;
    h.take_hit(1e9, h.position());
    ASSERT_TRUE(h.downed);
  }
  // Steps until the host's director is in `state` (then one frame more, so clients have it).
  void until(const std::string& state, int max_frames = 400) {
    ASSERT_TRUE(hub->run_until([&] { return director().state == state; }, max_frames)) << state;
    hub->step(1);
  }
  // The walkable point a hero is reset to for spawn point i.
  glm::vec3 spawn(int i) { return host().lv.nearest_walkable(host().lv.arena_spawns[std::size_t(i)]); }

  static inline const std::vector<std::string> kSounds = {"horn", "victory", "victory_short", "down"};
  // The sounds outlive the hub: its Worlds let go of their Sfx as they are freed.
  std::vector<std::unique_ptr<test_support::SoundLog>> sounds;
  std::unique_ptr<SessionHub> hub;
  std::vector<ArenaHud*> huds;
};

}  // namespace

TEST_F(Arena, TwoPlayersPlayTheMatchToItsResultOnBothDevices) {
  start(2, "arena:fair:2");
  ASSERT_EQ(director().state, "wait");
  EXPECT_EQ(hud(0).text, "결투장");
  EXPECT_EQ(hud(1).text, "결투장");
  EXPECT_EQ(hud(1).sub, "2판 먼저 이기면 우승!");
  // Hurt before the round, so the reset shows.
  for (int d : {0, 1}) {
    hero(d).invuln = 0;
    hero(d).take_hit(5, hero(d).position());
    ASSERT_LT(hero(d).hp, hero(d).max_hp);
  }

  // 1.5 s of waiting, nobody frozen.
  while (director().state == "wait") {
    EXPECT_FALSE(host().frozen);
    EXPECT_FALSE(hub->world(1).frozen);
    hub->step(1);
  }
  EXPECT_NEAR(double(host().frames) * DT, 1.5, DT + 1e-9);
  const long long round_at = host().frames;
  hub->step(1);
  for (int d : {0, 1}) {
    SCOPED_TRACE(d);
    World& w = hub->world(d);
    EXPECT_TRUE(w.frozen);
    ASSERT_EQ(hud(d).rounds.size(), 1u);
    EXPECT_EQ(hud(d).rounds[0].n, 1);
    EXPECT_DOUBLE_EQ(hud(d).rounds[0].intro, 1.2);
    EXPECT_DOUBLE_EQ(hud(d).rounds[0].t, 3.0);
    EXPECT_LT(glm::distance(hero(d).position(), spawn(d)), 0.01f) << "peer " << d + 1 << " at point " << d;
    EXPECT_DOUBLE_EQ(hero(d).hp, hero(d).max_hp);
    EXPECT_EQ(hud(d).text, "결투장 · 라운드 1");
    EXPECT_EQ(hud(d).prog, "둘 0  :  라별 0");
  }
  hub->step(2);
  EXPECT_LT(glm::distance(host().heroes.get(2)->position(), spawn(1)), 0.5f) << "the client's reset reached the host";

  // The fight 4.2 s after the round start.
  until("fight");
  EXPECT_NEAR(double(host().frames - 1 - round_at) * DT, 4.2, DT + 1e-9);
  for (int d : {0, 1}) {
    SCOPED_TRACE(d);
    EXPECT_FALSE(hub->world(d).frozen);
    ASSERT_FALSE(hud(d).banners.empty());
    EXPECT_EQ(hud(d).banners.back().text, "싸워라!");
    EXPECT_TRUE(same(hud(d).banners.back().col, {1.0f, 0.85f, 0.3f}));
    EXPECT_DOUBLE_EQ(hud(d).banners.back().dur, 1.0);
    EXPECT_EQ(played(d), std::vector<std::string>{"horn"});
  }

  // Peer 2 goes down: the host's player takes the round, in its colour here and the other there.
  // (A fall has its own "down" on the fallen hero's device; the lost round adds one.)
  const std::size_t heard0 = played(0).size(), heard1 = played(1).size();
  knock_down(1);
  until("round_end", 10);
  EXPECT_EQ(std::vector<std::string>(played(0).begin() + long(heard0), played(0).end()),
            std::vector<std::string>{"victory_short"});
  EXPECT_EQ(std::vector<std::string>(played(1).begin() + long(heard1), played(1).end()),
            (std::vector<std::string>{"down", "down"}));
  for (int d : {0, 1}) {
    SCOPED_TRACE(d);
    const ArenaHud::Banner& b = hud(d).banners.back();
    EXPECT_EQ(b.text, "라별 승리!");
    EXPECT_TRUE(same(b.col, d == 0 ? OWN : OTHER));
    EXPECT_DOUBLE_EQ(b.dur, 2.4);
    EXPECT_EQ(hud(d).prog, "둘 0  :  라별 1");
  }
  EXPECT_GE(hero(0).cheer_t, 0.0);
  EXPECT_LT(hero(1).cheer_t, 0.0);

  // Round 2 after 3.2 s: peer 2 stands again.
  const long long won_at = host().frames - 1;
  until("countdown");
  EXPECT_NEAR(double(host().frames - 1 - won_at) * DT, 3.2, DT + 1e-9);
  EXPECT_EQ(hud(1).rounds.size(), 2u);
  EXPECT_EQ(hud(1).rounds.back().n, 2);
  EXPECT_FALSE(hero(1).downed);
  EXPECT_TRUE(host().downed_peers.empty());
  until("fight");
  knock_down(1);
  until("round_end", 10);
  // The winning round still shows its banner for 3.2 s before the result.
  hub->step(int(3.0 / DT));
  EXPECT_TRUE(hud(0).ends.empty());
  until("done", 10);
  for (int d : {0, 1}) {
    SCOPED_TRACE(d);
    EXPECT_TRUE(hub->world(d).frozen);
    ASSERT_EQ(hud(d).ends.size(), 1u);
    const ArenaHud::End& e = hud(d).ends[0];
    EXPECT_EQ(e.winner, 1);
    EXPECT_EQ(e.name, "라별");
    EXPECT_EQ(e.score, (std::map<int, int>{{1, 2}, {2, 0}}));
    EXPECT_EQ(e.names, (std::map<int, std::string>{{-1, "챔피언"}, {1, "라별"}, {2, "둘"}}));
    EXPECT_EQ(played(d).back(), "victory");
    const std::vector<std::string> tail(hud(d).order.end() - 2, hud(d).order.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"banner 라별 승리!", "end"}));
  }
  hub->step(40);
  EXPECT_EQ(director().state, "done");
  EXPECT_EQ(hud(0).ends.size(), 1u) << "the result comes once";
}

// A player who holds the stick through the countdown: the frozen hero stands still on its own
// device and in the state it sends, so no device shows it walking in place.
TEST_F(Arena, AFrozenHeroSendsAndShowsStandingStill) {
  struct Stick : entities::HeroInput {
    glm::vec2 move() const override { return {1.0f, 0.0f}; }
    bool held(std::string_view) const override { return false; }
    bool just(std::string_view) override { return false; }
  } stick;
  start(2, "arena:fair:2");
  hub->world(1).controls = &stick;
  entities::Hero& mine = hero(1);
  entities::Hero& seen = *host().heroes.get(2);
  hub->step(6);
  ASSERT_EQ(director().state, "wait");
  ASSERT_GT(mine.cur_speed, 0.5) << "walking before the round";
  ASSERT_EQ(mine.anim_code(), entities::ANIM_WALK);
  until("countdown");
  ASSERT_TRUE(hub->world(1).frozen);
  for (int f = 0; f < 10; ++f) {
    hub->step(1);
    EXPECT_EQ(mine.cur_speed, 0.0) << "frame " << f;
    EXPECT_EQ(mine.anim_code(), entities::ANIM_IDLE) << "frame " << f;
  }
  EXPECT_EQ(seen.net_anim, entities::ANIM_IDLE);
  EXPECT_EQ(seen.cur_speed, 0.0);
  const glm::vec3 still = mine.position();
  hub->step(5);
  EXPECT_EQ(mine.position(), still);
}

TEST_F(Arena, BothDownInOneFrameIsADrawAndTheNextRoundFollows) {
  start(2, "arena:fair:2");
  until("fight");
  knock_down(0);
  knock_down(1);
  until("round_end", 10);
  for (int d : {0, 1}) {
    SCOPED_TRACE(d);
    const ArenaHud::Banner& b = hud(d).banners.back();
    EXPECT_EQ(b.text, "무승부!");
    EXPECT_TRUE(same(b.col, {0.9f, 0.9f, 1.0f}));
    EXPECT_DOUBLE_EQ(b.dur, 2.4);
    EXPECT_EQ(played(d), (std::vector<std::string>{"horn", "down"})) << "the fall's own: a draw has none";
  }
  EXPECT_EQ(director().score, (std::vector<std::pair<int, int>>{{1, 0}, {2, 0}}));
  until("countdown");
  EXPECT_EQ(director().round_n, 2);
  EXPECT_FALSE(hero(0).downed);
  EXPECT_FALSE(hero(1).downed);
}

TEST_F(Arena, TheLoneChampionGrowsEachRoundAndAFriendEndsItsRounds) {
  start(2, "arena:fair:3", 1);
  // Gear of power 5 on the host: pw = power_mult(5).
  core::Profile& p = host().profile();
  p.data["equip"]["melee"] = p.add_item(p.make_item("sword", 5, 0))["uid"];
  ASSERT_EQ(p.hero_power(), 5);
  const double pw = core::data::power_mult(5);
  // Session factors of their own, which the champion's options undo.
  host().hpm = 1.8;
  host().dmm = 1.3;
  until("countdown");
  ASSERT_NE(director().champ_id, 0);
  entities::Mob* champ = host().mobs.get(director().champ_id);
  ASSERT_NE(champ, nullptr);
  EXPECT_NEAR(champ->max_hp, 260 * pw, 1e-6);
  EXPECT_NEAR(champ->dmg, 13 * 0.7 * pw, 1e-6);
  EXPECT_NEAR(champ->yaw, std::numbers::pi, 1e-6);
  const entities::StatusEntry* stun = champ->find_status("stun");
  ASSERT_NE(stun, nullptr);
  EXPECT_GT(stun->left, 4.0);
  EXPECT_LT(glm::distance(champ->position(), host().lv.arena_spawns[1]), 1.0f);
  EXPECT_EQ(hud(0).prog, "라별 0  :  챔피언 0");
  EXPECT_EQ(hud(0).prog.find("?"), std::string::npos);
  // It stands still through the countdown, until the fight.
  const glm::vec3 at = champ->position();
  while (director().state == "countdown") {
    hub->step(1);
    ASSERT_LT(glm::distance(champ->position(), at), 0.01f);
  }

  // Round 1: the hero falls, the champion wins.
  knock_down(0);
  until("round_end", 10);
  EXPECT_EQ(hud(0).banners.back().text, "챔피언 승리!");
  EXPECT_TRUE(same(hud(0).banners.back().col, OTHER));
  EXPECT_EQ(played(0).back(), "down");
  // Round 2: the hero beats the champion.
  until("fight");
  champ = host().mobs.get(director().champ_id);
  ASSERT_NE(champ, nullptr);
  EXPECT_NEAR(champ->max_hp, 260 * pw * 1.12, 1e-6);
  host().kill_mob(*champ, 1, {});
  until("round_end", 10);
  EXPECT_EQ(hud(0).banners.back().text, "라별 승리!");
  // Round 3: 1.24 times the first.
  until("countdown");
  champ = host().mobs.get(director().champ_id);
  ASSERT_NE(champ, nullptr);
  EXPECT_NEAR(champ->max_hp, 260 * pw * 1.24, 1e-6);
  EXPECT_NEAR(champ->dmg, 13 * 0.7 * pw * 1.24, 1e-6);
  until("fight");
  knock_down(0);
  until("round_end", 10);

  // A friend comes in between rounds: no champion any more, its wins stay in the line.
  ASSERT_TRUE(hub->join(1));
  until("countdown");
  EXPECT_EQ(director().champ_id, 0);
  int living = 0;
  host().mobs.each([&](int, entities::Mob* m) { living += !m->dead; });
  EXPECT_EQ(living, 0) << "the last champion went with the round start";
  EXPECT_EQ(hud(0).prog, "둘 0  :  라별 1  :  챔피언 2");
  EXPECT_EQ(hud(1).prog, hud(0).prog);
  EXPECT_LT(glm::distance(hero(1).position(), spawn(1)), 0.01f) << "the friend got a spawn point";
}

TEST_F(Arena, ScoreLineOrdersKeysDownwardAndNamesLeaversWithAQuestionMark) {
  start(3, "arena:fair:3");
  until("countdown");
  // Spawn points go to peers 1, 2, 3 in ascending order; the line lists 3, 2, 1.
  for (int d : {0, 1, 2}) EXPECT_LT(glm::distance(hero(d).position(), spawn(d)), 0.01f) << d;
  EXPECT_EQ(hud(0).prog, "셋 0  :  둘 0  :  라별 0");
  EXPECT_EQ(director().champ_id, 0);
  hub->net(2).close();
  ASSERT_TRUE(hub->run_until([&] { return !host().heroes.has(3); }, 200));
  director().score = {{1, 2}, {ArenaDirector::CHAMP, 1}, {3, 1}, {2, 0}};
  EXPECT_EQ(director().progress(), "? 1  :  둘 0  :  라별 2  :  챔피언 1");
}

TEST_F(Arena, TheFirstKeyToTheTopScoreTakesTheMatch) {
  start(1, "arena:fair:1");
  // Keys with the same wins: the one that entered first wins, whatever its number.
  director().score = {{2, 1}, {1, 1}};
  director().state = "round_end";
  director().t = 0.01;
  hub->step(2);
  ASSERT_EQ(hud(0).ends.size(), 1u);
  EXPECT_EQ(hud(0).ends[0].winner, 2);
  EXPECT_EQ(hud(0).ends[0].name, "?") << "a key without a current name";
}

TEST_F(Arena, LateJoinersSeeTheMatchAsItStands) {
  struct Case {
    const char* what;
    const char* state;  // the host's state when the joiner comes in
  };
  for (const Case c : {Case{"countdown", "countdown"}, Case{"fight", "fight"}, Case{"done", "done"}}) {
    SCOPED_TRACE(c.what);
    hub.reset();
    sounds.clear();
    start(2, "arena:fair:1", 1);
    if (std::string(c.state) == "done") {
      until("fight");
      knock_down(0);
      until("round_end", 10);
    }
    until(c.state);
    if (std::string(c.state) == "countdown") hub->step(10);  // half a second into the intro
    ASSERT_TRUE(hub->join(1));
    const double host_left = director().t;
    hub->step(1);
    World& j = hub->world(1);
    if (std::string(c.state) == "countdown") {
      EXPECT_TRUE(j.frozen);
      ASSERT_EQ(hud(1).rounds.size(), 1u);
      const ArenaHud::Round& r = hud(1).rounds[0];
      EXPECT_EQ(r.n, 1);
      EXPECT_NEAR(r.intro + r.t, host_left, 2 * DT + 1e-9) << "the joiner counts down with the host";
      EXPECT_NEAR(r.t, 3.0, 1e-9);
      EXPECT_GT(r.intro, 0.0);
      EXPECT_LT(r.intro, 1.2 - 0.5);
      EXPECT_LT(glm::distance(hero(1).position(), j.lv.nearest_walkable(j.lv.spawn)), 2.0f) << "no spawn: not reset";
      until("fight");
      EXPECT_FALSE(j.frozen);
    } else if (std::string(c.state) == "fight") {
      EXPECT_FALSE(j.frozen);
      EXPECT_TRUE(hud(1).rounds.empty());
      EXPECT_TRUE(hud(1).ends.empty());
    } else {
      EXPECT_TRUE(j.frozen);
      ASSERT_EQ(hud(1).ends.size(), 1u);
      ASSERT_EQ(hud(0).ends.size(), 1u);
      EXPECT_EQ(hud(1).ends[0].winner, ArenaDirector::CHAMP);
      EXPECT_EQ(hud(1).ends[0].name, "챔피언");
      EXPECT_EQ(hud(1).ends[0].score, hud(0).ends[0].score);
      EXPECT_EQ(hud(1).ends[0].names, hud(0).ends[0].names);
      EXPECT_EQ(played(1).back(), "victory");
    }
  }
}

TEST_F(Arena, BadArenaEventsAreSkippedOrDropped) {
  start(2, "arena:fair:3");
  World& client = hub->world(1);
  std::vector<std::string> lines;
  static std::vector<std::string>* sink = nullptr;
  sink = &lines;
  engine::set_log_sink([](std::string_view l, void*) { sink->emplace_back(l); }, nullptr);
  // From a client: dropped at the gate, with one line.
  EXPECT_FALSE(host().gate().deliver("ev_arena", 2, {"fight", StrMap{}}));
  // Unknown: nothing happens.
  EXPECT_TRUE(client.gate().deliver("ev_arena", 1, {"dance", StrMap{}}));
  EXPECT_FALSE(client.frozen);
  // A round with broken entries: the good spawn still resets the hero; numbers are clamped.
  const glm::vec3 good = spawn(2);
  IntMap spawns{{1, "here"}, {2, Vec3{good.x, good.y, good.z}}};
  StrMap spawns_text{{"x", Vec3{0, 0, 0}}, {"2", Vec3{good.x, good.y, good.z}}};
  for (const engine::net::Value& sp : {engine::net::Value(spawns), engine::net::Value(spawns_text)}) {
    hero(1).set_position(client.lv.spawn);
    ASSERT_TRUE(client.gate().deliver("ev_arena", 1, {"round", StrMap{{"n", -4}, {"spawns", sp}, {"t", 99.0}, {"intro", -1.0}}}));
    EXPECT_TRUE(client.frozen);
    EXPECT_LT(glm::distance(hero(1).position(), good), 0.01f);
    const ArenaHud::Round& r = hud(1).rounds.back();
    EXPECT_EQ(r.n, 0);
    EXPECT_DOUBLE_EQ(r.t, 10.0);
    EXPECT_DOUBLE_EQ(r.intro, 0.0);
  }
  // Absent times take the defaults.
  ASSERT_TRUE(client.gate().deliver("ev_arena", 1, {"round", StrMap{{"n", 2}}}));
  EXPECT_DOUBLE_EQ(hud(1).rounds.back().intro, 1.2);
  EXPECT_DOUBLE_EQ(hud(1).rounds.back().t, 3.0);
  // A win without a name, and a result with broken entries.
  ASSERT_TRUE(client.gate().deliver("ev_arena", 1, {"round_win", StrMap{{"winner", 1}}}));
  EXPECT_EQ(hud(1).banners.back().text, "? 승리!");
  ASSERT_TRUE(client.gate().deliver(
      "ev_arena", 1,
      {"match", StrMap{{"winner", 1},
                       {"score", IntMap{{1, 2}, {2, "lots"}, {-1, 1}}},
                       {"names", StrMap{{"1", "라별"}, {"one", "?"}, {"-1", "챔피언"}, {"2", 7}}}}}));
  ASSERT_EQ(hud(1).ends.size(), 1u);
  EXPECT_EQ(hud(1).ends[0].name, "?");
  EXPECT_EQ(hud(1).ends[0].score, (std::map<int, int>{{-1, 1}, {1, 2}}));
  EXPECT_EQ(hud(1).ends[0].names, (std::map<int, std::string>{{-1, "챔피언"}, {1, "라별"}}));
  engine::set_log_sink(nullptr, nullptr);
  sink = nullptr;
  auto count = [&](const std::string& part) {
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
  };
  EXPECT_EQ(count("dropped ev_arena from peer 2"), 1);
  EXPECT_EQ(count("[net] ev_arena round: 1 malformed entries skipped"), 2);
  EXPECT_EQ(count("[net] ev_arena match: 3 malformed entries skipped"), 1);
}
