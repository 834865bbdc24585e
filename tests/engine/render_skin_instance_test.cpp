// Skinned meshes posed by bone matrices, and instanced meshes with per-instance transforms and
// colours.
#include <gtest/gtest.h>

#include <glm/ext/matrix_transform.hpp>

#include "engine/render/renderer.h"
#include "support/render_fixture.h"

using namespace engine;
using namespace test_support;

namespace {

// Two unit boxes stacked: the lower bound to bone 0, the upper to bone 1.
MeshData two_bone_box() {
  MeshData lower = box_mesh({-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f});
  MeshData upper = box_mesh({-0.5f, 1, -0.5f}, {0.5f, 2, 0.5f});
  Surface s = lower.surfaces[0];
  // Taken before the upper box is appended. It shifts the upper indices and also marks where bone
  // 1 begins: with 24 lower vertices, upper index 0 becomes 24 and vertices from 24 on follow bone
  // 1.
  uint32_t base = uint32_t(s.positions.size());
  const Surface& u = upper.surfaces[0];
  // The vertex arrays run in parallel, so each one grows by the same box in the same order.
  s.positions.insert(s.positions.end(), u.positions.begin(), u.positions.end());
  s.normals.insert(s.normals.end(), u.normals.begin(), u.normals.end());
  s.colors.insert(s.colors.end(), u.colors.begin(), u.colors.end());
  s.uvs.insert(s.uvs.end(), u.uvs.begin(), u.uvs.end());
  for (uint32_t i : u.indices) s.indices.push_back(base + i);
  for (size_t i = 0; i < s.positions.size(); ++i) {
    // Four bone slots per vertex. The whole weight sits in the first, so the zeros in the other
    // three do not pull the vertex towards bone 0.
    s.bones.push_back({uint16_t(i < base ? 0 : 1), 0, 0, 0});
    s.weights.push_back({1, 0, 0, 0});
  }
  MeshData m;
  m.surfaces.push_back(s);
  return m;
}

// size is the height of the view in world units, centred on y = 1. A size of 4 shows y from -1 to
// 3 at 16 pixels per unit.
SceneFrame ortho_front(float size) {
  SceneFrame f;
  f.environment = plain_environment();
  f.camera = camera_at({0, 1, 10}, {0, 1, 0});
  f.camera.orthographic = true;
  f.camera.ortho_size = size;
  return f;
}

// y is flipped because image rows count downwards. For p = (0, 1.8) and size 4, x is 0.5 * 64 = 32
// and y is (0.5 - 0.2) * 64 = 19.2, cut to 19.
glm::ivec2 ortho_pixel(glm::vec2 p, float size) {  // camera centred on (0, 1), 64 px
  return {int((p.x / size + 0.5f) * 64), int((0.5f - (p.y - 1) / size) * 64)};
}

}  // namespace

TEST_F(RenderTest, SkinnedTwoBoneBoxFollowsItsBoneRotation) {
  SceneFrame f = ortho_front(4);
  DrawItem item;
  item.mesh = Mesh::make(two_bone_box());
  item.material_override = unshaded();
  auto bones = std::make_shared<std::vector<glm::mat4>>(2, glm::mat4(1));
  item.bone_matrices = bones;
  f.items = {item};

  Image rest = draw(f);
  // tip lies in the upright upper box, side is left of both boxes, and foot is in the lower one.
  // After the turn the upper box covers x -1 to 0 and y 0.5 to 1.5, which uncovers tip and covers
  // side.
  auto tip = ortho_pixel({0, 1.8f}, 4), side = ortho_pixel({-0.8f, 1.2f}, 4), foot = ortho_pixel({0, 0.2f}, 4);
  EXPECT_TRUE(color_near(rest, tip.x, tip.y, {255, 255, 255, 255}));
  EXPECT_TRUE(color_near(rest, side.x, side.y, {0, 0, 0, 255}));

  // Bone 1 turns 90 degrees about z around its pivot (0, 1, 0): the upper box now points to -x.
  glm::mat4 pose = glm::translate(glm::mat4(1), glm::vec3(0, 1, 0)) *
                   glm::rotate(glm::mat4(1), glm::radians(90.0f), glm::vec3(0, 0, 1)) *
                   glm::translate(glm::mat4(1), glm::vec3(0, -1, 0));
  auto posed_bones = std::make_shared<std::vector<glm::mat4>>(std::vector<glm::mat4>{glm::mat4(1), pose});
  // f.items holds a copy of item, so the new pose has to be set on that copy.
  f.items[0].bone_matrices = posed_bones;
  Image posed = draw(f);
  EXPECT_TRUE(color_near(posed, tip.x, tip.y, {0, 0, 0, 255}));
  EXPECT_TRUE(color_near(posed, side.x, side.y, {255, 255, 255, 255}));
  EXPECT_TRUE(color_near(posed, foot.x, foot.y, {255, 255, 255, 255})) << "bone 0 stays";
}

TEST_F(RenderTest, InstancedQuadsTakeTheirOwnTransformAndColour) {
  SceneFrame f = ortho_front(8);
  // One unit wide and placed two units apart, the quads leave gaps, so each sampled centre belongs
  // to one instance.
  auto quad = Mesh::make(quad_mesh({-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}));
  auto set = std::make_shared<InstanceSet>(quad, 3);
  const glm::vec4 colors[3] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  for (int i = 0; i < 3; ++i) {
    set->set_transform(i, glm::translate(glm::mat4(1), glm::vec3(-2.0f + 2.0f * float(i), 1, 0)));
    set->set_color(i, colors[i]);
  }
  DrawItem item;
  item.instances = set;
  item.material_override = unshaded();
  f.items = {item};
  Image img = draw(f);
  // All three instances go out in one call: 3 quads of 2 triangles make 6 primitives.
  EXPECT_EQ(renderer->stats().draw_calls, 1);
  EXPECT_EQ(renderer->stats().primitives, 6);
  for (int i = 0; i < 3; ++i) {
    auto p = ortho_pixel({-2.0f + 2.0f * float(i), 1}, 8);
    Rgba8 want{uint8_t(colors[i].r * 255), uint8_t(colors[i].g * 255), uint8_t(colors[i].b * 255), 255};
    EXPECT_TRUE(color_near(img, p.x, p.y, want)) << "instance " << i;
  }
  // Only the first two are drawn; then the whole buffer is handed over in one piece.
  set->set_visible_count(2);
  auto last = ortho_pixel({2, 1}, 8);
  EXPECT_TRUE(color_near(draw(f), last.x, last.y, {0, 0, 0, 255}));
  std::vector<float> buf = set->buffer();
  buf[0 * 16 + 3] = 0.0f;  // instance 0's origin x moves from -2 to 0 (row 0, column 3)
  // Instances are 16 floats apart, so this is index 19, the origin x of instance 1, moving from 0
  // to 3. The rest of the buffer goes back as it was read, which keeps the colours.
  buf[1 * 16 + 3] = 3.0f;
  set->set_buffer(buf);
  Image moved = draw(f);
  // Green instance 1 used to cover this spot. Red here needs both edits to have arrived.
  auto centre = ortho_pixel({0, 1}, 8);
  EXPECT_TRUE(color_near(moved, centre.x, centre.y, {255, 0, 0, 255}));
  auto scale = set->transform(1);
  // glm indexes by column first, so [3][0] is the x translation that the buffer keeps in row 0,
  // column 3.
  EXPECT_FLOAT_EQ(scale[3][0], 3.0f);
}
