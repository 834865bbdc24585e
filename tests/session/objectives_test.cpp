// Objectives, the mission's end and late joiners on the hub: the "changed" flag, texts cut to a
// sane length, one end per session on every device, and the full state a late joiner receives in
// its order (creatures with the host's health, objective, lives, join move, boss bars, outcome).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/net/call.h"
#include "entities/hero/hero.h"
#include "entities/mob/mob.h"
#include "entities/records/spawn_records.h"
#include "session/world.h"
#include "support/netns.h"
#include "support/session_hub.h"
#include "support/recording_hud.h"

using session::World;
using test_support::SessionHub;

namespace {

using test_support::RecordingHud;

// Starts a hub for each test and listens in at two places: each device's HUD, kept by device
// number, and the names of the calls the host sends. Tests compare these records with the worlds'
// own state.
class Objectives : public ::testing::Test {
 protected:
  void SetUp() override { REQUIRE_PRIVATE_NETNS(); }

  // `late`: device 1 builds its level but reports it loaded only on release.
  void start(int players, bool late, core::game::LoadRequest level = {"mission", "gloomtangle", 4242, 1}) {
    SessionHub::Options o;
    o.players = players;
    o.level = level;
    o.dt = 0.05;
    // One slot for each possible device, so no test may start more than three players.
    huds.assign(3, nullptr);
    o.make_hud = [this](int i) {
      auto h = std::make_unique<RecordingHud>();
      // The world owns the HUD; this plain pointer is for looking at it and is valid only while
      // the hub lives.
      huds[std::size_t(i)] = h.get();
      return h;
    };
    hub = std::make_unique<SessionHub>(o);
    // Must be set before the hub starts, or the device would already have reported its level as
    // loaded.
    if (late && players > 1) hub->devices[1].hold_loaded = true;
    ASSERT_TRUE(hub->start());
    hub->step(4);
    // The tap goes in after the start and the first steps, so calls sent while joining are not
    // recorded unless the joiner is held back.
    hub->wire.set_tap([this](const engine::net::LocalNet::Sent& s) {
      auto call = engine::net::decode_call(s.data->data(), s.data->size());
      // Snapshots and hero states are left out as steady traffic, which would bury the calls the
      // tests look for. Data that does not decode is skipped.
      if (call && s.from == 0 && call->name != "ev_snap" && call->name != "rpc_hero_state")
        to_client.push_back(call->name);
    });
  }

  std::unique_ptr<SessionHub> hub;
  std::vector<RecordingHud*> huds;
  std::vector<std::string> to_client;
};

}  // namespace

TEST_F(Objectives, EveryDeviceStoresTheObjectiveAndFlagsANewHeadline) {
  start(2, false);
  World& host = hub->world(0);
  World& client = hub->world(1);
  // Drops the headlines shown since the start, so the list compared below holds just the ones set
  // here.
  huds[1]->objectives.clear();
  host.set_objective("방을 지나가요", "보라뫼", "", {1, 0, 2});
  host.set_objective("방을 지나가요", "보라뫼", "1/3", {1, 0, 2});
  host.set_objective(std::string(2000, 'a'), "", "", {0, 0, 0});
  client.set_objective("클라이언트", "", "", {});  // only the host sets objectives
  hub->step(3);
  using Obj = RecordingHud::Headline;
  const std::string cut(World::MAX_OBJECTIVE_TEXT, 'a');
  // The flag follows the headline text: going from no progress to "1/3" under the same headline is
  // not a change, while new text is. The list has exactly three entries, so the client's own
  // attempt must leave no trace.
  const std::vector<Obj> want{{"방을 지나가요", true}, {"방을 지나가요", false}, {cut, true}};
  EXPECT_EQ(huds[1]->objectives, want);
  // The host's HUD was not cleared, so only its latest headline is compared.
  EXPECT_EQ(huds[0]->objectives.back(), Obj({cut, true}));
  EXPECT_EQ(client.objective.text, cut);
  // A long Korean text is cut on a character boundary.
  host.set_objective(std::string(300, 'x') + "", "", "", {});
  std::string korean;
  for (int i = 0; i < 100; ++i) korean += "가";  // 3 bytes each
  host.set_objective(korean, "", "", {});
  hub->step(3);
  // With characters of 3 bytes, a length that divides by 3 means none was cut in half. If the
  // limit were 200 bytes, the text would have to end at 198.
  EXPECT_EQ(client.objective.text.size() % 3, 0u);
  EXPECT_LE(client.objective.text.size(), World::MAX_OBJECTIVE_TEXT);
}

TEST_F(Objectives, TheMissionEndsOncePerSessionWhicheverOutcomeComesFirst) {
  start(2, false);
  World& host = hub->world(0);
  host.end_mission(true);
  // The first outcome stands: this loss and the repeated win after it must neither change the
  // result nor be sent.
  host.end_mission(false);
  host.end_mission(true);
  hub->step(4);
  const int ends = int(std::count(to_client.begin(), to_client.end(), "ev_mission_end"));
  EXPECT_EQ(ends, 1);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(hub->world(i).mission_over);
    EXPECT_TRUE(hub->world(i).mission_won);
    EXPECT_EQ(huds[std::size_t(i)]->results, std::vector<bool>{true});
    EXPECT_GE(hub->world(i).local_hero->cheer_t, 0.0);
  }
  // An all-down after the end changes nothing.
  host.all_down_t = -1;
  // Lives are noted before both heroes go down. In a running mission this would cost a life or end
  // it in failure.
  const int lives = host.lives;
  for (int i = 0; i < 2; ++i) {
    hub->world(i).local_hero->invuln = 0;
    hub->world(i).local_hero->take_hit(1e9, {});
  }
  // 60 steps of 0.05 s make 3 s, longer than the 2.5 s in which
  // RunningOutOfLivesFailsTheMissionEverywhere sees its failure through.
  hub->step(60);
  EXPECT_EQ(host.lives, lives);
}

TEST_F(Objectives, RunningOutOfLivesFailsTheMissionEverywhere) {
  start(2, false);
  World& host = hub->world(0);
  // With no lives in reserve, the next time everyone is down takes the count to -1, and that is
  // what ends the mission.
  host.lives = 0;
  for (int i = 0; i < 2; ++i) {
    hub->world(i).local_hero->invuln = 0;
    // Each hero is struck on its own device, where its health is kept. Both must fall, since one
    // hero still standing would keep the mission going.
    hub->world(i).local_hero->take_hit(1e9, {});
  }
  hub->step(50);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(hub->world(i).mission_over);
    EXPECT_FALSE(hub->world(i).mission_won);
    EXPECT_EQ(hub->world(i).lives, -1);
    EXPECT_EQ(huds[std::size_t(i)]->results, std::vector<bool>{false});
    EXPECT_TRUE(hub->world(i).local_hero->downed);  // the heroes stay down
  }
}

TEST_F(Objectives, TheCampNeverEnds) {
  start(1, false, {"camp", "", 7, 1});
  hub->world(0).end_mission(true);
  hub->step(2);
  EXPECT_FALSE(hub->world(0).mission_over);
  EXPECT_TRUE(huds[0]->results.empty());
}

TEST_F(Objectives, ALateJoinerGetsTheFullStateInOrder) {
  start(2, true);
  World& host = hub->world(0);
  World& late = hub->world(1);
  // The enchanted zombie and the slime of size 1 differ from a plain spawn, so a joiner that
  // merely built default creatures would show the wrong health or enchantment.
  entities::MobSpawnOptions ench;
  ench.ench = true;
  entities::MobSpawnOptions small;
  small.size = 1;
  const glm::vec3 at = host.lv.spawn + glm::vec3(3, 0, 3);
  entities::Mob* a = host.spawn_mob("zombie", at, ench);
  entities::Mob* b = host.spawn_mob("slime", at, small);
  entities::Mob* boss = host.spawn_mob("arch_grimkin", at, {});
  ASSERT_TRUE(a && b && boss);
  host.set_objective("보스를 물리치세요", "보라뫼", "", {5, 0, 5});
  host.lives = 2;
  // The checkpoint is moved off the spawn point so that the join move can be told apart from
  // staying where the hero began.
  host.checkpoint = host.lv.nearest_walkable(host.lv.spawn + glm::vec3(4, 0, 1));
  host.end_mission(false);
  hub->step(2);
  // Emptied just before the release, so what follows is what the joiner's arrival caused.
  to_client.clear();
  hub->release(1);
  hub->step(6);
  const std::vector<std::string> order{"ev_spawn_mobs", "ev_objective", "rpc_lives_sync", "rpc_join_pos",
                                       "rpc_boss_bar", "ev_mission_end"};
  std::vector<std::string> got;
  // Other calls may come in between and are ignored, but a listed call sent twice would be kept
  // twice and break the comparison.
  for (const std::string& n : to_client)
    if (std::find(order.begin(), order.end(), n) != order.end()) got.push_back(n);
  EXPECT_EQ(got, order);
  for (entities::Mob* m : {a, b, boss}) {
    SCOPED_TRACE(m->kind);
    entities::Mob* copy = late.mobs.get(m->id);
    ASSERT_NE(copy, nullptr);
    EXPECT_NEAR(copy->max_hp, m->max_hp, 1e-9);
    EXPECT_EQ(copy->enchanted, m->enchanted);
  }
  EXPECT_EQ(late.objective.text, "보스를 물리치세요");
  EXPECT_EQ(late.lives, 2);
  // The joiner is placed at the checkpoint even though the mission is already over; the outcome
  // arrives last.
  EXPECT_LT(glm::distance(late.local_hero->position(), host.checkpoint), 0.01f);
  ASSERT_FALSE(huds[1]->bosses.empty());  // the spawn may show it too; the bar ends on the boss
  EXPECT_EQ(huds[1]->bosses.back().id, boss->id);
  EXPECT_TRUE(late.mission_over);
  EXPECT_FALSE(late.mission_won);
  EXPECT_EQ(huds[1]->results, std::vector<bool>{false});
}

TEST_F(Objectives, AJoinerThatWalkedAwayStaysAndTheCampSendsNoJoinMove) {
  start(2, true, {"camp", "", 7, 1});
  World& host = hub->world(0);
  World& late = hub->world(1);
  hub->release(1);
  hub->step(6);
  EXPECT_EQ(late.objective.text, "캠프");
  EXPECT_EQ(std::count(to_client.begin(), to_client.end(), "rpc_join_pos"), 0);
  EXPECT_EQ(std::count(to_client.begin(), to_client.end(), "ev_mission_end"), 0);
  // Join moves by hand: one within range of the spawn moves, one further away does not.
  const glm::vec3 target = late.lv.nearest_walkable(late.lv.spawn + glm::vec3(3, 0, 0));
  // The hero stands 7 from its spawn point, which is too far for the join move to take effect;
  // back at the spawn point, the same call moves it.
  late.local_hero->set_position(late.lv.spawn + glm::vec3(7, 0, 0));
  const glm::vec3 away = late.local_hero->position();
  // Delivered by hand as if peer 1, the host, had sent it, since the camp sends no join move of
  // its own.
  late.gate().deliver("rpc_join_pos", 1, {engine::net::Vec3{target.x, target.y, target.z}});
  EXPECT_EQ(late.local_hero->position(), away);
  late.local_hero->set_position(late.lv.spawn);
  late.gate().deliver("rpc_join_pos", 1, {engine::net::Vec3{target.x, target.y, target.z}});
  EXPECT_LT(glm::distance(late.local_hero->position(), target), 0.01f);
  // A boss bar for an unknown creature changes nothing.
  late.gate().deliver("rpc_boss_bar", 1, {424242});
  EXPECT_TRUE(huds[1]->bosses.empty());
  (void)host;
}
