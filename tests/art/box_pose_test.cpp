// Posing a box character on the CPU: rotation order, bone rotation about the pivot, offsets.
#include <cmath>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "art/models/box_pose.h"

using art::BoxPose;
using art::ModelDefs;

namespace {
constexpr float S = ModelDefs::S;

glm::vec3 apply(const glm::mat4& m, glm::vec3 v) { return glm::vec3(m * glm::vec4(v, 0.0f)); }

void expect_vec3(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(BoxPose, EulerTurnsAboutZFirstThenXThenY) {
  const float h = float(M_PI / 2);
  // z first: +x goes to +y, then x turns +y to +z.
  expect_vec3(apply(art::euler_rotation({h, 0, h}), {1, 0, 0}), {0, 0, 1});
  // x before y: +z goes to -y under x, and y leaves -y alone.
  expect_vec3(apply(art::euler_rotation({h, h, 0}), {0, 0, 1}), {0, -1, 0});
  expect_vec3(apply(art::euler_rotation({0, h, 0}), {0, 0, 1}), {1, 0, 0});
}

TEST(BoxPose, RestPoseShowsTheMeshAsBuilt) {
  for (const auto& k : ModelDefs::kinds()) {
    const auto mm = ModelDefs::build_mesh(k);
    const BoxPose pose(mm);
    const auto posed = pose.skin_positions(mm.mesh.surfaces[0]);
    for (size_t i = 0; i < posed.size(); ++i)
      ASSERT_LT(glm::length(posed[i] - mm.mesh.surfaces[0].positions[i]), 1e-5f) << k;
  }
}

TEST(BoxPose, ArmTurnedForwardPointsAlongPlusZ) {
  const auto mm = ModelDefs::build_mesh("zombie");
  BoxPose pose(mm);
  const int arm = mm.bone_index("arm_r");
  pose.pose(arm).rot = art::euler_rotation({-1.57f, 0, 0});
  const auto posed = pose.skin_positions(mm.mesh.surfaces[0]);
  const auto& s = mm.mesh.surfaces[0];
  const glm::vec3 shoulder = glm::vec3(-6, 22, 0) * S;
  for (size_t i = 0; i < s.positions.size(); ++i) {
    const glm::vec3 rest = s.positions[i];
    if (s.bones[i][0] != arm) {
      ASSERT_LT(glm::length(posed[i] - rest), 1e-5f);  // nothing else moves
      continue;
    }
    // The hand end (model y 12, ten pixels under the shoulder) now lies ten pixels in front.
    if (std::abs(rest.y - 12 * S) < 1e-5f) {
      EXPECT_NEAR(posed[i].z, shoulder.z + 10 * S, 1e-3f);
      EXPECT_NEAR(posed[i].y, shoulder.y + rest.z, 1e-3f);
      EXPECT_NEAR(posed[i].x, rest.x, 1e-6f);
    }
  }
}

TEST(BoxPose, ChildBonesFollowAndOffsetMovesEverything) {
  const auto mm = ModelDefs::build_mesh("hero");
  BoxPose pose(mm);
  const auto& s = mm.mesh.surfaces[0];
  // Turning the head by half a turn about y carries the hat (an overlay on head) with it.
  pose.pose(mm.bone_index("head")).rot = art::euler_rotation({0, float(M_PI), 0});
  auto posed = pose.skin_positions(s);
  const size_t hat_front = 6 * 24;  // part 6, face F, corner 0
  expect_vec3(posed[hat_front], {-s.positions[hat_front].x, s.positions[hat_front].y, -s.positions[hat_front].z});
  // Turning the body turns the head's pivot, a child bone.
  BoxPose p2(mm);
  p2.pose(mm.bone_index("body")).rot = art::euler_rotation({0, 0, float(M_PI / 2)});
  const auto g = p2.globals();
  expect_vec3(glm::vec3(g[size_t(mm.bone_index("head"))][3]), glm::vec3(-12, 12, 0) * S);
  // Offsetting the root lifts every vertex by the same amount.
  BoxPose p3(mm);
  p3.pose(0).pos = mm.rest_position(0) + glm::vec3(0, 0.04f, 0);
  posed = p3.skin_positions(s);
  for (size_t i = 0; i < posed.size(); ++i) ASSERT_NEAR(posed[i].y - s.positions[i].y, 0.04f, 1e-5f);
  // Scaling a bone scales about its pivot.
  BoxPose p4(mm);
  p4.pose(mm.bone_index("leg_l")).scale = glm::vec3(1, 0.5f, 1);
  posed = p4.skin_positions(s);
  const size_t foot = 5 * 24 + 2;  // leg_l, face F, corner 2: bottom at y 0
  EXPECT_NEAR(posed[foot].y, 6 * S, 1e-5f);
}
