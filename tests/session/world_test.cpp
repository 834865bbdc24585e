// The play session's first slice, headless: what build makes for each level kind, the arena's
// launch id, heroes by peer id and the load line.
#include "session/world.h"

#include <gtest/gtest.h>

#include "core/net/net.h"
#include "engine/scene_tree.h"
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
    EXPECT_EQ(w.env->smoothed(), w.lv.spawn);  // the camera starts on the spawn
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
