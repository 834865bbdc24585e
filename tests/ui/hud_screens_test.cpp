// The overlay opens the real screens by name and hands them itself and the session; the session
// adapter reads World and the hero's stats.
#include <gtest/gtest.h>

#include "core/net/net.h"
#include "entities/hero/hero_stats.h"
#include "entities/hero/hero.h"
#include "session/world.h"
#include "support/screen_fixture.h"
#include "ui/hud/hud.h"
#include "ui/screens/inventory_screen.h"
#include "ui/screens/map_screen.h"
#include "ui/screens/mission_screen.h"
#include "ui/screens/pause_screen.h"
#include "ui/screens/results_screen.h"
#include "ui/screens/shop_screen.h"
#include "ui/screens/world_screen_session.h"

namespace {

using namespace screen_test;

// Runs a Hud on a FakeSession that poses as a mission, so that opening and closing screens can be
// checked without a World. The hud takes ownership of the session; sess_seen stays as a raw view
// for counting refreshes and is valid only as long as the hud keeps that session. The tests follow
// one path: open_screen closes what is there, which refreshes the hero, then shows the new screen
// and sets pause and controls to suit it.
struct HudScreensTest : ScreenFixture {
  ui::Hud* hud = nullptr;
  FakeSession* sess_seen = nullptr;
  void SetUp() override {
    ScreenFixture::SetUp();
    auto sess = std::make_unique<FakeSession>();
    sess_seen = sess.get();
    sess->level_kind = "mission";
    sess->place = "짠물나루";
    hud = tree.root()->make_child<ui::Hud>(nullptr, services(), std::move(sess));
    frame();
  }
};

TEST_F(HudScreensTest, NamesOpenTheirScreens) {
  hud->open_screen("inventory");
  EXPECT_NE(dynamic_cast<ui::InventoryScreen*>(hud->screen()), nullptr);
  EXPECT_TRUE(tree.paused());
  // The part after "shop_" reaches the screen as its kind, so one ShopScreen class serves both
  // traders.
  hud->open_screen("shop_trader");
  auto* shop = dynamic_cast<ui::ShopScreen*>(hud->screen());
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->kind(), "trader");
  EXPECT_EQ(shop->hud, hud);
  hud->open_screen("shop_blacksmith");
  ASSERT_NE(dynamic_cast<ui::ShopScreen*>(hud->screen()), nullptr);
  EXPECT_EQ(dynamic_cast<ui::ShopScreen*>(hud->screen())->kind(), "blacksmith");
  // An unknown name still closes the shop that was open, and since nothing replaces it the pause
  // must be lifted too.
  hud->open_screen("nonsense");
  EXPECT_FALSE(hud->screen_open());
  EXPECT_FALSE(tree.paused());
}

TEST_F(HudScreensTest, MapTableLevelMapAndResults) {
  hud->open_screen("mission");
  auto* table = dynamic_cast<ui::MissionScreen*>(hud->screen());
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->tab, "story");
  EXPECT_TRUE(tree.paused());
  hud->open_screen("map");
  ASSERT_NE(dynamic_cast<ui::MapScreen*>(hud->screen()), nullptr);
  EXPECT_TRUE(tree.paused());
  EXPECT_FALSE(hud->controls()->enabled);
  // The results replace any open screen and never pause; input stays off until they close.
  ui::ResultStats st;
  st.kills = 4;
  hud->show_results(false, st);
  auto* results = dynamic_cast<ui::ResultsScreen*>(hud->screen());
  ASSERT_NE(results, nullptr);
  EXPECT_FALSE(tree.paused());
  EXPECT_FALSE(hud->controls()->enabled);
  frame();
  // The tree is searched after a frame has run, which gives the replaced map time to leave it.
  EXPECT_EQ(all<ui::MapScreen>(tree.root()).size(), 0u);
  EXPECT_NE(button(results, "캠프로 돌아가기"), nullptr);
  hud->close_screen();
  EXPECT_TRUE(hud->controls()->enabled);
  EXPECT_FALSE(tree.paused());
}

// The refresh counter rises by one for each close: 1 when the pause screen opens, 2 when the
// inventory replaces it, 3 when the inventory is closed. There is no stack of screens, so closing
// the inventory does not bring the pause screen back.
TEST_F(HudScreensTest, InventoryFromThePauseScreenThenBackToPlay) {
  hud->open_screen("pause");
  frame();
  auto* pause = dynamic_cast<ui::PauseScreen*>(hud->screen());
  ASSERT_NE(pause, nullptr);
  ASSERT_NE(button(pause, "캠프로 돌아가기"), nullptr) << "a lone player in a mission";
  EXPECT_EQ(sess_seen->refreshed, 1) << "opening closes first, with or without a screen: the hero is refreshed";
  click(button(pause, "인벤토리"));
  EXPECT_EQ(hud->screen_name(), "inventory");
  EXPECT_EQ(sess_seen->refreshed, 2) << "the hero is refreshed between the two screens";
  EXPECT_TRUE(tree.paused());
  frame();
  EXPECT_EQ(all<ui::PauseScreen>(tree.root()).size(), 0u) << "the pause screen is gone";
  click(button(hud->screen(), "닫기 ✕"));
  EXPECT_FALSE(hud->screen_open()) << "closing the inventory returns to play";
  EXPECT_EQ(sess_seen->refreshed, 3);
  EXPECT_FALSE(tree.paused());
  frame();
  EXPECT_EQ(all<ui::InventoryScreen>(tree.root()).size(), 0u);
}

// Checks the adapter against a real World that belongs to no tree. The declaration order matters:
// profile and net come before the world and the adapter that refer to them, so they are destroyed
// after them.
TEST(WorldScreenSession, ReadsTheWorldAndTheHeroStats) {
  test_support::TempDir dir;
  core::ProfileConfig c;
  c.data_dir = dir.path();
  // The lowest hashing cost keeps the profile's start quick; nothing here depends on PIN strength.
  c.pin_cost = core::PinHashCost::minimum();
  core::Profile profile(c);
  profile.start();
  // The level is raised before the hero exists, so the health read at the end must contain the
  // bonus for it.
  profile.data["level"] = 9;
  core::net::Net net;
  session::WorldContext ctx;
  ctx.profile = &profile;
  ctx.device_zoom = [] { return 0.88f; };
  session::World w{ctx};
  w.build({"mission", "gloomtangle", 4242, 2});
  ui::WorldScreenSession s(w, &net);
  EXPECT_TRUE(s.is_host()) << "offline counts as the host";
  EXPECT_EQ(s.kind(), "mission");
  EXPECT_EQ(s.place_name(), "어스름덤불");
  EXPECT_EQ(s.difficulty(), 2);
  EXPECT_EQ(s.deep_floor(), 0);
  ASSERT_NE(s.level(), nullptr);
  EXPECT_EQ(s.level()->w, w.lv.w);
  // The explored grid holds one entry per cell, width times depth, and the adapter must report the
  // world's current grid, not one from before this change.
  w.explored.assign(size_t(w.lv.w * w.lv.d), 1);
  EXPECT_EQ(s.explored().size(), size_t(w.lv.w * w.lv.d));
  w.objective.pos = {3, 1, 4};
  EXPECT_EQ(s.objective_pos(), glm::vec3(3, 1, 4));
  // Whether the build places a hero is left open; the checks for the state without one run only
  // when it applies.
  const bool had_hero = s.has_local_hero();
  if (!had_hero) {
    // A missing hero gives an empty optional, which callers can tell apart from a health of 0.
    EXPECT_EQ(s.local_max_hp(), std::nullopt);
    EXPECT_TRUE(s.map_heroes().empty());
  }
  w.add_hero(1);
  ASSERT_TRUE(s.has_local_hero());
  ASSERT_EQ(s.map_heroes().size(), 1u);
  EXPECT_EQ(s.map_heroes()[0].pos, w.local_hero->position());

  // The session's stats reach the results screen with the picked items as records.
  w.stats.kills = 7;
  w.stats.items.push_back(nlohmann::json{{"id", "sword"}, {"power", 3}, {"rarity", 1}, {"uid", 12}});
  // A bare number among the records must pass through results_stats unchanged, so the list keeps
  // its length and order.
  w.stats.items.push_back(5);
  const ui::ResultStats rs = ui::results_stats(w.stats);
  EXPECT_EQ(rs.kills, 7);
  ASSERT_EQ(rs.items.size(), 2u);
  EXPECT_EQ(rs.items[0], (nlohmann::json{{"id", "sword"}, {"power", 3}, {"rarity", 1}, {"uid", 12}}));
  EXPECT_EQ(rs.items[1], 5);  // no record: the results screen skips it
  EXPECT_EQ(s.local_max_hp(), entities::max_hp(entities::stats_input(profile)));
  EXPECT_GT(*s.local_max_hp(), 100) << "levels add health";
  // The fixed device zoom of 0.88 makes the result predictable: 1.1 × 0.88 = 0.968, stored in the
  // world as given.
  s.set_base_zoom(1.1f * s.device_zoom());
  EXPECT_NEAR(w.base_zoom, 1.1f * 0.88f, 1e-6);
}

}  // namespace
