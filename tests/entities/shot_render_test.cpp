// Shots and hazard pieces drawn headless with the started registry: a glowing orb shows its own
// colour times its glow in the dark, a plain web box stays dark without light and shows with it,
// and the bomb pillar's terrain box reaches the screen once it has risen.
#include <memory>

#include <gtest/gtest.h>

#include "art/assets/assets.h"
#include "engine/scene/camera_light.h"
#include "engine/scene/scene_renderer.h"
#include "entities/hazard/hazard.h"
#include "entities/proj/proj.h"
#include "support/fake_session.h"
#include "support/render_fixture.h"
#include "world/level_fixture.h"

using namespace test_support;

namespace {

class ShotRender : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    assets.set_theme_builder([](const engine::FontRef&, const engine::FontRef&) { return engine::ThemeRef(); });
    assets.start();
    s.level = make_level({"0000", "0000"});
    s.asset_registry = &assets;
    cam = root.make_child<engine::Camera3D>();
    cam->make_current();
    cam->set_position({0, 0.2f, 3});
    cam->look_at({0, 0, 0}, {0, 1, 0});
  }
  engine::Image frame(float ambient) {
    engine::SceneFrame f;
    engine::collect_frame(root, f);
    f.environment = plain_environment();
    f.environment.ambient_color = {1, 1, 1};
    f.environment.ambient_energy = ambient;
    return draw(f);
  }
  entities::Proj* shot(const std::string& kind) {
    auto p = std::make_unique<entities::Proj>();
    p->setup(&s, 1, kind, {0, 0, 0}, {1, 0, 0}, 1, {}, false);
    return root.add_child(std::move(p));
  }
  int lit_pixels(const engine::Image& img, int above) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) n += luminance(img.get(x, y)) > above ? 1 : 0;
    return n;
  }

  art::Assets assets;
  FakeSession s;
  engine::Node3D root;
  engine::Camera3D* cam = nullptr;
};

TEST_F(ShotRender, AGlowingOrbShowsItsColourInTheDark) {
  shot("orb");
  // (0.4, 1.0, 0.5) at glow 2.0, clamped by the linear output.
  EXPECT_TRUE(color_near(frame(0), 32, 32, {204, 255, 255}, 8));
}

TEST_F(ShotRender, APlainWebIsLitByTheSceneOnly) {
  shot("web");
  EXPECT_LT(luminance(frame(0).get(32, 32)), 10);
  EXPECT_GT(luminance(frame(1).get(32, 32)), 100);
}

TEST_F(ShotRender, TheRisenPillarReachesTheScreen) {
  cam->set_position({0, 1.1f, 5});
  cam->look_at({0, 1.1f, 0}, {0, 1, 0});
  auto h = std::make_unique<entities::Hazard>();
  entities::HazardParams p;
  p.t = 5;
  h->setup(&s, 2, "bomb_pillar", {0, 0, 0}, p, false);
  entities::Hazard* pillar = root.add_child(std::move(h));
  // Dark stone: anything above the black background counts.
  const int before = lit_pixels(frame(1), 10);  // still 2.2 below the ground, mostly under the view
  pillar->process(0.3);
  const int risen = lit_pixels(frame(1), 10);
  EXPECT_GT(risen, before + 60);
}

}  // namespace
