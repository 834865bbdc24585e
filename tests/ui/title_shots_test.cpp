// The title and its panels drawn headless at 1280 × 720 by the real renderer: the shade darkens
// the backdrop by its falloff, the backdrop shows its villagers and the hero, and a picture of
// the title and of each panel is saved under the build's test-data folder for a look.
#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>

#include "art/assets/assets.h"
#include "art/box_model.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/scene/scene_renderer.h"
#include "engine/widgets/sub_view_rect.h"
#include "panels/panel_fixture.h"
#include "ui/panels/character_panel.h"
#include "ui/panels/coop_panel.h"
#include "ui/panels/parent_panel.h"
#include "ui/title/title_screen.h"
#include "support/shot_capture.h"

namespace {

struct TitleShots : panel_test::PanelFixture {
  engine::Window window;
  std::unique_ptr<engine::Renderer> renderer;
  ui::TitleScreen* title = nullptr;

  static art::Assets& assets() {
    static art::Assets a;
    a.start();
    return a;
  }
  void SetUp() override {
    PanelFixture::SetUp();
    engine::WindowOptions o;
    o.width = 1280;
    o.height = 720;
    o.hidden = true;
    if (!window.open(o)) GTEST_SKIP() << "no headless GL context";
    renderer = std::make_unique<engine::Renderer>(&window);
    ASSERT_TRUE(renderer->ok());
    renderer->set_output_size({1280, 720});
  }
  void TearDown() override {
    if (title) tree.root()->remove_child(title);
    PanelFixture::TearDown();
    renderer.reset();
    window.close();
  }
  ui::TitleScreen* make_title() {
    ui::TitleContext c;
    c.assets = &assets();
    c.renderer = renderer.get();
    c.services = panel_services();
    c.services.screen.assets = &assets();
    title = tree.root()->make_child<ui::TitleScreen>(c);
    frame(0);
    return title;
  }
  engine::Image draw() { return test_support::capture_frame(*renderer, tree.root(), *ui, {1280, 720}); }
  static std::string out(const std::string& name) { return test_support::shot_path(name); }
  // Mean brightness of a column strip of the image.
  static double column(const engine::Image& img, int x) {
    double sum = 0;
    int n = 0;
    for (int y = 200; y < 700; y += 2)
      for (int dx = 0; dx < 4; ++dx) {
        auto c = img.get(std::min(x + dx, img.width() - 1), y);
        sum += c.r + c.g + c.b;
        ++n;
      }
    return sum / n;
  }
};

}  // namespace

TEST_F(TitleShots, TheShadeDarkensTheMenuSideByItsFalloff) {
  auto* t = make_title();
  t->interface()->hide();
  auto* shade = t->find_as<engine::Control>("Shade");
  ASSERT_NE(shade, nullptr);
  shade->hide();
  frame(0);
  const engine::Image clear = draw();
  shade->show();
  frame(0);
  const engine::Image shaded = draw();
  // Over the scene: the picture keeps 1 − alpha of itself (the shade's own colour is near black).
  for (auto [u, alpha] : {std::pair{0.0, 0.85}, {0.375, 0.475}, {0.75, 0.1}, {0.95, 0.1}}) {
    const int x = int(u * 1276);
    const double ratio = column(shaded, x) / column(clear, x);
    EXPECT_NEAR(ratio, 1.0 - alpha, 0.06) << "at " << u;
  }
}

TEST_F(TitleShots, TheBackdropHasItsVillagersAndTheArmedHero) {
  profile->data["equip"]["melee"] = profile->add_item(profile->make_item("sword", 1, 0))["uid"];
  auto* t = make_title();
  EXPECT_GT(t->npc_count(), 0);
  ASSERT_NE(t->hero_model(), nullptr);
  EXPECT_NE(t->hero_model()->follower("arm_r"), nullptr);  // the sword's holder
  EXPECT_FLOAT_EQ(t->hero_model()->rotation().y, 0.6f);
  int raised = 0;
  for (const auto& ch : t->children())
    if (auto* m = dynamic_cast<art::BoxModel*>(ch.get()); m && m->name() == "Npc_blacksmith") ++raised;
  EXPECT_EQ(raised, 1);
  ASSERT_TRUE(draw().save_png(out("title.png")));

  // Without a melee item the hero is empty-handed.
  tree.root()->remove_child(t);
  profile->data["equip"]["melee"] = 0;
  auto* bare = make_title();
  EXPECT_EQ(bare->hero_model()->follower("arm_r"), nullptr);
}

TEST_F(TitleShots, EveryPanelOverTheTitle) {
  profile->data["name"] = "라별";
  profile->data["emeralds"] = 350;
  profile->save();
  auto* t = make_title();
  for (const char* name : {"coop", "character", "settings", "parent", "slots"}) {
    t->open_panel(name);
    frame(0.2);
    frame(0.2);
    ASSERT_TRUE(draw().save_png(out(std::string("title_") + name + ".png"))) << name;
  }
  t->open_panel("parent");
  frame(0);
  for (char c : std::string("7391")) {
    click(button(t->panel(), std::string(1, c)));
    frame(0);
  }
  frame(0);
  ASSERT_TRUE(draw().save_png(out("title_parent_options.png")));
  t->open_panel("coop");
  frame(0);
  click(button(t->panel(), "방 찾아서 참가하기"));
  frame(0);
  frame(0);
  ASSERT_TRUE(draw().save_png(out("title_coop_join.png")));

  // The character preview shows the hero on a clear background.
  t->open_panel("character");
  frame(0.1);
  auto* cp = dynamic_cast<ui::CharacterPanel*>(t->panel());
  ASSERT_NE(cp->model(), nullptr);
  draw();
  const engine::Image view = renderer->capture(*cp->preview()->view3d()->texture());
  ASSERT_EQ(view.width(), ui::CharacterPanel::VIEW_W);
  int hero = 0;
  for (int y = 0; y < view.height(); ++y)
    for (int x = 0; x < view.width(); ++x) hero += view.get(x, y).a > 200;
  EXPECT_GT(hero, 3000);
  EXPECT_EQ(view.get(2, 2).a, 0);
}
