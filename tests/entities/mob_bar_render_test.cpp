// The creature's head bar drawn headless: its own shader program compiles, the filled part shows
// the bar colour and the rest the empty colour, it turns to the camera and shows over a wall.
#include <gtest/gtest.h>

#include "art/box_model.h"
#include "engine/render/mesh.h"
#include "engine/scene/camera_light.h"
#include "engine/scene/scene_renderer.h"
#include "entities/mob/mob.h"
#include "support/fake_session.h"
#include "support/render_fixture.h"

using namespace test_support;

namespace {

class MobBarRender : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    mob = root.make_child<entities::Mob>();
    entities::MobSpawnOptions o;
    o.rise = false;
    mob->setup(&s, 10001, "zombie", {0, 0, 0}, o, true);
    mob->hp = mob->max_hp * 0.5;
    mob->show_hp();
    mob->process(0.016);
    mob->model->set_visible(false);
    mob->shadow_blob->set_visible(false);
    cam = root.make_child<engine::Camera3D>();
    cam->make_current();
  }
  engine::Image view_from(glm::vec3 eye) {
    const glm::vec3 bar(0, float(mob->_bar_height()), 0);
    cam->set_position(bar + eye);
    cam->look_at(bar, {0, 1, 0});
    engine::SceneFrame f;
    engine::collect_frame(root, f);
    f.environment = plain_environment();
    return draw(f);
  }
  FakeSession s;
  engine::Node3D root;
  entities::Mob* mob = nullptr;
  engine::Camera3D* cam = nullptr;
};

TEST_F(MobBarRender, FillColourFacingAndOnTop) {
  ASSERT_TRUE(mob->hp_bar->visible());
  const engine::Rgba8 red{235, 56, 51, 255}, empty{38, 31, 31, 255};
  // Seen from the front and from the side: the same picture, full colour left of the middle.
  for (glm::vec3 eye : {glm::vec3(0, 0, 1), glm::vec3(1, 0, 0)}) {
    SCOPED_TRACE(eye.x);
    const engine::Image img = view_from(eye);
    EXPECT_TRUE(color_near(img, 20, 32, red, 8));
    EXPECT_TRUE(color_near(img, 44, 32, empty, 8));
    EXPECT_TRUE(color_near(img, 32, 10, {0, 0, 0, 255}, 2));  // nothing above the bar
  }
  // A wall between the camera and the bar does not hide it.
  auto* wall = root.make_child<engine::MeshInstance3D>(
      engine::Mesh::make(box_mesh({-2, 0, 0.3f}, {2, 4, 0.4f}, {0.2f, 0.6f, 1.0f, 1.0f})), "Wall");
  wall->set_material_override(unshaded());
  const engine::Image img = view_from({0, 0, 1});
  EXPECT_TRUE(color_near(img, 20, 32, red, 8));
  EXPECT_FALSE(color_near(img, 32, 10, {0, 0, 0, 255}, 2)) << "the wall is drawn";
}

}  // namespace
