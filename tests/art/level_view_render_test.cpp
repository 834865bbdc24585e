// Headless pictures of generated levels through the real materials: the registry started, the
// environment and camera set up from the level's theme, the level view built, the camera snapped
// to the spawn, and the scene drawn into a small window. One picture per level kind: it must show
// something, leave the theme's background where no level lies, and change with the quality.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "art/assets/assets.h"
#include "art/assets/view_resources.h"
#include "core/data/missions.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/scene/scene_renderer.h"
#include "support/render_fixture.h"
#include "world/level_gen.h"
#include "world/view/level_view.h"
#include "world/view/world_env.h"

using namespace engine;
using test_support::luminance;

namespace {

constexpr int W = 160, H = 90;

// One window, renderer and asset registry for every picture of this file.
class LevelPictures : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    window = new Window;
    WindowOptions o;
    o.width = W;
    o.height = H;
    o.hidden = true;
    if (!window->open(o)) return;
    renderer = new Renderer(window);
    renderer->set_output_size({W, H});
    renderer->set_shadow_size(512);
    assets = new art::Assets;
    assets->set_theme_builder([](const FontRef&, const FontRef&) {});
    assets->start();
  }
  static void TearDownTestSuite() {
    delete assets;
    delete renderer;
    delete window;
    assets = nullptr;
    renderer = nullptr;
    window = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(renderer && renderer->ok()) << "no headless GL context";
  }

  // The level as the play session shows it at its start: environment, view, camera at the spawn.
  // With `with_level` false only the environment is drawn (the bare background).
  static Image picture(const world::LevelData& lv, int quality, bool with_level = true) {
    Node root;
    auto* env = root.make_child<world::WorldEnv>();
    env->viewport = {W, H};
    env->setup(lv.theme.env, quality, false);
    assets->set_theme_colors(lv.theme.env);
    assets->set_water_colors(lv.theme.water);
    if (with_level) {
      auto* view = root.make_child<world::LevelView>();
      view->build(lv, art::view_resources(*assets), quality, false);
      view->focus = lv.spawn;
      view->process(0.016);  // the first update lights the pool
    }
    env->snap_to(lv.spawn);
    renderer->set_global("player_pos", glm::vec4(lv.spawn, 1.0f));
    renderer->begin_frame();
    render_scene(*renderer, root);
    renderer->end_frame(false);
    Image img = renderer->capture();
    if (const char* dir = std::getenv("BORAMOE_SHOT_DIR"))
      img.save_png(std::string(dir) + "/" + lv.theme.id + "_q" + std::to_string(quality) + (with_level ? "" : "_bg") + ".png");
    return img;
  }

  static int colour_count(const Image& img) {
    std::set<uint32_t> seen;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const Rgba8 c = img.get(x, y);
        seen.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
      }
    return static_cast<int>(seen.size());
  }
  static int differing_pixels(const Image& a, const Image& b, int tol = 6) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) {
        const Rgba8 p = a.get(x, y), q = b.get(x, y);
        n += std::abs(p.r - q.r) > tol || std::abs(p.g - q.g) > tol || std::abs(p.b - q.b) > tol;
      }
    return n;
  }

  static void check_level(const world::LevelData& lv) {
    const Image bg = picture(lv, 1, false);
    const Image low = picture(lv, 0), high = picture(lv, 2);
    const Rgba8 back = bg.get(W / 2, H / 2);
    // Not blank: many colours, and most of the picture is not the background.
    EXPECT_GT(colour_count(high), 200);
    EXPECT_GT(differing_pixels(high, bg), W * H / 2);
    // The middle is the level around the spawn, not the background.
    EXPECT_FALSE(test_support::color_near(high, W / 2, H / 2, back, 6));
    // Quality 0 has no sun shadows and half the point lights: the picture changes.
    EXPECT_GT(differing_pixels(low, high), W * H / 50);
    (void)luminance;
  }

  static inline Window* window = nullptr;
  static inline Renderer* renderer = nullptr;
  static inline art::Assets* assets = nullptr;
};

}  // namespace

TEST_F(LevelPictures, Mission) {
  check_level(world::LevelGen().generate(core::data::mission("brinemere"), 11));
}

TEST_F(LevelPictures, DeepFloor) {
  check_level(world::LevelGen().generate(core::data::deep_floor_mission(7), 3));
}
