// Downed heroes, revival and lives across devices on the hub: the countdown, lives and respawn,
// an ally's revive, the automatic revival and the timers it pauses, the camp and the arena, a
// leaver, and the host's checks on revive requests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/log.h"
#include "entities/hero/hero.h"
#include "session/director/arena_director.h"
#include "session/world.h"
#include "support/netns.h"
#include "support/session_hub.h"
#include "support/recording_hud.h"

using session::World;
using test_support::SessionHub;

namespace {

using test_support::RecordingHud;

// Where capture() puts its lines. A test points it at a vector on its own stack, and while it is
// null capture() drops what it gets.
std::vector<std::string>* g_host_lines = nullptr;
void capture(std::string_view line, void*) {
  // The devices share one process and so one log sink. Keeping just the lines tagged [host] lets a
  // test count the host's refusals without a client's output mixed in.
  if (g_host_lines && line.find("[host]") != std::string_view::npos) g_host_lines->emplace_back(line);
}

// Devices count from 0 and peers from 1, so the hero of device 1 is peer 2 in downed_peers,
// auto_revive and heroes. Device 0 is the host.
class DownedLives : public ::testing::Test {
 protected:
  void SetUp() override { REQUIRE_PRIVATE_NETNS(); }
  void TearDown() override {
    // The hub outlives the test body but the vector of captured lines does not, so the sink and
    // the pointer must both be reset here before anything logs again.
    engine::set_log_sink(nullptr, nullptr);
    g_host_lines = nullptr;
  }

  void start(int players, core::game::LoadRequest level = {"mission", "gloomtangle", 4242, 1}) {
    SessionHub::Options o;
    o.players = players;
    o.level = level;
    // At 0.05 s a step, 20 steps make a second; the short hub->step() counts in the tests rest on
    // this.
    o.dt = 0.05;
    huds.assign(3, nullptr);
    o.make_hud = [this](int i) {
      auto h = std::make_unique<RecordingHud>();
      // The hub's side owns the HUD once it is returned. This raw pointer is for reading what was
      // recorded and is good only while that owner lives.
      huds[std::size_t(i)] = h.get();
      return h;
    };
    hub = std::make_unique<SessionHub>(o);
    ASSERT_TRUE(hub->start());
    hub->step(4);
  }
  entities::Hero& hero(int device) { return *hub->world(device).local_hero; }
  // Strikes the device's own copy of its hero, with invulnerability cleared first so the hit
  // counts. The host's downed_peers follows only after the hub has stepped.
  void knock_down(int device) {
    entities::Hero& h = hero(device);
    h.invuln = 0;
    h.take_hit(1e9, h.position());
    ASSERT_TRUE(h.downed);
  }
  // Steps until `seconds` of play have passed.
  void run(double seconds) { hub->step(int(seconds / hub->opt.dt + 0.5)); }

  std::unique_ptr<SessionHub> hub;
  std::vector<RecordingHud*> huds;
};

}  // namespace

TEST_F(DownedLives, SoloFallsCostALifeEachAndTheSixthLeavesTheHeroDown) {
  start(1);
  World& w = hub->world(0);
  ASSERT_EQ(w.lives, 5);
  // Set away from the spawn, where each fall happens, so that the distance check below tells a
  // respawn at the checkpoint from a hero that merely stood up.
  w.checkpoint = w.lv.nearest_walkable(w.lv.spawn + glm::vec3(4, 0, 0));
  for (int fall = 1; fall <= 5; ++fall) {
    SCOPED_TRACE(fall);
    hero(0).set_position(w.lv.spawn);
    knock_down(0);
    hub->step(1);
    EXPECT_TRUE(w.downed_peers.count(1));
    EXPECT_GE(w.all_down_t, 0.0);  // every hero is down at once: the countdown runs
    // The two runs bracket the countdown: 0.05 + 1.9 = 1.95 s after the fall the hero is still
    // down, and at 2.15 s it is up.
    run(1.9);
    EXPECT_TRUE(hero(0).downed);  // not yet
    run(0.2);
    EXPECT_FALSE(hero(0).downed);
    EXPECT_EQ(w.lives, 5 - fall);
    EXPECT_DOUBLE_EQ(hero(0).hp, hero(0).max_hp);
    EXPECT_LT(glm::distance(hero(0).position(), w.checkpoint), 0.01f);  // slot 0: no offset
    EXPECT_TRUE(w.downed_peers.empty());
    EXPECT_TRUE(w.auto_revive.empty());  // the 10 s revival never came first
    hero(0).invuln = 0;
  }
  // Five falls took lives from 5 to 0, and the fifth still brought the hero back. The sixth takes
  // it to -1, which means no respawn, while the toast goes on showing 0.
  knock_down(0);
  run(2.2);
  EXPECT_EQ(w.lives, -1);
  EXPECT_TRUE(hero(0).downed);
  const std::vector<std::string>& t = huds[0]->toasts;
  ASSERT_FALSE(t.empty());
  EXPECT_EQ(t.back(), "목숨이 하나 줄었어요 (남은 목숨: 0)");
  EXPECT_EQ(std::count(t.begin(), t.end(), "쓰러졌어요!"), 6);
  EXPECT_EQ(std::count(t.begin(), t.end(), "목숨이 하나 줄었어요 (남은 목숨: 4)"), 1);
}

TEST_F(DownedLives, AnAllyBesideTheDownedRevivesItAfterItsTime) {
  start(2);
  World& host = hub->world(0);
  World& client = hub->world(1);
  const glm::vec3 at = host.lv.spawn;
  hero(1).set_position(client.lv.nearest_walkable(at + glm::vec3(1, 0, 0)));
  hero(0).set_position(at + glm::vec3(30, 0, 0));  // far: nobody helps yet
  hub->step(4);
  knock_down(1);
  hub->step(4);
  ASSERT_TRUE(host.downed_peers.count(2));
  // Accepts 0.04 to 0.26 s gone from the timer, since the host starts it when it learns of the
  // fall, some steps after the knock-down.
  EXPECT_NEAR(host.auto_revive.at(2), World::AUTO_REVIVE_TIME - 0.15, 0.11);
  EXPECT_LT(host.all_down_t, 0.0);  // one still stands
  hero(0).set_position(hero(1).position() + glm::vec3(1.5f, 0, 0));
  hub->step(3);
  ASSERT_GT(host.revive_prog, 0.0);
  EXPECT_EQ(host.revive_target, 2);
  // The revive is bracketed too: after 0.15 + 1.3 = 1.45 s beside the ally the hero is still down,
  // and after 1.95 s it is up with half its health and no life spent.
  run(1.3);
  EXPECT_TRUE(hero(1).downed);
  run(0.5);
  EXPECT_FALSE(hero(1).downed);
  EXPECT_DOUBLE_EQ(hero(1).hp, 0.5 * hero(1).max_hp);
  EXPECT_FALSE(host.downed_peers.count(2));
  EXPECT_FALSE(host.auto_revive.count(2));
  EXPECT_EQ(host.lives, 5);
  hub->step(4);
  EXPECT_EQ(host.revive_prog, 0.0);  // nobody down in range: the ring hides
  ASSERT_FALSE(huds[0]->revive.empty());
  EXPECT_EQ(huds[0]->revive.back(), -1.0);
  // The HUD gets -1 for a hidden ring, so the last value alone would not show that the ring ever
  // filled; the maximum does.
  EXPECT_GT(*std::max_element(huds[0]->revive.begin(), huds[0]->revive.end()), 0.9);
}

TEST_F(DownedLives, NobodyHelpingTheHeroRisesByItselfAfterTenSeconds) {
  start(2);
  World& host = hub->world(0);
  hero(0).set_position(host.lv.spawn + glm::vec3(30, 0, 0));
  hub->step(2);
  knock_down(1);
  run(9.5);
  EXPECT_TRUE(hero(1).downed);
  run(1.0);
  EXPECT_FALSE(hero(1).downed);
  EXPECT_DOUBLE_EQ(hero(1).hp, 0.5 * hero(1).max_hp);
  EXPECT_TRUE(host.downed_peers.empty());
  EXPECT_EQ(host.lives, 5);
}

TEST_F(DownedLives, TheCountdownPausesARevivalTimerAndThePartyLosesALife) {
  start(2);
  World& host = hub->world(0);
  hero(0).set_position(host.lv.spawn + glm::vec3(30, 0, 0));
  hub->step(2);
  knock_down(1);
  run(9.0);  // one second left on its timer
  ASSERT_TRUE(host.auto_revive.count(2));
  const double left = host.auto_revive.at(2);
  EXPECT_NEAR(left, 1.0, 0.11);
  knock_down(0);
  hub->step(1);
  EXPECT_GE(host.all_down_t, 0.0);
  // Longer than the second left on the timer, so a timer that kept running would have raised hero
  // 1 by now. The next run brings the total to 2.25 s, past the countdown.
  run(1.5);
  EXPECT_DOUBLE_EQ(host.auto_revive.at(2), left);  // paused
  EXPECT_TRUE(hero(1).downed);
  run(0.7);
  EXPECT_EQ(host.lives, 4);
  EXPECT_EQ(hub->world(1).lives, 4);
  EXPECT_FALSE(hero(0).downed);
  EXPECT_FALSE(hero(1).downed);
  // Slot offsets keep the two apart around the checkpoint.
  EXPECT_GT(glm::distance(hero(0).position(), hero(1).position()), 1.0f);
  EXPECT_TRUE(host.auto_revive.empty());
}

TEST_F(DownedLives, InTheCampAnAllDownCostsNoLife) {
  start(1, {"camp", "", 7, 1});
  World& w = hub->world(0);
  const int before = w.lives;
  // Moved off the spawn first, so that ending on it proves the camp put the hero back there.
  hero(0).set_position(w.lv.nearest_walkable(w.lv.spawn + glm::vec3(5, 0, 3)));
  knock_down(0);
  run(2.2);
  EXPECT_FALSE(hero(0).downed);
  EXPECT_EQ(w.lives, before);
  EXPECT_LT(glm::distance(hero(0).position(), w.lv.nearest_walkable(w.lv.spawn)), 0.01f);
}

TEST_F(DownedLives, InTheArenaTheDownedSetIsKeptAndNothingElse) {
  start(1, {"arena", "arena:fair:1", 5, 1});
  World& w = hub->world(0);
  const int before = w.lives;
  // A fall in the fight of a one-win match: the champion takes it, and no later round start
  // stands the hero up again.
  session::ArenaDirector* director = session::arena_director(w);
  ASSERT_NE(director, nullptr);
  ASSERT_TRUE(hub->run_until([&] { return director->state == "fight"; }, 200));
  knock_down(0);
  // Outlasts both the 2 s countdown and the 10 s revival, so either one, if it ran in the arena,
  // would have shown by now.
  run(12.0);
  EXPECT_EQ(director->state, "done");
  EXPECT_TRUE(hero(0).downed);
  EXPECT_TRUE(w.downed_peers.count(1));
  EXPECT_TRUE(w.auto_revive.empty());
  EXPECT_LT(w.all_down_t, 0.0);
  EXPECT_EQ(w.lives, before);
  w.gate().deliver("rq_downed", 1, {1, false});
  EXPECT_FALSE(w.downed_peers.count(1));
}

TEST_F(DownedLives, ALeaverBesideTheOnlyDownedHeroStartsTheCountdown) {
  start(2);
  World& host = hub->world(0);
  // Out of reach, so hero 1 keeps the countdown from starting by standing, without reviving hero 0
  // before it leaves.
  hero(1).set_position(host.lv.spawn + glm::vec3(30, 0, 0));
  hub->step(2);
  knock_down(0);
  hub->step(2);
  ASSERT_LT(host.all_down_t, 0.0);
  hub->net(1).close();
  ASSERT_TRUE(hub->run_until([&] { return !host.heroes.has(2); }));
  EXPECT_GE(host.all_down_t, 0.0);
  run(2.2);
  EXPECT_EQ(host.lives, 4);
  EXPECT_FALSE(hero(0).downed);
}

TEST_F(DownedLives, TheHostDropsReviveRequestsItCannotTrust) {
  start(3);
  World& host = hub->world(0);
  std::vector<std::string> lines;
  g_host_lines = &lines;
  engine::set_log_sink(capture, nullptr);
  struct Case {
    const char* what;
    int sender;
    int reviver, target;
    std::function<void()> arrange;
  };
  // Puts everyone on one spot so that distance refuses nothing unless a case moves a hero. The hub
  // is not stepped afterwards, so no update from a client replaces these positions.
  auto near_all = [&] {
    // The host judges by its own copies of the heroes.
    for (int id : host.heroes.ids()) host.heroes.get(id)->set_position(host.lv.nearest_walkable(host.lv.spawn));
  };
  // In each case the sender is the reviver it names, so the sender rule is met and the refusal has
  // to come from the host's own checks on the heroes.
  const Case cases[] = {
      {"itself", 2, 2, 2, [&] { host.downed_peers[2] = true; }},
      {"a reviver from afar", 2, 2, 3,
       [&] {
         host.downed_peers[3] = true;
         host.heroes.get(2)->set_position(host.lv.spawn + glm::vec3(20, 0, 0));
       }},
      {"a downed reviver", 2, 2, 3,
       [&] {
         host.downed_peers[3] = true;
         host.downed_peers[2] = true;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    near_all();
    host.downed_peers.clear();
    // Runs after the reset, so a case starts from standing heroes side by side and adds just its
    // own obstacle.
    c.arrange();
    const auto before = host.downed_peers;
    lines.clear();
    host.gate().deliver("rq_revive", c.sender, {c.reviver, c.target});
    EXPECT_EQ(host.downed_peers, before);
    EXPECT_EQ(lines.size(), 1u);
  }
  // Naming another reviver is refused by the receipt rules; a target no longer down does nothing.
  near_all();
  host.downed_peers = {{3, true}};
  EXPECT_FALSE(host.gate().deliver("rq_revive", 2, {1, 3}));
  EXPECT_TRUE(host.downed_peers.count(3));
  host.downed_peers.clear();
  lines.clear();
  // A request for a hero already up changes nothing and logs nothing, unlike the refusals above,
  // which leave one line each.
  host.gate().deliver("rq_revive", 2, {2, 3});
  EXPECT_TRUE(lines.empty());
  // A trusted one revives.
  host.downed_peers = {{3, true}};
  host.auto_revive = {{3, 4.0}};
  host.gate().deliver("rq_revive", 2, {2, 3});
  EXPECT_TRUE(host.downed_peers.empty());
  EXPECT_TRUE(host.auto_revive.empty());
  // A down report from a peer without a hero is ignored with a line.
  lines.clear();
  // Peer 1 still has its hero here, so this report must pass silently: the single line counted at
  // the end belongs to the second report, sent after the erase.
  host.gate().deliver("rq_downed", 1, {1, true});
  host.heroes.erase(1);
  host.gate().deliver("rq_downed", 1, {1, true});
  EXPECT_EQ(lines.size(), 1u);
}

TEST_F(DownedLives, NoRevivalInTheArenaOnTheHost) {
  start(2, {"arena", "arena:fair:1", 5, 1});
  World& host = hub->world(0);
  std::vector<std::string> lines;
  g_host_lines = &lines;
  engine::set_log_sink(capture, nullptr);
  host.downed_peers = {{2, true}};
  // With the reviver standing right beside a downed ally, the request would be granted in a
  // mission; what refuses it here is the arena.
  host.heroes.get(2)->set_position(hero(0).position());
  host.gate().deliver("rq_revive", 1, {1, 2});
  EXPECT_TRUE(host.downed_peers.count(2));
  EXPECT_EQ(lines.size(), 1u);
}
