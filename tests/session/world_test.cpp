// The play session core, headless: what build makes for each level kind, the arena's launch
// ids, heroes by peer id and slot, ids, scaling, the stick-to-ground turn, the host update's
// order and the load line.
#include "session/world.h"

#include <gtest/gtest.h>

#include "core/profile_fixture.h"

#include "core/net/net.h"
#include "core/profile/profile.h"
#include "engine/net/call.h"
#include "engine/scene_tree.h"
#include "entities/hero/hero.h"
#include "entities/hero_input.h"
#include "entities/mob/mob.h"
#include "entities/prop/prop.h"
#include "core/data/creatures.h"
#include "support/host_combat_fixture.h"
#include "support/netns.h"
#include "support/recording_hud.h"
#include "support/session_hub.h"
#include "world/view/level_view.h"
#include "world/view/world_env.h"

using core::game::LoadRequest;
using session::World;

TEST(World, BuildsEveryLevelKind) {
  struct Case {
    LoadRequest request;
    int deep;
    bool pvp;
  };
  const Case cases[] = {
      {{"camp", "", 123, 1}, 0, false},
      {{"mission", "deep_dungeon:4", 77, 2}, 4, false},
      {{"arena", "arena:boost:9", 5, 1}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request.kind);
    World w{session::WorldContext{}};
    w.build(c.request);
    EXPECT_TRUE(w.ready_done);
    EXPECT_GT(w.lv.w, 0);
    EXPECT_EQ(w.deep_floor, c.deep);
    EXPECT_EQ(w.pvp, c.pvp);
    ASSERT_NE(w.env, nullptr);
    ASSERT_NE(w.view, nullptr);
    EXPECT_TRUE(w.env->camera()->is_current());
    EXPECT_EQ(w.env->smoothed(), w.focus_point());  // the camera starts on the hero
    EXPECT_FALSE(w.music_key.empty());
    ASSERT_NE(w.fx, nullptr);
    EXPECT_EQ(w.load_line().rfind("[load] " + c.request.kind + " " + c.request.mission + " ", 0), 0u) << w.load_line();
  }
  World arena{session::WorldContext{}};
  arena.build({"arena", "arena:boost:9", 5, 1});
  EXPECT_EQ(arena.arena_need, 5);  // wins clamped to 1..5
}

TEST(World, HeroesFollowThePlayerRegistry) {
  core::net::Net net;
  net.local_player = [] { return core::net::LocalPlayer{"라별", 0, "", "", ""}; };
  net.start_solo();
  session::WorldContext ctx;
  ctx.net = &net;
  World w{ctx};
  w.build({"camp", "", 1, 1});
  EXPECT_EQ(w.hero_peers(), std::vector<int>{1});
  w.add_hero(2);
  w.add_hero(2);
  EXPECT_EQ(w.hero_peers(), (std::vector<int>{1, 2}));
  w.remove_hero(1);
  EXPECT_EQ(w.hero_peers(), std::vector<int>{2});
  EXPECT_FALSE(w.has_hud());
  ASSERT_NE(w.hud, nullptr) << "a headless session keeps a null overlay of its own";
  EXPECT_EQ(w.controls, nullptr);
  w.open_screen("pause");
  EXPECT_FALSE(w.screen_open());
}

TEST(World, CameraAndLightsFollowTheFocusEachFrame) {
  engine::SceneTree tree;
  auto* w = tree.root()->make_child<World>(session::WorldContext{});
  w->build({"mission", "deep_dungeon:2", 9, 1});
  w->env->target = glm::vec3(0);
  tree.step(0.2);
  EXPECT_EQ(w->env->target, w->focus_point());
  EXPECT_EQ(w->view->focus, w->focus_point());
}

TEST(World, IdsSeedAndArenaLaunchIds) {
  World w{session::WorldContext{}};
  w.build({"mission", "gloomtangle", 4242, 1});
  EXPECT_EQ(w.new_id(), 10001);
  EXPECT_EQ(w.new_id(), 10002);
  engine::Rng same(uint64_t(4242 ^ 24301));
  EXPECT_EQ(w.rng.I(), same.I());

  struct Case {
    const char* id;
    int wins;
  };
  for (const Case c : {Case{"arena:boost:7", 5}, Case{"arena:fair", 3}, Case{"arena:fair:0", 1},
                       Case{"arena:fair:x", 1}, Case{"arena:boost:2", 2}}) {
    SCOPED_TRACE(c.id);
    World a{session::WorldContext{}};
    a.build({"arena", c.id, 5, 1});
    EXPECT_EQ(a.arena_need, c.wins);
    EXPECT_TRUE(a.pvp);
  }
}

TEST(World, StickToGroundDirection) {
  World w{session::WorldContext{}};
  struct Case {
    glm::vec2 stick;
    float length;
  };
  for (const Case c : {Case{{0.07f, 0.0f}, 0.0f}, Case{{0.0f, -0.0799f}, 0.0f}, Case{{0.5f, 0.0f}, 0.5f},
                       Case{{0.919f, 0.919f}, 1.0f}, Case{{-1.3f, 0.0f}, 1.0f}}) {
    SCOPED_TRACE(testing::Message() << c.stick.x << "," << c.stick.y);
    const glm::vec3 d = w.screen_to_world_dir(c.stick);
    EXPECT_NEAR(glm::length(d), c.length, 1e-4f);
    EXPECT_EQ(d.y, 0.0f);
  }
  // Up the screen walks away from the camera, toward -x and -z; right goes +x, -z.
  const glm::vec3 up = w.screen_to_world_dir({0.0f, -1.0f});
  EXPECT_NEAR(up.x, -0.7071f, 1e-3f);
  EXPECT_NEAR(up.z, -0.7071f, 1e-3f);
  const glm::vec3 right = w.screen_to_world_dir({1.0f, 0.0f});
  EXPECT_NEAR(right.x, 0.7071f, 1e-3f);
  EXPECT_NEAR(right.z, -0.7071f, 1e-3f);
  EXPECT_EQ(w.screen_to_world_dir({NAN, 0.0f}), glm::vec3(0.0f));
}

TEST(World, SlotsAreTakenModuloThree) {
  struct Case {
    int slot, index;
  };
  for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 0}, Case{5, 2}, Case{-1, 2}, Case{-3, 0},
                       Case{-100, 2}}) {
    EXPECT_EQ(session::slot_index(c.slot), c.index) << c.slot;
  }
}

TEST(World, HeroesStartAtTheirSlotsOffsetsOnWalkableGround) {
  core::net::Net net;
  net.start_solo();
  net.players[2].slot = 1;
  net.players[3].slot = 2;
  net.players[4].slot = -4;  // a damaged registry: slot 2
  session::WorldContext ctx;
  ctx.net = &net;
  World w{ctx};
  w.build({"mission", "gloomtangle", 11, 1});
  const glm::vec3 offsets[] = {{0, 0, 0}, {1.5f, 0, 0.5f}, {-0.5f, 0, 1.5f}, {-0.5f, 0, 1.5f}};
  for (int pid = 1; pid <= 4; ++pid) {
    SCOPED_TRACE(pid);
    const entities::Hero* h = w.heroes.get(pid);
    ASSERT_NE(h, nullptr);
    const glm::vec3 at = h->position();
    EXPECT_EQ(at, w.lv.nearest_walkable(w.lv.spawn + offsets[pid - 1]));
    EXPECT_TRUE(w.lv.walkable(int(std::floor(at.x)), int(std::floor(at.z))));
    EXPECT_EQ(h->net_pos, at);
    EXPECT_EQ(h->team, session::TEAM_HERO);
  }
  EXPECT_EQ(w.local_hero, w.heroes.get(1));
  EXPECT_EQ(w.heroes.ids(), (std::vector<int>{1, 2, 3, 4}));
  // A player without a record gets a hero with an empty look at slot 0.
  w.add_hero(9);
  EXPECT_EQ(w.heroes.get(9)->look.name, "");
  EXPECT_EQ(w.heroes.get(9)->position(), w.lv.nearest_walkable(w.lv.spawn));
}

TEST(World, ScalingFollowsPowerDifficultyAndParty) {
  core::net::Net net;
  net.start_solo();
  session::WorldContext ctx;
  ctx.net = &net;
  World w{ctx};
  w.build({"mission", "gloomtangle", 3, 2});  // power 3, "보통": +2, hp and damage 1.0
  EXPECT_EQ(w.power, 5);
  const double alone = w.hpm;
  EXPECT_NEAR(alone, 1.44, 1e-9);
  net.players[2] = {};
  w.add_hero(2);
  EXPECT_EQ(w.party_n, 2);
  EXPECT_NEAR(w.hpm, 1.944, 1e-9);
  EXPECT_NEAR(w.dmm, 1.3, 1e-9);
  EXPECT_NEAR(w.hpm, alone * 1.35, 1e-9);
  net.players.erase(2);
  w.remove_hero(2);
  EXPECT_NEAR(w.hpm, alone, 1e-9);
  // The camp counts as power 1; difficulty 0 lowers it.
  World camp{session::WorldContext{}};
  camp.build({"camp", "", 3, 0});
  EXPECT_EQ(camp.power, 0);
  EXPECT_NEAR(camp.hpm, 0.45, 1e-9);
}

TEST(World, AllDownCountdownHoldsRevivalTimers) {
  engine::SceneTree tree;
  auto* w = tree.root()->make_child<World>(session::WorldContext{});
  w->build({"camp", "", 5, 1});
  w->downed_peers[1] = true;
  w->auto_revive[1] = 0.1;
  w->all_down_t = 0.5;
  tree.run_frames(4, 0.125);
  EXPECT_EQ(w->all_down_t, 0.0);  // at 0 it still runs
  tree.run_frames(1, 0.125);      // the frame in which it ends holds the timers too
  EXPECT_LT(w->all_down_t, 0.0);
  EXPECT_DOUBLE_EQ(w->auto_revive.at(1), 0.1);
  tree.run_frames(1, 0.125);
  EXPECT_FALSE(w->auto_revive.count(1));
  EXPECT_FALSE(w->downed_peers.count(1));  // revived and out of the downed set
  EXPECT_TRUE(w->living_heroes().size() == 1);
}

TEST(World, LivingHeroesAndDeferredFreeing) {
  // The Net outlives the tree: freeing the World takes its calls out of the Net's table.
  core::net::Net net;
  engine::SceneTree tree;
  net.start_solo();
  net.players[2] = {};
  net.players[3] = {};
  session::WorldContext ctx;
  ctx.net = &net;
  auto* w = tree.root()->make_child<World>(ctx);
  w->build({"camp", "", 5, 1});
  w->downed_peers[2] = true;
  std::vector<int> living;
  for (auto* h : w->living_heroes()) living.push_back(h->peer_id);
  EXPECT_EQ(living, (std::vector<int>{1, 3}));
  // Freed heroes leave the tables at once and the tree at the end of the frame.
  entities::Hero* three = w->heroes.get(3);
  const std::size_t children = w->ents->child_count();
  w->remove_hero(3);
  w->remove_hero(2);
  EXPECT_FALSE(w->heroes.has(3));
  EXPECT_FALSE(w->downed_peers.count(2));
  EXPECT_EQ(w->ents->child_count(), children);
  EXPECT_TRUE(three->is_queued_for_deletion());
  tree.step(0.016);
  EXPECT_EQ(w->ents->child_count(), children - 2);
}

TEST(World, CampObjectiveIsTheHostsAndTheLoadLineCountsEveryStage) {
  REQUIRE_PRIVATE_NETNS();
  test_support::SessionHub::Options o;
  o.players = 2;
  test_support::SessionHub hub(o);
  ASSERT_TRUE(hub.start());
  EXPECT_EQ(hub.world(0).objective.text, "캠프");
  EXPECT_EQ(hub.world(0).objective.sub, "지도 탁자에서 다음 모험을 골라요");
  // A client learns the objective and the lives from the host's full state, never by itself.
  EXPECT_EQ(hub.world(1).objective.text, "캠프");
  EXPECT_EQ(hub.world(0).lives, 5);
  EXPECT_EQ(hub.world(1).lives, 5);
  for (const char* part : {" gen=", " mesh=", " hud=", " props=", " ents=", " total=", " q=1 safe=false"})
    EXPECT_NE(hub.world(0).load_line().find(part), std::string::npos) << part;
}

TEST(World, ThreeWorldsPlayOneLevel) {
  REQUIRE_PRIVATE_NETNS();
  test_support::SessionHub::Options o;
  o.players = 3;
  o.level = {"mission", "gloomtangle", 321, 2};
  o.link = {5, 0.1, 0.1};
  test_support::SessionHub hub(o);
  ASSERT_TRUE(hub.start());
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    World& w = hub.world(i);
    EXPECT_EQ(w.my_id(), i + 1);
    EXPECT_EQ(w.is_host(), i == 0);
    EXPECT_EQ(w.heroes.ids(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(w.local_hero, w.heroes.get(i + 1));
    EXPECT_EQ(w.lv.vox, hub.world(0).lv.vox);  // the same level everywhere
    EXPECT_NEAR(w.hpm, 1.44 * 1.7, 1e-9);
  }
  EXPECT_EQ(hub.net(0).ready_peers.size(), 2u);
  // The last to join, in slot 2, starts beside the spawn on every device.
  const World& host = hub.world(0);
  EXPECT_EQ(host.heroes.get(3)->look.slot, 2);
  EXPECT_EQ(host.heroes.get(3)->position(), host.lv.nearest_walkable(host.lv.spawn + glm::vec3(-0.5f, 0, 1.5f)));
  hub.step(120);
  // A client that leaves takes its hero with it everywhere.
  hub.net(2).close();
  ASSERT_TRUE(hub.run_until([&] { return !hub.world(0).heroes.has(3) && !hub.world(1).heroes.has(3); }));
  EXPECT_NEAR(hub.world(0).hpm, 1.44 * 1.35, 1e-9);
}

TEST(World, RoomViewMarkPutsTheHeroInThatRoom) {
  core::ProfileConfig pc;
  pc.seed = 1;
  pc.write_file = [](const std::string&, const std::string&) { return false; };
  core::Profile profile(pc);
  session::WorldContext ctx;
  ctx.profile = &profile;
  for (const core::Json& mark : {core::Json(2), core::Json(999), core::Json("x")}) {
    SCOPED_TRACE(mark.dump());
    profile.debug_meta["room_view"] = mark;
    profile_test::LogCapture log;
    World w{ctx};
    w.build({"mission", "gloomtangle", 8, 1});
    ASSERT_NE(w.local_hero, nullptr);
    const glm::vec3 want = mark == core::Json(2) ? w.lv.rooms[2].center : w.lv.nearest_walkable(w.lv.spawn);
    EXPECT_EQ(w.local_hero->position(), want);
    EXPECT_EQ(w.env->smoothed(), want);  // the camera snapped there
    // A room the level lacks is said, with the rooms it has; the flag reader refuses non-numbers.
    const auto lines = log.tagged("flags");
    ASSERT_EQ(lines.size(), mark == core::Json(999) ? 1u : 0u);
    if (!lines.empty()) {
      EXPECT_NE(lines[0].find("--room=999: this level has rooms 0.." + std::to_string(w.lv.rooms.size() - 1)),
                std::string::npos) << lines[0];
    }
  }
}

TEST(World, AnOlderSessionLeavingKeepsTheNewerOnesCalls) {
  core::net::Net net;
  net.start_solo();
  session::WorldContext ctx;
  ctx.net = &net;
  auto older = std::make_unique<World>(ctx);
  auto newer = std::make_unique<World>(ctx);
  older.reset();
  for (const char* call : {"ev_snap", "rq_melee", "rpc_hero_state"}) EXPECT_TRUE(net.link().calls().has(call)) << call;
  newer.reset();
  EXPECT_FALSE(net.link().calls().has("ev_snap"));  // with no session, calls are refused by the link
}

TEST(World, TablesKeepInsertionOrder) {
  session::IdTable<int> t;
  int a = 1, b = 2, c = 3;
  t.put(30, &c);
  t.put(10, &a);
  t.put(20, &b);
  t.put(10, &b);  // a known id keeps its place
  EXPECT_EQ(t.ids(), (std::vector<int>{30, 10, 20}));
  EXPECT_EQ(t.get(10), &b);
  EXPECT_TRUE(t.erase(30));
  EXPECT_FALSE(t.erase(30));
  EXPECT_EQ(t.get(30), nullptr);
  std::vector<int> seen;
  t.each([&](int id, int*) { seen.push_back(id); });
  EXPECT_EQ(seen, (std::vector<int>{10, 20}));
}

namespace {
// An overlay whose input reader only holds a stick.
struct StickHud : test_support::RecordingHud, entities::HeroInput {
  glm::vec2 stick{0.0f};
  StickHud() { input = this; }
  glm::vec2 move() const override { return stick; }
  bool held(std::string_view) const override { return false; }
  bool just(std::string_view) override { return false; }
};
}  // namespace

TEST(World, TheCameraFollowsTheHeroAndLeadsTheStick) {
  engine::SceneTree tree;
  StickHud* hud = nullptr;
  session::WorldContext ctx;
  ctx.make_hud = [&hud](World&) {
    auto h = std::make_unique<StickHud>();
    hud = h.get();
    return h;
  };
  auto* w = tree.root()->make_child<World>(ctx);
  w->toast("before");  // no overlay yet: nothing, no crash
  w->build({"camp", "", 5, 1});
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(w->controls, hud);
  w->toast("안녕");
  EXPECT_EQ(hud->toasts, std::vector<std::string>{"안녕"});
  w->env->lead = glm::vec3(0.0f);
  w->process(0.1);  // stick at rest: no lead
  EXPECT_EQ(w->env->lead, glm::vec3(0.0f));
  EXPECT_EQ(w->env->target, w->local_hero->position());
  hud->stick = {0.0f, -1.0f};  // up the screen
  w->process(0.1);             // the lead goes a fifth of the way (2 × 0.1) toward 1.2 × the ground direction
  const glm::vec3 want = 0.2f * 1.2f * w->screen_to_world_dir({0.0f, -1.0f});
  EXPECT_NEAR(w->env->lead.x, want.x, 1e-5f);
  EXPECT_NEAR(w->env->lead.z, want.z, 1e-5f);
  for (int i = 0; i < 40; ++i) w->process(0.6);  // factor capped at 1: it lands on the lead
  EXPECT_NEAR(glm::length(w->env->lead), 1.2f, 1e-4f);
}

// The snapshot countdown is set back to the period (no carry) and forgives the rounding of summed
// frame times, so 60 fps gives the full twenty a second.
TEST(World, SnapshotsPerSecondAtCommonFrameRates) {
  REQUIRE_PRIVATE_NETNS();
  struct Case {
    int fps, per_second;
  };
  for (const Case c : {Case{30, 15}, Case{60, 20}, Case{144, 18}}) {
    SCOPED_TRACE(c.fps);
    test_support::SessionHub::Options o;
    o.players = 2;
    o.dt = 1.0 / c.fps;
    test_support::SessionHub hub(o);
    ASSERT_TRUE(hub.start());
    hub.step(c.fps);
    int snaps = 0;
    hub.wire.set_tap([&](const engine::net::LocalNet::Sent& s) {
      auto call = engine::net::decode_call(s.data->data(), s.data->size());
      if (call && call->name == "ev_snap" && s.from == 0) ++snaps;
    });
    hub.step(c.fps);  // one second
    EXPECT_EQ(snaps, c.per_second);
  }
}

// "--near_table" puts the hero beside the map table and names the table's prompt and reach in the
// "[dbg]" line; "--fx-test" sets three stunned, very tough zombies beside the hero, not rising.
TEST(World, DeveloperMarksPlaceTheHeroAndTheEffectTestZombies) {
  core::ProfileConfig pc;
  pc.seed = 1;
  pc.write_file = [](const std::string&, const std::string&) { return false; };
  core::Profile profile(pc);
  profile.debug_meta["near_table"] = true;
  profile.debug_meta["fx_test"] = true;
  session::WorldContext ctx;
  ctx.profile = &profile;
  test_support::LogLines log;
  World w{ctx};
  w.build({"camp", "", 5, 1});
  ASSERT_NE(w.local_hero, nullptr);

  const entities::Prop* table = nullptr;
  w.props.each([&](int, engine::Node3D* n) {
    if (static_cast<entities::Prop*>(n)->type == "map_table") table = static_cast<entities::Prop*>(n);
  });
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(w.local_hero->position(), w.lv.nearest_walkable(table->position() + glm::vec3(1.2f, 0, 1.0f)));
  std::string line;
  for (const std::string& l : log.lines)
    if (l.rfind("[dbg] table at ", 0) == 0) line = l;
  EXPECT_NE(line.find("prompt \"미션 고르기\" radius 3.00"), std::string::npos) << line;

  const glm::vec3 at = w.local_hero->position();
  ASSERT_EQ(w.mobs.size(), 3u);
  int k = 0;
  w.mobs.each([&](int, entities::Mob* m) {
    SCOPED_TRACE(k);
    EXPECT_EQ(m->kind, "zombie");
    EXPECT_NE(m->state, entities::Mob::S_SPAWN) << "no rise";
    EXPECT_NEAR(m->max_hp, core::data::mob("zombie").hp * 80.0 * w.hpm, 1e-6);
    EXPECT_TRUE(m->has_status("stun"));
    const glm::vec3 want = w.lv.free_spot(w.lv.nearest_walkable(at + glm::vec3(2.2f + 0.9f * k, 0, -1.0f + k)), 0.3f);
    EXPECT_LT(glm::length(m->position() - want), 1e-4f);
    ++k;
  });
  w.mobs.each([&](int, entities::Mob* m) {
    for (const auto& s : m->status) {
      if (s.name == "stun") {
        EXPECT_DOUBLE_EQ(s.left, World::FX_TEST_STUN);
      }
    }
  });
}

TEST(World, NoEffectTestZombiesWithoutTheMark) {
  World w{session::WorldContext{}};
  w.build({"camp", "", 5, 1});
  EXPECT_TRUE(w.mobs.empty());
}

// The camera starts at the zoom setting times the display's own zoom, and the shake setting is
// asked at every shake, so switching it in play acts at once.
TEST(World, StartingZoomHasTheDeviceZoomAndTheShakeSettingActsAtOnce) {
  core::ProfileConfig pc;
  pc.seed = 1;
  pc.write_file = [](const std::string&, const std::string&) { return false; };
  core::Profile profile(pc);
  profile.set_setting("zoom", 1.2);
  session::WorldContext ctx;
  ctx.profile = &profile;
  ctx.device_zoom = [] { return 0.88f; };
  World w{ctx};
  w.build({"camp", "", 5, 1});
  EXPECT_NEAR(w.base_zoom, 1.2f * 0.88f, 1e-6);
  EXPECT_NEAR(w.env->zoom, 1.2f * 0.88f, 1e-6);
  EXPECT_FLOAT_EQ(w.device_zoom(), 0.88f);

  w.cam_shake(0.3f);
  EXPECT_FLOAT_EQ(w.env->shake, 0.3f);
  profile.set_setting("shake", false);
  w.cam_shake(0.3f);
  EXPECT_FLOAT_EQ(w.env->shake, 0.3f) << "off: ignored at once";
  profile.set_setting("shake", true);
  w.cam_shake(0.3f);
  EXPECT_FLOAT_EQ(w.env->shake, 0.6f) << "on again: at once";

  World plain{session::WorldContext{}};
  plain.build({"camp", "", 5, 1});
  EXPECT_FLOAT_EQ(plain.base_zoom, 1.0f) << "no display zoom given counts as 1";
}
