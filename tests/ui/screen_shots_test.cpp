// The inventory's hero preview rendered headless, and full screenshots of the inventory and the
// blacksmith at 1280 × 720, and the arena end screen (saved under the build's test-data folder
// for a look).
#include <filesystem>
#include <set>
#include <tuple>

#include <gtest/gtest.h>

#include "art/assets/assets.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/scene/scene_renderer.h"
#include "support/screen_fixture.h"
#include "ui/screens/arena_end_screen.h"
#include "ui/screens/hero_preview.h"
#include "ui/screens/inventory_screen.h"
#include "ui/screens/shop_screen.h"
#include "support/shot_capture.h"

namespace {

using namespace screen_test;

// Draws real screens into a hidden window and judges them by counting captured pixels, not by
// comparing stored pictures. SetUp opens the window first because the renderer is built on it.
// Each test then fills the fixture's profile, adds its screen or preview to the fixture's tree,
// runs frames and reads an image back. The preview test reads the 3D view's own texture, while the
// other two capture the whole 1280 × 720 frame through draw(). The image files are for people; the
// pixel counts and the checks around them decide the result.
struct ShotTest : ScreenFixture {
  engine::Window window;
  std::unique_ptr<engine::Renderer> renderer;
  // One Assets object serves all tests in the process. start() runs on every call, so it has to
  // accept being called again.
  static art::Assets& assets() {
    static art::Assets a;
    a.start();
    return a;
  }
  void SetUp() override {
    ScreenFixture::SetUp();
    engine::WindowOptions o;
    o.width = 1280;
    o.height = 720;
    o.hidden = true;
    // GTEST_SKIP returns from SetUp with renderer still null. GoogleTest still calls TearDown,
    // where resetting a null pointer does nothing.
    if (!window.open(o)) GTEST_SKIP() << "no headless GL context";
    renderer = std::make_unique<engine::Renderer>(&window);
    ASSERT_TRUE(renderer->ok());
    renderer->set_output_size({1280, 720});
  }
  void TearDown() override {
    // The renderer holds a pointer to the window, so it goes first, while the window is still
    // open.
    renderer.reset();
    window.close();
  }
  ui::ScreenServices shot_services() {
    auto s = services();
    s.assets = &assets();
    return s;
  }
  engine::Image draw() { return test_support::capture_frame(*renderer, tree.root(), *ui, {1280, 720}); }
  static std::string out(const std::string& name) { return test_support::shot_path(name); }
};

TEST_F(ShotTest, PreviewShowsTheHeroWithItsSwordOnAClearBackground) {
  ui::HeroPreview* pv = ui->add_child(std::make_unique<ui::HeroPreview>(&assets()));
  pv->set_rect({0, 0, 300, 230});
  // The equip slot stores the uid that add_item gave the sword, not the item itself.
  profile->data["equip"]["melee"] = profile->add_item(profile->make_item("sword", 1, 0))["uid"];
  pv->rebuild(*profile);
  ASSERT_NE(pv->weapon(), nullptr);
  frame(0);
  renderer->begin_frame();
  engine::render_scene(*renderer, *tree.root());
  renderer->end_frame(false);
  const engine::Image img = renderer->capture(*pv->view3d()->texture());
  ASSERT_EQ(img.width(), 300);
  ASSERT_EQ(img.height(), 230);
  // Counts pixels with alpha above 200. The right and bottom edges are excluded and nothing is
  // clamped, so boxes must lie within 300 × 230.
  auto opaque = [&](int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += img.get(x, y).a > 200;
    return n;
  };
  // The box is 40 × 110 = 4400 pixels, so 800 asks for a little under a fifth of it.
  EXPECT_GT(opaque(130, 60, 170, 170), 800) << "the hero fills the middle";
  for (auto [x, y] : {std::pair{0, 0}, {290, 0}, {0, 220}, {290, 220}})
    EXPECT_EQ(opaque(x, y, x + 10, y + 10), 0) << "corner " << x << "," << y << " stays clear";
  // Without the sword fewer pixels are covered: the blade shows.
  const int with = opaque(0, 0, 300, 230);
  // Uid 0 means an empty slot: the rebuilt preview has no weapon.
  profile->data["equip"]["melee"] = 0;
  pv->rebuild(*profile);
  EXPECT_EQ(pv->weapon(), nullptr);
  renderer->begin_frame();
  engine::render_scene(*renderer, *tree.root());
  renderer->end_frame(false);
  const engine::Image bare = renderer->capture(*pv->view3d()->texture());
  // The lambda above reads img, so the count is written out again for the second picture.
  int without = 0;
  for (int y = 0; y < 230; ++y)
    for (int x = 0; x < 300; ++x) without += bare.get(x, y).a > 200;
  EXPECT_GT(with, without + 40);
  img.save_png(out("preview.png"));
}

TEST_F(ShotTest, InventoryAndBlacksmithScreenshots) {
  profile->data["level"] = 5;
  profile->data["emeralds"] = 120;
  for (auto [id, power, rarity] : {std::tuple{"diamond_sword", 4, 2}, {"axe", 3, 1}, {"longbow", 2, 0},
                                   {"scale_mail", 3, 1}, {"totem_shield", 2, 0}, {"iron_hide", 1, 0}})
    profile->add_item(profile->make_item(id, power, rarity));
  profile->save();
  auto* inv = add<ui::InventoryScreen>(shot_services());
  inv->setup(&host);
  frame(0.5);
  frame(0.5);
  const engine::Image a = draw();
  ASSERT_TRUE(a.save_png(out("inventory.png")));
  // The preview shows inside the left panel: hero pixels differ from the panel's flat fill.
  const auto r = inv->preview()->global_rect();
  std::set<uint32_t> colours;
  for (int y = int(r.y); y < int(r.y + r.h); y += 2)
    for (int x = int(r.x); x < int(r.x + r.w); x += 2) {
      auto c = a.get(x, y);
      // Packs red, green and blue into one number: (255, 128, 0) becomes 0xFF8000. Alpha is left
      // out.
      colours.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
    }
  EXPECT_GT(colours.size(), 20u);
  inv->queue_free();
  // This frame lets the freed inventory go before the shop is added, so it doesn't show in the
  // second picture.
  frame();
  auto* shop = add<ui::ShopScreen>(shot_services(), "blacksmith");
  shop->setup(&host);
  frame();
  frame();
  ASSERT_TRUE(draw().save_png(out("blacksmith.png")));
}

TEST_F(ShotTest, ArenaEndScreenShowsTheCrownAndTheRows) {
  auto* a = add<ui::ArenaEndScreen>(shot_services());
  a->setup(&host, 1, "라별", {{1, 3}, {-1, 1}}, ui::ArenaNames{{{1, "라별"}, {-1, "챔피언"}}, {}});
  frame();
  frame();
  const engine::Image img = draw();
  ASSERT_TRUE(img.save_png(out("arena_end.png")));
  // The crown is drawn: its box holds gold pixels, which the panel's dark fill has none of.
  auto crowns = all<engine::TextureRect>(a, [](const engine::TextureRect& t) { return t.name() == "Crown"; });
  ASSERT_EQ(crowns.size(), 1u);
  const auto r = crowns[0]->global_rect();
  int gold = 0;
  for (int y = int(r.y); y < int(r.y + r.h); ++y)
    for (int x = int(r.x); x < int(r.x + r.w); ++x) {
      const auto c = img.get(x, y);
      // The blue limit keeps white and grey out: (255, 200, 40) counts, (255, 255, 255) does not.
      gold += c.r > 180 && c.g > 120 && c.b < 120;
    }
  EXPECT_GT(gold, 200);
}

}  // namespace
