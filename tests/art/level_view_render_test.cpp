// Headless pictures of generated levels through the real materials: the registry started, the
// environment and camera set up from the level's theme, the level view built, the camera snapped
// to the spawn, and the scene drawn into a small window. One picture per level kind: it must show
// something, leave the theme's background where no level lies, and change with the quality.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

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
    assets->set_theme_builder([](const FontRef&, const FontRef&) { return ThemeRef(); });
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

  struct Shot {
    Image img;
    CameraData cam;
  };

  // The level as the play session shows it at its start: environment, view, and the camera
  // snapped to `at`. With `with_level` false only the environment is drawn (the bare background
  // as the tone mapping and colour adjustment leave it).
  static Shot picture(const world::LevelData& lv, glm::vec3 at, int quality, bool with_level = true) {
    Node root;
    auto* env = root.make_child<world::WorldEnv>();
    env->viewport = {W, H};
    env->setup(lv.theme.env, quality, false);
    assets->set_theme_colors(lv.theme.env);
    assets->set_water_colors(lv.theme.water);
    if (with_level) {
      auto* view = root.make_child<world::LevelView>();
      view->build(lv, art::view_resources(*assets), quality, false);
      view->focus = at;
      view->process(0.016);  // the first update lights the pool
    }
    env->snap_to(at);
    renderer->set_global("player_pos", glm::vec4(at, 1.0f));
    renderer->begin_frame();
    render_scene(*renderer, root);
    renderer->end_frame(false);
    Shot shot{renderer->capture(), env->camera()->data()};
    if (const char* dir = std::getenv("BORAMOE_SHOT_DIR"))
      shot.img.save_png(std::string(dir) + "/" + lv.theme.id + std::to_string(lv.w) + "_" + std::to_string(int(at.x)) + "_q" +
                        std::to_string(quality) + (with_level ? "" : "_bg") + ".png");
    return shot;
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

  // How high anything of the level may reach over each column, the grid widened by 4 columns on
  // every side: blocks, decoration models (under 4 high, less than a column wide), sprites (at
  // most 1.5 of their scale high and wide) and glow billboards (at most 6 wide, centred on their
  // source), each raised over every column it may cover.
  struct Clearance {
    int w = 0, d = 0;
    std::vector<float> top;
    float at(int x, int z) const {
      x += 4, z += 4;
      if (x < 0 || z < 0 || x >= w || z >= d) return -1e9f;
      return top[size_t(x + z * w)];
    }
    void raise(glm::vec3 p, float radius, float height) {
      for (int z = int(std::floor(p.z - radius)); z <= int(std::floor(p.z + radius)); ++z)
        for (int x = int(std::floor(p.x - radius)); x <= int(std::floor(p.x + radius)); ++x) {
          const int cx = x + 4, cz = z + 4;
          if (cx >= 0 && cz >= 0 && cx < w && cz < d) top[size_t(cx + cz * w)] = std::max(top[size_t(cx + cz * w)], height);
        }
    }
  };
  static Clearance clearance(const world::LevelData& lv) {
    Clearance c;
    c.w = lv.w + 8, c.d = lv.d + 8;
    c.top.assign(size_t(c.w * c.d), -1e9f);
    for (int y = 0; y < lv.h; ++y)
      for (int z = 0; z < lv.d; ++z)
        for (int x = 0; x < lv.w; ++x)
          if (lv.get_b(x, y, z)) c.raise(glm::vec3(x + 0.5f, 0, z + 0.5f), 0.5f, float(y + 1));
    for (const auto& m : lv.models) c.raise(m.pos, 1.0f, m.pos.y + 4.0f);
    for (const auto& sp : lv.sprites) c.raise(sp.pos, 1.0f * sp.s, sp.pos.y + 1.5f * sp.s);
    for (const auto& l : lv.lights) c.raise(l.pos, 3.5f, l.pos.y + 3.5f);
    return c;
  }

  // Whether the view ray through a pixel passes everything the level could draw before the far
  // plane: nothing over the widened grid below its clearance and, on sea themes, not the sea
  // plane 80 units beyond every edge. Such a pixel can only show the background.
  static bool open_sky(const world::LevelData& lv, const Clearance& clear, const CameraData& cam, int px, int py) {
    const glm::mat4 inv = glm::inverse(cam.projection(float(W) / float(H)) * cam.view);
    const float nx = (px + 0.5f) / W * 2 - 1, ny = 1 - (py + 0.5f) / H * 2;
    glm::vec4 a = inv * glm::vec4(nx, ny, -1, 1), b = inv * glm::vec4(nx, ny, 1, 1);
    const glm::vec3 from = glm::vec3(a) / a.w, to = glm::vec3(b) / b.w, dir = to - from;
    const int steps = int(glm::length(dir) / 0.2f) + 1;
    for (int i = 0; i <= steps; ++i) {
      const glm::vec3 p = from + dir * (float(i) / float(steps));
      if (p.y <= clear.at(int(std::floor(p.x)), int(std::floor(p.z)))) return false;
    }
    if (lv.theme.ocean && std::fabs(dir.y) > 1e-9f) {
      const float t = (float(*lv.theme.ocean) - from.y) / dir.y;
      const glm::vec3 p = from + dir * t;
      if (t >= 0 && t <= 1 && p.x >= -81 && p.x <= lv.w + 81 && p.z >= -81 && p.z <= lv.d + 81) return false;
    }
    return true;
  }

  // Corners whose rays miss the level show exactly the theme's background; returns how many.
  static int open_corners_show_background(const world::LevelData& lv, const Shot& shot, const Shot& bare) {
    const Clearance clear = clearance(lv);
    int open = 0;
    for (glm::ivec2 c : {glm::ivec2(0, 0), glm::ivec2(W - 1, 0), glm::ivec2(0, H - 1), glm::ivec2(W - 1, H - 1)}) {
      if (!open_sky(lv, clear, shot.cam, c.x, c.y)) continue;
      ++open;
      EXPECT_TRUE(test_support::color_near(shot.img, c.x, c.y, bare.img.get(c.x, c.y), 4));
    }
    return open;
  }

  static void check_level(const world::LevelData& lv, const std::string& kind) {
    SCOPED_TRACE(kind);
    const Shot bare = picture(lv, lv.spawn, 1, false);
    const Shot low = picture(lv, lv.spawn, 0), high = picture(lv, lv.spawn, 2);
    const Rgba8 back = bare.img.get(W / 2, H / 2);
    EXPECT_EQ(colour_count(bare.img), 1);  // the background is one plain colour
    // Not blank: many colours, and most of the picture is not the background.
    EXPECT_GT(colour_count(high.img), 200);
    EXPECT_GT(differing_pixels(high.img, bare.img), W * H / 2);
    // The middle is the level around the spawn, not the background.
    EXPECT_FALSE(test_support::color_near(high.img, W / 2, H / 2, back, 6));
    // Quality 0 has no sun shadows and half the point lights: the picture changes.
    EXPECT_GT(differing_pixels(low.img, high.img), W * H / 50);
    open_corners_show_background(lv, high, bare);
    // Framed on the level's origin corner, the upper corners look out past its -x and -z edges;
    // where high walls stand there, framed on the far corner the lower corners look down past
    // its +x and +z edges.
    int open = 0;
    for (glm::vec3 corner : {glm::vec3(0.0f, lv.spawn.y, 0.0f), glm::vec3(float(lv.w), lv.spawn.y, float(lv.d))}) {
      open += open_corners_show_background(lv, picture(lv, corner, 1), picture(lv, corner, 1, false));
      if (open) break;
    }
    if (!lv.theme.ocean) {
      EXPECT_GE(open, 1) << "no corner looks past the level";
    }
  }

  static inline Window* window = nullptr;
  static inline Renderer* renderer = nullptr;
  static inline art::Assets* assets = nullptr;
};

}  // namespace

TEST_F(LevelPictures, Camp) { check_level(world::LevelGen().generate_camp(2), "camp"); }

TEST_F(LevelPictures, Mission) { check_level(world::LevelGen().generate(core::data::mission("harvestdell"), 11), "mission"); }

TEST_F(LevelPictures, SeaMission) { check_level(world::LevelGen().generate(core::data::mission("brinemere"), 11), "sea mission"); }

TEST_F(LevelPictures, DeepFloor) { check_level(world::LevelGen().generate(core::data::deep_floor_mission(7), 3), "deep floor"); }

TEST_F(LevelPictures, Arena) { check_level(world::LevelGen().generate_arena(4), "arena"); }
