// The overlay and its screens over a real session (the game's own adapters): closing with no
// screen open still brings play back and refreshes the hero, the inventory's stats line makes the
// hero recompute its stats, and without a local hero the boss bar and the host line wait.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "entities/hero/hero.h"
#include "entities/hero/hero_stats.h"
#include "entities/mob/mob.h"
#include "session/world.h"
#include "support/netns.h"
#include "support/screen_fixture.h"
#include "support/session_hub.h"
#include "ui/hud/hud.h"
#include "ui/hud/world_hud.h"
#include "ui/screens/inventory_screen.h"
#include "ui/screens/world_screen_session.h"

namespace {

using test_support::SessionHub;

// Puts a camp World into the screen tree with a Hud made by the context's factory, and keeps raw
// pointers to both while the tree and the world own them. The tests edit the profile given to that
// world, drive the hud and then read the hero, so a changed stat shows that the refresh passed
// from hud through session to hero.
struct HudOverWorld : screen_test::ScreenFixture {
  session::World* w = nullptr;
  ui::Hud* hud = nullptr;
  void SetUp() override {
    ScreenFixture::SetUp();
    session::WorldContext ctx;
    ctx.profile = profile.get();
    ctx.make_hud = [this](session::World& world) {
      auto h = std::make_unique<ui::Hud>(nullptr, services(), std::make_unique<ui::WorldScreenSession>(world, nullptr));
      h->setup(std::make_unique<ui::WorldHud>(world));
      // The raw pointer is taken before the return, because ownership leaves with the unique_ptr.
      hud = h.get();
      return h;
    };
    w = tree.root()->add_child(std::make_unique<session::World>(ctx));
    w->build({"camp", "", 7, 1});
    // The build may already have placed the hero, so one is added only when it is missing.
    if (!w->local_hero) w->add_hero(1);
    frame();
  }
  // A strong armour in the profile's items (not worn yet); its uid.
  int armour() { return profile->add_item(profile->make_item("plate_armor", 9, 0))["uid"].get<int>(); }
};

TEST_F(HudOverWorld, ClosingWithNoScreenOpenBringsPlayBackAndRefreshesTheHero) {
  entities::Hero* h = w->local_hero;
  ASSERT_NE(h, nullptr);
  ASSERT_NE(hud, nullptr);
  const double before = h->max_hp;
  // Writing the uid straight into the profile leaves the hero on its old stats, so the later rise
  // in health can be credited to close_screen.
  profile->data["equip"]["armor"] = armour();  // worn without any screen
  // Pause and disabled controls are set by hand to give close_screen something to undo although no
  // screen put them there.
  tree.set_paused(true);
  hud->controls()->enabled = false;
  ASSERT_FALSE(hud->screen_open());
  hud->close_screen();
  EXPECT_TRUE(hud->controls()->enabled);
  EXPECT_FALSE(tree.paused()) << "offline the pause is lifted";
  EXPECT_GT(h->max_hp, before) << "the hero's stats were recomputed";
  EXPECT_EQ(h->max_hp, entities::max_hp(entities::stats_input(*profile)));
  EXPECT_EQ(h->look.armor, "plate_armor") << "and its look rebuilt from the profile";
}

TEST_F(HudOverWorld, TheInventoryStatsLineMakesTheHeroRecomputeItsStats) {
  entities::Hero* h = w->local_hero;
  ASSERT_NE(h, nullptr);
  const double before = h->max_hp;
  const int uid = armour();
  hud->open_screen("inventory");
  frame();
  auto* inv = dynamic_cast<ui::InventoryScreen*>(hud->screen());
  ASSERT_NE(inv, nullptr);
  // The line shows whole numbers, so the expected text goes through lround as well.
  EXPECT_NE(inv->stats_line()->text().find("최대 체력 " + std::to_string(std::lround(before))), std::string::npos);
  click(inv->grid_slot(uid));
  frame();
  click(button(inv->detail(), "장착하기"));
  frame();
  // With the screen still open, the new health cannot have come from the refresh that closing
  // does.
  ASSERT_TRUE(hud->screen_open());
  EXPECT_GT(h->max_hp, before) << "the hero has the armour's health while the inventory is open";
  EXPECT_EQ(h->max_hp, entities::max_hp(entities::stats_input(*profile)));
  EXPECT_NE(inv->stats_line()->text().find("최대 체력 " + std::to_string(std::lround(h->max_hp))), std::string::npos)
      << inv->stats_line()->text();
}

TEST(HudOverHub, WithoutALocalHeroTheBossBarAndTheHostLineWait) {
  REQUIRE_PRIVATE_NETNS();
  ui::Hud* hud = nullptr;
  std::unique_ptr<SessionHub> hub;
  SessionHub::Options o;
  o.players = 1;
  // The factory reads hub when it is called, not when it is defined, so it must not run before hub
  // is assigned below; inside the SessionHub constructor the pointer would still be null.
  o.make_hud = [&](int i) {
    session::World& w = hub->world(i);
    ui::ScreenServices s;
    s.profile = &w.profile();
    auto h = std::make_unique<ui::Hud>(&hub->net(i), s, std::make_unique<ui::WorldScreenSession>(w, &hub->net(i)));
    h->setup(std::make_unique<ui::WorldHud>(w));
    hud = h.get();
    return h;
  };
  hub = std::make_unique<SessionHub>(o);
  ASSERT_TRUE(hub->start());
  hub->step(3);
  session::World& w = hub->world(0);
  ASSERT_NE(w.local_hero, nullptr);
  ASSERT_NE(hud, nullptr);
  // rfind from position 0 is a prefix test; the address that follows depends on the machine.
  EXPECT_EQ(hud->host_info()->text().rfind("방 열림 · 내 주소: ", 0), 0u) << hud->host_info()->text();
  entities::MobSpawnOptions rise;
  rise.rise = false;
  entities::Mob* boss = w.spawn_mob("hollowguard", w.lv.nearest_walkable(w.lv.spawn + glm::vec3(6, 0, 6)), rise);
  ASSERT_NE(boss, nullptr);
  boss->think_t = 1e9;
  hub->step(1);
  ASSERT_TRUE(hud->boss_box()->visible());

  w.remove_hero(1);
  ASSERT_EQ(w.local_hero, nullptr);
  // The text is saved before the setting and the boss change, so an update made without a hero
  // would show as a difference.
  const std::string line = hud->host_info()->text();
  w.profile().set_setting("show_fps", true);
  boss->dead = true;
  hub->step(5);
  EXPECT_TRUE(hud->boss_box()->visible()) << "no hero: the bar is left as it was";
  EXPECT_EQ(hud->host_info()->text(), line) << "no hero: the host line is left as it was";

  // The same two changes must take effect once a hero is back, which shows that they were put off
  // and not lost.
  w.add_hero(1);
  ASSERT_NE(w.local_hero, nullptr);
  hub->step(2);
  EXPECT_FALSE(hud->boss_box()->visible()) << "with a hero again the bar of a dead boss goes";
  EXPECT_NE(hud->host_info()->text().find("FPS"), std::string::npos);
}

}  // namespace
