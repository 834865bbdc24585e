// The effect pool with the started asset registry, drawn headless: the flash material is a private
// glow copy, numbers get the bold face, and particles, flashes, a slash seen from above and from
// below, and a number all reach the screen through the scene walk.
#include <gtest/gtest.h>

#include "art/assets/assets.h"
#include "engine/scene/camera_light.h"
#include "engine/scene/scene_renderer.h"
#include "entities/fx/fx.h"
#include "fx_fixture.h"
#include "support/render_fixture.h"

using namespace test_support;
using engine::Color;
using entities::FX;

namespace {

class FxRender : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    assets.set_theme_builder([](const engine::FontRef&, const engine::FontRef&) { return engine::ThemeRef(); });
    assets.start();
    fx = root.make_child<FX>(1);
    fx->set_assets(&assets);
    cam = root.make_child<engine::Camera3D>();
    cam->make_current();
  }
  // Pixels brighter than the black background, with the camera at eye looking at the origin.
  int lit(glm::vec3 eye) {
    cam->set_position(eye);
    cam->look_at({0, 0, 0}, std::abs(eye.y) > 0.9f * glm::length(eye) ? glm::vec3(0, 0, -1) : glm::vec3(0, 1, 0));
    engine::SceneFrame f;
    engine::collect_frame(root, f);
    f.environment = plain_environment();
    f.environment.ambient_color = {1, 1, 1};
    f.environment.ambient_energy = 1;
    const engine::Image img = draw(f);
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) n += luminance(img.get(x, y)) > 40 ? 1 : 0;
    return n;
  }
  art::Assets assets;
  engine::Node3D root;
  FX* fx = nullptr;
  engine::Camera3D* cam = nullptr;
};

}  // namespace

TEST_F(FxRender, MaterialsComeFromTheRegistry) {
  const auto flash_mat = fx->flash_mesh()->material_override();
  ASSERT_NE(flash_mat, nullptr);
  EXPECT_NE(flash_mat, assets.mat_glow) << "a private copy";
  EXPECT_EQ(fx_test::float_param(flash_mat, "flicker"), 0.0f);
  EXPECT_FLOAT_EQ(fx_test::float_param(flash_mat, "boost"), 1.6f);
  EXPECT_FLOAT_EQ(fx_test::float_param(flash_mat, "intensity"), 1.3f);
  EXPECT_EQ(fx_test::float_param(assets.mat_glow, "flicker"), 1.0f) << "the shared glow keeps its flicker";
  EXPECT_EQ(fx->particle_mesh()->material_override(), assets.mat_particle);
  EXPECT_EQ(fx->flash_mesh()->instances()->mesh(), assets.quad_mesh);
  fx->dmg_number({0, 0, 0}, 42, true);
  const auto* t = fx->numbers()[0].text;
  EXPECT_EQ(t->font(), assets.font_bold);
  EXPECT_GT(t->mask_width(), 0);
  EXPECT_EQ(t->outline_size(), 18);
}

TEST_F(FxRender, EveryPoolReachesTheScreen) {
  const glm::vec3 side{0, 0.5f, 4};
  EXPECT_EQ(lit(side), 0);
  fx->spawn({0, 0, 0}, {0, 0, 0}, {1, 0.2f, 0.2f}, 5, 0.6f, 0);
  fx->process(0.01);
  const int particle = lit(side);
  EXPECT_GT(particle, 20);
  fx->flash({1, 0, 0}, {0.2f, 1, 0.2f}, 1.0f, 5);
  fx->process(0.01);
  EXPECT_GT(lit(side), particle + 10) << "the flash adds its glow";

  FX* shapes = root.make_child<FX>(1);
  shapes->set_assets(&assets);
  fx->set_visible(false);
  shapes->slash({0, 0, 0}, 0, 180, 1.5f, {1, 1, 1, 1}, 0, 5);
  shapes->process(0.01);
  EXPECT_GT(lit({0, 4, 0.01f}), 30) << "from above";
  EXPECT_GT(lit({0, -4, 0.01f}), 30) << "and from below: both faces";
  shapes->set_visible(false);

  FX* numbers = root.make_child<FX>(1);
  numbers->set_assets(&assets);
  numbers->dmg_number({0, -0.2f, 0}, 88);
  EXPECT_GT(lit(side), 20);
}
