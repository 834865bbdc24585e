// The skinned box mesh: bone lists, vertex layout, texture coordinates, mirroring and winding.
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "art/models/model_defs.h"

using art::ModelDef;
using art::ModelDefs;
using art::ModelMesh;
using art::ModelPart;

namespace {

// Scale from model units to world units. The head check below fixes it at 0.05625, since 32 units
// come out as 1.8.
constexpr float S = ModelDefs::S;

// Reduces the bones to name and parent index, so one comparison covers names, order and hierarchy.
std::vector<std::pair<std::string, int>> bone_list(const ModelMesh& m) {
  std::vector<std::pair<std::string, int>> v;
  for (const auto& b : m.bones) v.push_back({b.name, b.parent});
  return v;
}

// Returns -1 when no part has the name. The callers pass the result on to vtx() unchecked, so they
// must use names the model has.
int part_index(const ModelDef& d, const std::string& n) {
  for (size_t i = 0; i < d.parts.size(); ++i)
    if (d.parts[i].n == n) return int(i);
  return -1;
}

// Vertex 0 of face f (0..5 in the order F, B, R, L, T, D) of part i.
size_t vtx(int part, int face, int corner = 0) { return size_t(part * 24 + face * 4 + corner); }

void expect_vec3(glm::vec3 a, glm::vec3 b, float eps = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST(BoxMesh, HeroBonesAndSizes) {
  const ModelMesh m = ModelDefs::build_mesh("hero");
  EXPECT_EQ(bone_list(m), (std::vector<std::pair<std::string, int>>{
                              {"root", -1}, {"body", 0}, {"head", 1}, {"arm_r", 1}, {"arm_l", 1},
                              {"leg_r", 0}, {"leg_l", 0}}));
  ASSERT_EQ(m.mesh.surfaces.size(), 1u);
  const auto& s = m.mesh.surfaces[0];
  // 12 parts x 6 faces x 4 corners = 288 vertices, and 12 x 6 x 6 = 432 indices.
  EXPECT_EQ(s.positions.size(), 288u);
  EXPECT_EQ(s.normals.size(), 288u);
  EXPECT_EQ(s.uvs.size(), 288u);
  EXPECT_EQ(s.bones.size(), 288u);
  EXPECT_EQ(s.weights.size(), 288u);
  EXPECT_EQ(s.indices.size(), 432u);
  EXPECT_TRUE(s.colors.empty());
  EXPECT_EQ(m.tw, 64);
  EXPECT_EQ(m.th, 64);
  EXPECT_EQ(m.def.parts.size(), 12u);
  // Overlays ride on their carriers: hat on head (2), pants_r on leg_r (5).
  EXPECT_EQ(s.bones[vtx(6, 0)][0], 2);
  // Part and bone numbers differ, because root takes bone 0 and overlays add no bone. In this
  // model leg_r is bone 5, while pants_r is part 10.
  EXPECT_EQ(s.bones[vtx(10, 3, 2)][0], 5);
  for (size_t i = 0; i < s.weights.size(); ++i) {
    // Each vertex follows a single bone at full weight, so boxes move rigidly and do not bend at
    // the joints.
    ASSERT_EQ(s.weights[i], glm::vec4(1, 0, 0, 0));
    ASSERT_EQ(s.bones[i][1] + s.bones[i][2] + s.bones[i][3], 0);
  }
}

TEST(BoxMesh, BoneListsOfHollowguardAndSlime) {
  const ModelMesh h = ModelDefs::build_mesh("hollowguard");
  std::vector<int> parents;
  std::vector<std::string> names;
  for (const auto& b : h.bones) names.push_back(b.name), parents.push_back(b.parent);
  EXPECT_EQ(names, (std::vector<std::string>{"root", "body", "head", "horn_r", "horn_l", "arm_r", "arm_l",
                                             "leg_r", "leg_l"}));
  EXPECT_EQ(parents, (std::vector<int>{-1, 0, 1, 2, 2, 1, 1, 0, 0}));
  const auto& hs = h.mesh.surfaces[0];
  // The middle and tip pieces of the horn have no bones of their own and ride on horn_r, which is
  // bone 3 in the list above.
  EXPECT_EQ(hs.bones[vtx(part_index(h.def, "horn_r_mid"), 0)][0], 3);
  EXPECT_EQ(hs.bones[vtx(part_index(h.def, "horn_r_tip"), 5)][0], 3);
  // The pivot is kept in model units, without the scale S.
  EXPECT_EQ(h.bones[3].piv, glm::vec3(-5, 45, 0));

  const ModelMesh sl = ModelDefs::build_mesh("slime");
  EXPECT_EQ(bone_list(sl), (std::vector<std::pair<std::string, int>>{{"root", -1}, {"body", 0}}));
  // Two boxes of 24 vertices each, yet one bone besides root: the second box also rides on body.
  EXPECT_EQ(sl.mesh.surfaces[0].positions.size(), 48u);
  EXPECT_EQ(sl.mesh.surfaces[0].bones[vtx(1, 0)][0], 1);
}

TEST(BoxMesh, HeroHeadFrontCorners) {
  const ModelMesh m = ModelDefs::build_mesh("hero");
  const auto& s = m.mesh.surfaces[0];
  // Part 1 (head), face 0 (F).
  expect_vec3(s.positions[vtx(1, 0, 0)], glm::vec3(-4, 32, 4) * S);
  // The same corner as a plain number, so that a change of S fails here, which the check above
  // would let through.
  expect_vec3(s.positions[vtx(1, 0, 0)], {-0.225f, 1.8f, 0.225f});
  // The rectangle starts at pixel 8 of 64, and the inset is 0.02 pixel: 8/64 + 0.02/64 =
  // 0.1253125.
  EXPECT_NEAR(s.uvs[vtx(1, 0, 0)].x, 0.1253125f, 1e-7f);
  EXPECT_NEAR(s.uvs[vtx(1, 0, 0)].y, 0.1253125f, 1e-7f);
  expect_vec3(s.positions[vtx(1, 0, 2)], glm::vec3(4, 24, 4) * S);
  // The far edge moves inward as well: 16/64 - 0.02/64 = 0.2496875.
  EXPECT_NEAR(s.uvs[vtx(1, 0, 2)].x, 0.2496875f, 1e-7f);
  EXPECT_NEAR(s.uvs[vtx(1, 0, 2)].y, 0.2496875f, 1e-7f);
  EXPECT_EQ(s.normals[vtx(1, 0, 1)], glm::vec3(0, 0, 1));
  // A part owns 36 indices and 24 vertices, so part 1 starts at index 36 with vertex 24. The sixth
  // index, ending the first face, is that face's last corner, 27.
  EXPECT_EQ(s.indices[36 + 0], 24u);
  EXPECT_EQ(s.indices[36 + 5], 27u);
}

TEST(BoxMesh, InflatedHatSpansWiderThanItsUnwrap) {
  const ModelMesh m = ModelDefs::build_mesh("hero");
  const auto& s = m.mesh.surfaces[0];
  // Seeded the wrong way round, so the first vertex replaces both bounds.
  glm::vec3 lo(1e9f), hi(-1e9f);
  for (int i = 0; i < 24; ++i) {
    lo = glm::min(lo, s.positions[vtx(6, 0) + size_t(i)]);
    hi = glm::max(hi, s.positions[vtx(6, 0) + size_t(i)]);
  }
  // The head box spans -4 to 4 and 24 to 32. The hat is that box grown by 0.55 on each side, which
  // gives 4.55, 23.45 and 32.55.
  expect_vec3(lo, glm::vec3(-4.55f, 23.45f, -4.55f) * S);
  expect_vec3(hi, glm::vec3(4.55f, 32.55f, 4.55f) * S);
  // Front face of the hat samples rectangle (40, 8, 8, 8).
  const float inset = 0.02f / 64.0f;
  // The hat is 9.1 units wide, but its rectangle stays 8 pixels wide: inflation moves the vertices
  // and leaves the unwrap alone.
  EXPECT_NEAR(s.uvs[vtx(6, 0, 0)].x, 40.0f / 64 + inset, 1e-7f);
  EXPECT_NEAR(s.uvs[vtx(6, 0, 2)].y, 16.0f / 64 - inset, 1e-7f);
}

TEST(BoxMesh, MirroredGrimkinArmReadsAsTheRightArmFlipped) {
  const ModelMesh m = ModelDefs::build_mesh("axeguard");
  const auto& s = m.mesh.surfaces[0];
  const int ar = part_index(m.def, "arm_r"), al = part_index(m.def, "arm_l");
  // The texture is not square, so the 0.02 pixel inset is a different fraction in u and in v.
  const float tw = 64, th = 96, du = 0.02f / tw, dv = 0.02f / th;
  // R face (2) of arm_l takes the L rectangle (52, 26, 4, 12) with u flipped.
  const auto rl = ModelDefs::face_rect(m.def.parts[size_t(al)], "L");
  EXPECT_EQ(rl, (art::FaceRect{52, 26, 4, 12}));
  const glm::vec2 tl = s.uvs[vtx(al, 2, 0)];
  // The rectangle runs from 52 to 56. Flipped, the left corner takes the right edge, so the inset
  // is subtracted: 56/64 - 0.02/64 = 0.8746875.
  EXPECT_NEAR(tl.x, 56.0f / tw - du, 1e-7f);
  EXPECT_NEAR(tl.y, 26.0f / th + dv, 1e-7f);
  // The top-left corner of that face is (x0, y1, z0).
  expect_vec3(s.positions[vtx(al, 2, 0)], glm::vec3(4, 24, -2) * S);
  // Each face of arm_l samples what arm_r's opposite-side or same face samples, left to right
  // reversed: corner 0 of the mirror takes corner 1 of the original and so on.
  const int swap_face[6] = {0, 1, 3, 2, 4, 5};
  // Corner 0 is top left and corner 2 bottom right, so this swaps left and right within a row and
  // leaves v unchanged.
  const int swap_corner[4] = {1, 0, 3, 2};
  for (int f = 0; f < 6; ++f)
    for (int c = 0; c < 4; ++c) {
      const glm::vec2 a = s.uvs[vtx(al, f, c)], b = s.uvs[vtx(ar, swap_face[f], swap_corner[c])];
      EXPECT_NEAR(a.x, b.x, 1e-7f) << f << " " << c;
      EXPECT_NEAR(a.y, b.y, 1e-7f) << f << " " << c;
    }
}

TEST(BoxMesh, EveryTriangleIsClockwiseFromOutside) {
  for (const auto& k : ModelDefs::kinds()) {
    const ModelMesh m = ModelDefs::build_mesh(k);
    const auto& s = m.mesh.surfaces[0];
    // Fatal size checks come first, because the loop below indexes straight into these arrays.
    ASSERT_EQ(s.positions.size(), m.def.parts.size() * 24) << k;
    ASSERT_EQ(s.indices.size(), m.def.parts.size() * 36) << k;
    for (size_t t = 0; t < s.indices.size(); t += 3) {
      const glm::vec3 a = s.positions[s.indices[t]], b = s.positions[s.indices[t + 1]],
                      c = s.positions[s.indices[t + 2]];
      // One corner's normal is enough, as a box face is flat.
      const glm::vec3 n = s.normals[s.indices[t]];
      ASSERT_LT(glm::dot(glm::cross(b - a, c - a), n), 0.0f) << k << " triangle " << t / 3;
    }
    // Every texture coordinate stays strictly inside the texture.
    for (const auto& uv : s.uvs) {
      // The bounds are strict because of the inset: even a rectangle touching the texture's edge
      // stays 0.02 pixel inside.
      ASSERT_GT(uv.x, 0.0f) << k;
      ASSERT_LT(uv.x, 1.0f) << k;
      ASSERT_GT(uv.y, 0.0f) << k;
      ASSERT_LT(uv.y, 1.0f) << k;
    }
  }
}

TEST(BoxMesh, UnknownCarriersAndParentsFallBackToTheRoot) {
  ModelDef d{32, 32, {}};
  ModelPart orphan_bone;
  orphan_bone.n = "tail";
  // This part names a parent and has a pivot, so it becomes a bone, but the parent does not exist.
  orphan_bone.p = "nowhere";
  orphan_bone.piv = {0, 4, 0};
  orphan_bone.s = {2, 2, 2};
  ModelPart orphan_overlay;
  orphan_overlay.n = "badge";
  // Naming a carrier makes this part an overlay without a bone of its own.
  orphan_overlay.bone = "nobody";
  orphan_overlay.s = {2, 2, 2};
  // The overlay comes first on purpose: tail must still get bone 1, although it is the second
  // part.
  d.parts = {orphan_overlay, orphan_bone};
  const ModelMesh m = ModelDefs::build_mesh_from(d);
  EXPECT_EQ(bone_list(m), (std::vector<std::pair<std::string, int>>{{"root", -1}, {"tail", 0}}));
  EXPECT_EQ(m.mesh.surfaces[0].bones[0][0], 0);
  // Vertex 24 is the first one of the second part, tail.
  EXPECT_EQ(m.mesh.surfaces[0].bones[24][0], 1);
}

TEST(BoxMesh, UnlistedKindBuildsTheZombie) {
  const ModelMesh z = ModelDefs::build_mesh("zombie");
  const ModelMesh u = ModelDefs::build_mesh("no_such_thing");
  EXPECT_EQ(bone_list(z), bone_list(u));
  // Positions and texture coordinates are compared exactly, since both calls should build from the
  // same definition.
  EXPECT_EQ(z.mesh.surfaces[0].positions, u.mesh.surfaces[0].positions);
  EXPECT_EQ(z.mesh.surfaces[0].uvs, u.mesh.surfaces[0].uvs);
}

TEST(BoxMesh, ZombieRestPositions) {
  const ModelMesh z = ModelDefs::build_mesh("zombie");
  // The numbers are model units times 0.05625: 0.675 is 12 units, 0.5625 is 10, 0.3375 is 6 and
  // 0.1125 is 2.
  const std::pair<const char*, glm::vec3> rows[] = {
      {"root", {0, 0, 0}},           {"body", {0, 0.675f, 0}},      {"head", {0, 0.675f, 0}},
      {"arm_r", {-0.3375f, 0.5625f, 0}}, {"arm_l", {0.3375f, 0.5625f, 0}},
      {"leg_r", {-0.1125f, 0.675f, 0}},  {"leg_l", {0.1125f, 0.675f, 0}}};
  for (const auto& [n, want] : rows) {
    SCOPED_TRACE(n);
    const int i = z.bone_index(n);
    // Stops before a missing bone's -1 is used as an index.
    ASSERT_GE(i, 0);
    expect_vec3(z.rest_position(i), want);
  }
  // A name without a bone gives -1 and does not fall back to the root.
  EXPECT_EQ(z.bone_index("hat"), -1);
}

TEST(BoxMesh, CauldronBrewShowsAboveTheRim) {
  const ModelMesh m = ModelDefs::build_mesh("cauldron");
  const auto& s = m.mesh.surfaces[0];
  // The brew is the part called head in this model.
  const int rim = part_index(m.def, "rim"), brew = part_index(m.def, "head");
  // Face 4 is the top, and its corners share one height, so the first is enough.
  const float rim_top = s.positions[vtx(rim, 4)].y, brew_top = s.positions[vtx(brew, 4)].y;
  EXPECT_GT(brew_top, rim_top);
  // The brew may stand out by less than 0.2 model units, which is 0.01125 after scaling.
  EXPECT_LT(brew_top - rim_top, 0.2f * S);
  EXPECT_EQ(ModelDefs::face_rect(m.def.parts[size_t(brew)], "T"), (art::FaceRect{24, 94, 24, 24}));
}
