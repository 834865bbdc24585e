// 3D scene nodes without GL: Euler composition, transforms through parents, skeleton poses and
// bone followers, and the walk that turns a tree into a frame.
#include <gtest/gtest.h>

#include <glm/ext/matrix_transform.hpp>

#include "engine/scene/camera_light.h"
#include "engine/scene/mesh_instance.h"
#include "engine/scene/node3d.h"
#include "engine/scene/scene_renderer.h"
#include "engine/scene/skeleton.h"
#include "engine/scene/sub_view.h"

using namespace engine;

namespace {

constexpr float HALF_PI = 1.5707963f;

void expect_near(glm::vec3 got, glm::vec3 want, float tol = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

glm::vec3 apply(const glm::mat4& m, glm::vec3 p) { return glm::vec3(m * glm::vec4(p, 1)); }

}  // namespace

TEST(SceneNodes, EulerAnglesTurnAboutZThenXThenY) {
  // x then y: (1, 0, 0) is untouched by Rx(90) and goes to -z under Ry(90). Rx after Ry would give +y.
  expect_near(apply(euler_rotation({HALF_PI, HALF_PI, 0}), {1, 0, 0}), {0, 0, -1});
  // z first: (1, 0, 0) -> Rz(90) -> (0, 1, 0) -> Rx(90) -> (0, 0, 1).
  expect_near(apply(euler_rotation({HALF_PI, 0, HALF_PI}), {1, 0, 0}), {0, 0, 1});
  Node3D n;
  n.set_position({1, 2, 3});
  n.set_rotation({0, HALF_PI, 0});
  n.set_scale({2, 2, 2});
  expect_near(apply(n.transform(), {1, 0, 0}), {1, 2, 1});
}

TEST(SceneNodes, GlobalTransformsComposeThroughSpatialParentsOnly) {
  Node root;
  auto* a = root.make_child<Node3D>("a");
  a->set_position({10, 0, 0});
  auto* b = a->make_child<Node3D>("b");
  b->set_position({0, 1, 0});
  expect_near(b->global_position(), {10, 1, 0});
  auto* plain = a->make_child<Node>("plain");
  auto* c = plain->make_child<Node3D>("c");
  c->set_position({0, 0, 5});
  expect_near(c->global_position(), {0, 0, 5});  // a plain node starts a new frame

  a->set_visible(false);
  EXPECT_FALSE(b->is_visible_in_tree());
  EXPECT_TRUE(c->is_visible_in_tree());

  auto* cam = root.make_child<Node3D>("cam");
  cam->set_position({0, 5, 5});
  cam->look_at({0, 0, 0});
  glm::vec3 forward = -glm::vec3(cam->global_transform()[2]);
  expect_near(forward, glm::normalize(glm::vec3(0, -5, -5)));
  expect_near(cam->global_position(), {0, 5, 5});
}

namespace {

// The zombie's upper body: root, body (pivot 12 px up), arm_r (shoulder), in world units.
struct Rig {
  Node root;
  Skeleton3D* skel = root.make_child<Skeleton3D>("skel");
  int r, body, arm;
  Rig() {
    r = skel->add_bone("root");
    body = skel->add_bone("body");
    arm = skel->add_bone("arm_r");
    skel->set_bone_parent(body, r);
    skel->set_bone_parent(arm, body);
    skel->set_bone_rest(body, glm::translate(glm::mat4(1), glm::vec3(0, 0.675f, 0)));
    skel->set_bone_rest(arm, glm::translate(glm::mat4(1), glm::vec3(-0.3375f, 0.5625f, 0)));
  }
  // Where a rest-pose vertex bound to bone b is drawn.
  glm::vec3 skinned(int b, glm::vec3 p) {
    auto m = skel->skin_matrices(skel->rest_inverse_binds());
    return apply((*m)[size_t(b)], p);
  }
};

}  // namespace

TEST(SceneNodes, PosedBonesTurnTheirVerticesAboutTheirPivot) {
  Rig rig;
  Skeleton3D& s = *rig.skel;
  EXPECT_EQ(s.find_bone("arm_r"), rig.arm);
  EXPECT_EQ(s.find_bone("hat"), -1);
  expect_near(glm::vec3(s.bone_global_rest(rig.arm)[3]), {-0.3375f, 1.2375f, 0});
  glm::vec3 hand(-0.3375f, 0.5625f, 0);
  expect_near(rig.skinned(rig.arm, hand), hand);  // at rest the mesh shows as built

  // -90 degrees about x swings the arm forward until it points along +z.
  s.set_bone_pose_rotation_euler(rig.arm, {-HALF_PI, 0, 0});
  expect_near(rig.skinned(rig.arm, hand), {-0.3375f, 1.2375f, 0.675f});
  // Lifting the root moves every bone; position, rotation and scale stay independent.
  s.set_bone_pose_position(rig.r, {0, 0.04f, 0});
  expect_near(rig.skinned(rig.arm, hand), {-0.3375f, 1.2775f, 0.675f});
  expect_near(rig.skinned(rig.body, {0, 0, 0}), {0, 0.04f, 0});
  s.set_bone_pose_position(rig.r, {0, 0, 0});
  s.set_bone_pose_scale(rig.body, {2, 2, 2});
  expect_near(rig.skinned(rig.body, {0, 1.675f, 0}), {0, 2.675f, 0});
  s.reset_pose();
  expect_near(rig.skinned(rig.arm, hand), hand);
}

TEST(SceneNodes, SkinMatricesAreCachedUntilThePoseChanges) {
  Rig rig;
  auto binds = rig.skel->rest_inverse_binds();
  auto a = rig.skel->skin_matrices(binds);
  EXPECT_EQ(a, rig.skel->skin_matrices(binds));
  rig.skel->set_bone_pose_rotation_euler(rig.arm, {0.3f, 0, 0});
  auto b = rig.skel->skin_matrices(binds);
  EXPECT_NE(a, b);
  EXPECT_EQ((*a)[2], glm::mat4(1)) << "a frame already handed over keeps its matrices";
}

TEST(SceneNodes, BoneFollowersCarryTheirChildrenWithTheBone) {
  Rig rig;
  auto* follower = rig.skel->make_child<BoneAttachment3D>("arm_r");
  auto* sword = follower->make_child<Node3D>("sword");
  sword->set_position({0, -0.675f, 0});
  rig.skel->set_position({5, 0, 0});
  expect_near(follower->global_position(), {4.6625f, 1.2375f, 0});
  rig.skel->set_bone_pose_rotation_euler(rig.arm, {-HALF_PI, 0, 0});
  expect_near(sword->global_position(), {4.6625f, 1.2375f, 0.675f});
  // A follower of a name that is no bone stays where it was put.
  auto* lost = rig.skel->make_child<BoneAttachment3D>("tail");
  lost->set_position({0, 1, 0});
  expect_near(lost->global_position(), {5, 1, 0});
}

TEST(SceneNodes, TheWalkCollectsVisibleMeshesLightsCameraAndViews) {
  Node root;
  MeshData tri;
  tri.surfaces.emplace_back();
  tri.surfaces[0].positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  auto mesh = Mesh::make(tri);
  auto* shown = root.make_child<MeshInstance3D>(mesh, "shown");
  shown->set_position({1, 0, 0});
  auto* hidden_parent = root.make_child<Node3D>("hidden");
  hidden_parent->set_visible(false);
  hidden_parent->make_child<MeshInstance3D>(mesh, "inside");
  root.make_child<MeshInstance3D>(Mesh::make(MeshData{}), "empty");
  auto* c1 = root.make_child<Camera3D>("c1");
  auto* c2 = root.make_child<Camera3D>("c2");
  c2->set_position({0, 0, 9});
  c2->make_current();
  c1->fov = 10;
  for (int i = 0; i < 12; ++i) {
    auto* l = root.make_child<OmniLight3D>("l");
    l->set_position({0, 0, 9.0f - float(i)});
  }
  auto* sun = root.make_child<DirectionalLight3D>("sun");
  sun->set_rotation_degrees({-90, 0, 0});
  auto* env = root.make_child<WorldEnvironment>("env");
  env->environment.fog_enabled = true;
  auto* view = root.make_child<SubView3D>("view", glm::ivec2{32, 16});
  view->make_child<MeshInstance3D>(mesh, "preview");

  SceneFrame f;
  std::vector<SubView3D*> views;
  collect_frame(root, f, &views);
  ASSERT_EQ(f.items.size(), 1u);
  expect_near(glm::vec3(f.items[0].transform[3]), {1, 0, 0});
  expect_near(f.camera.position(), {0, 0, 9});
  EXPECT_EQ(f.lights.size(), 8u);
  for (const auto& l : f.lights) EXPECT_GT(l.position.z, 0.5f) << "the nearest eight to the camera";
  EXPECT_TRUE(f.sun.enabled);
  expect_near(f.sun.direction, {0, -1, 0});
  EXPECT_TRUE(f.environment.fog_enabled);
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views[0]->size(), glm::ivec2(32, 16));

  c1->make_current();
  EXPECT_FALSE(c2->is_current());
  collect_frame(root, f);
  expect_near(f.camera.position(), {0, 0, 0});
}
