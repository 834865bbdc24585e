// Scenes drawn from the Node tree: a skinned box posed by bone rotation through its skeleton,
// and an off-screen view whose texture a quad of the main scene shows.
#include <gtest/gtest.h>

#include <glm/ext/matrix_transform.hpp>

#include "engine/scene/camera_light.h"
#include "engine/scene/mesh_instance.h"
#include "engine/scene/scene_renderer.h"
#include "engine/scene/skeleton.h"
#include "engine/scene/sub_view.h"
#include "support/render_fixture.h"

using namespace engine;
using namespace test_support;

namespace {

// The camera is not rotated and looks along -z from (0, 1, 10), so the view is centred on y = 1,
// as px() assumes.
Camera3D* front_camera(Node& parent, float size) {
  auto* cam = parent.make_child<Camera3D>("cam");
  cam->orthographic = true;
  cam->ortho_size = size;
  cam->set_position({0, 1, 10});
  cam->make_current();
  return cam;
}

WorldEnvironment* plain_env(Node& parent, glm::vec3 bg = {0, 0, 0}) {
  auto* env = parent.make_child<WorldEnvironment>("env");
  env->environment = plain_environment();
  // Set after the whole environment is assigned, which would otherwise overwrite it.
  env->environment.background = bg;
  return env;
}

// World point to pixel in a 64-pixel image, y pointing down. For (0.4, 1.2) and size 4: x = 0.6 *
// 64 = 38.4 and y = 0.45 * 64 = 28.8, cut to (38, 28).
glm::ivec2 px(glm::vec2 p, float size) { return {int((p.x / size + 0.5f) * 64), int((0.5f - (p.y - 1) / size) * 64)}; }

}  // namespace

TEST_F(RenderTest, SkeletonPosesItsSkinnedMeshInstance) {
  Node root;
  front_camera(root, 4);
  plain_env(root);
  auto* skel = root.make_child<Skeleton3D>("skel");
  int lower = skel->add_bone("lower");
  int upper = skel->add_bone("upper");
  skel->set_bone_parent(upper, lower);
  // The rest is relative to the parent bone, which sits at the origin. This puts the upper pivot
  // at (0, 1, 0), on the seam between the boxes.
  skel->set_bone_rest(upper, glm::translate(glm::mat4(1), glm::vec3(0, 1, 0)));
  // Two unit boxes stacked, the upper bound to the upper bone, so it can turn on its own.
  MeshData two;
  two.surfaces.push_back({});
  MeshData a = box_mesh({-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}), b = box_mesh({-0.5f, 1, -0.5f}, {0.5f, 2, 0.5f});
  for (int part = 0; part < 2; ++part) {
    const Surface& s = (part == 0 ? a : b).surfaces[0];
    // Read anew for each part: 0 for the lower box, then the lower vertex count, so the upper
    // indices point at their own vertices.
    uint32_t base = uint32_t(two.surfaces[0].positions.size());
    for (size_t i = 0; i < s.positions.size(); ++i) {
      two.surfaces[0].positions.push_back(s.positions[i]);
      two.surfaces[0].normals.push_back(s.normals[i]);
      two.surfaces[0].bones.push_back({uint16_t(part == 0 ? lower : upper), 0, 0, 0});
      two.surfaces[0].weights.push_back({1, 0, 0, 0});
    }
    for (uint32_t i : s.indices) two.surfaces[0].indices.push_back(base + i);
  }
  auto* mi = skel->make_child<MeshInstance3D>(Mesh::make(two), "mesh");
  // Binding uses the rest pose, so the bones, their parents and their rests are set up first.
  mi->bind_to_rest(skel);
  mi->set_material_override(unshaded());

  auto tip = px({0, 1.8f}, 4), side = px({-0.8f, 1.2f}, 4);
  renderer->begin_frame();
  render_scene(*renderer, root);
  Image rest = renderer->capture();
  EXPECT_TRUE(color_near(rest, tip.x, tip.y, {255, 255, 255, 255}));
  EXPECT_TRUE(color_near(rest, side.x, side.y, {0, 0, 0, 255}));

  // A quarter turn about z lays the upper box over x -1 to 0 and y 0.5 to 1.5: tip falls empty and
  // side is covered.
  skel->set_bone_pose_rotation_euler(upper, {0, 0, 1.5707963f});
  renderer->begin_frame();
  render_scene(*renderer, root);
  Image posed = renderer->capture();
  EXPECT_TRUE(color_near(posed, tip.x, tip.y, {0, 0, 0, 255}));
  EXPECT_TRUE(color_near(posed, side.x, side.y, {255, 255, 255, 255}));

  // Moving the skeleton node moves the skinned mesh with it.
  skel->set_position({1.2f, 0, 0});
  renderer->begin_frame();
  render_scene(*renderer, root);
  // The old side point shifted by 1.2. Before the move nothing covered it, since the turned box
  // ended at x = 0 and the lower one at y = 1.
  auto moved = px({0.4f, 1.2f}, 4);
  EXPECT_TRUE(color_near(renderer->capture(), moved.x, moved.y, {255, 255, 255, 255}));
}

TEST_F(RenderTest, OffScreenViewsDrawIntoATextureTheMainSceneCanShow) {
  Node root;
  front_camera(root, 4);
  plain_env(root);
  auto* view = root.make_child<SubView3D>("view", glm::ivec2{16, 16});
  // This camera becomes current inside the view only; the main scene goes on using its own.
  front_camera(*view, 4);
  plain_env(*view, {0, 1, 0});  // the view's own background: green

  auto mat = unshaded();
  // The texture is handed over before anything has been drawn into it. A single render_scene()
  // must fill it and show it, so the view has to be drawn ahead of the main scene.
  mat->set_param("albedo_texture", view->texture());
  auto* screen = root.make_child<MeshInstance3D>(
      Mesh::make(quad_mesh({-1, 2, 0}, {1, 2, 0}, {1, 0, 0}, {-1, 0, 0})), "screen");
  screen->set_material_override(mat);

  renderer->begin_frame();
  render_scene(*renderer, root);
  Image main = renderer->capture();
  EXPECT_TRUE(color_near(main, 32, 32, {0, 255, 0, 255}));
  // The quad covers pixels 16 to 48 both ways, so this corner shows the main scene's own black
  // background, not the view's green.
  EXPECT_TRUE(color_near(main, 2, 2, {0, 0, 0, 255}));
  Image picture = renderer->capture(*view->texture());
  // ASSERT, because the pixel read below relies on this size.
  ASSERT_EQ(picture.width(), 16);
  EXPECT_TRUE(color_near(picture, 8, 8, {0, 255, 0, 255}));

  view->active = false;
  renderer->begin_frame();
  render_scene(*renderer, root);
  EXPECT_TRUE(color_near(renderer->capture(), 32, 32, {0, 255, 0, 255})) << "an inactive view keeps its picture";
}
