// The screens over a real session through WorldScreenSession: the level map marks the session's
// chests, cages and cauldrons until they are opened, and the results screen lists the items the
// hero picked up.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "entities/hero/hero.h"
#include "entities/prop/prop.h"
#include "entities/records/spawn_records.h"
#include "session/world.h"
#include "support/screen_fixture.h"
#include "ui/hud/hud.h"
#include "ui/hud/world_hud.h"
#include "ui/screens/map_screen.h"
#include "ui/screens/results_screen.h"
#include "ui/screens/world_screen_session.h"

namespace {

using namespace screen_test;

// A session built offline under the themed interface, with the game's overlay and adapters.
struct WorldScreens : ScreenFixture {
  session::World* w = nullptr;
  ui::Hud* hud = nullptr;

  void build(const std::string& kind, const std::string& mission) {
    session::WorldContext ctx;
    ctx.profile = profile.get();
    ctx.make_hud = [this](session::World& world) {
      auto h = std::make_unique<ui::Hud>(nullptr, services(),
                                         std::make_unique<ui::WorldScreenSession>(world, nullptr));
      h->setup(std::make_unique<ui::WorldHud>(world));
      hud = h.get();
      return h;
    };
    w = tree.root()->add_child(std::make_unique<session::World>(ctx));
    w->build({kind, mission, 31, 1});
    frame();
  }
  // The session's unopened props of a type.
  int unopened(const std::string& type) const {
    int n = 0;
    w->props.each([&](int, engine::Node3D* node) {
      const auto* p = static_cast<const entities::Prop*>(node);
      n += p->type == type && !p->opened;
    });
    return n;
  }
  static int count(const ui::MapScreen& m, const std::string& what) {
    return int(std::count_if(m.markers().begin(), m.markers().end(), [&](const auto& k) { return k.what == what; }));
  }
};

TEST_F(WorldScreens, TheMapMarksTheSessionsUnopenedChestsCagesAndCauldrons) {
  struct Case {
    const char* mission;
    const char* type;    // a type this mission plans
    const char* marker;  // its marker
  };
  for (const Case c : {Case{"gloomtangle", "cage", "villager"}, Case{"bogmire", "brew", "brew"},
                       Case{"bogmire", "chest", "chest"}}) {
    SCOPED_TRACE(std::string(c.mission) + " " + c.type);
    build("mission", c.mission);
    ASSERT_GT(unopened(c.type), 0);
    w->open_screen("map");
    frame();
    auto* map = dynamic_cast<ui::MapScreen*>(hud->screen());
    ASSERT_NE(map, nullptr);
    for (const char* type : {"chest", "cage", "brew"}) {
      const std::string marker = std::string(type) == "cage" ? "villager" : type;
      EXPECT_EQ(count(*map, marker), unopened(type)) << type;
    }
    // Opened on the host's word: gone from the map on the next frame.
    const int before = count(*map, c.marker);
    int first = 0;
    w->props.each([&](int id, engine::Node3D* node) {
      if (!first && static_cast<entities::Prop*>(node)->type == c.type) first = id;
    });
    w->ev_prop(first, 1);
    frame();
    EXPECT_EQ(count(*map, c.marker), before - 1);
    w->close_screen();
    tree.root()->remove_child(w);
  }
}

TEST_F(WorldScreens, TheResultsListThePickedUpItems) {
  build("mission", "gloomtangle");
  ASSERT_NE(w->local_hero, nullptr);
  const glm::vec3 at = w->local_hero->position();
  for (const char* id : {"sword", "bow"}) {
    entities::PickupData d;
    d.item = profile->make_item(id, 4, 1);
    w->collect_pickup(*w->spawn_local_pickup("item", at, d));
  }
  ASSERT_EQ(w->stats.items.size(), 2u);
  EXPECT_EQ(w->stats.items[0]["id"], "sword");
  EXPECT_EQ(w->stats.items[1]["id"], "bow");
  EXPECT_TRUE(w->stats.items[0].contains("uid")) << "the record the profile keeps";
  w->end_mission(true);
  frame();
  auto* results = dynamic_cast<ui::ResultsScreen*>(hud->screen());
  ASSERT_NE(results, nullptr);
  EXPECT_NE(label(results, "얻은 아이템"), nullptr);
  ASSERT_NE(results->items_grid(), nullptr);
  EXPECT_EQ(results->items_grid()->children().size(), 2u);
}

}  // namespace
