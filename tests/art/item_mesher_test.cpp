// ItemMesher: faces only at edges, the grip origin, shades and winding.
#include "art/item_mesher.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

using art::ItemMesher;
using engine::Image;

namespace {
Image with_pixels(std::initializer_list<std::pair<int, int>> px, uint8_t alpha = 255) {
  Image img(16, 16);
  for (auto [x, y] : px) img.set(x, y, {255, 255, 255, alpha});
  return img;
}
}  // namespace

TEST(ItemMesher, QuadCounts) {
  EXPECT_TRUE(ItemMesher::extrude(Image(16, 16)).surfaces.empty());
  auto one = ItemMesher::extrude(with_pixels({{2, 13}}));
  ASSERT_EQ(one.surfaces.size(), 1u);
  EXPECT_EQ(one.surfaces[0].positions.size(), 24u);
  EXPECT_EQ(one.surfaces[0].indices.size(), 36u);
  auto two = ItemMesher::extrude(with_pixels({{5, 5}, {6, 5}}));
  EXPECT_EQ(two.surfaces[0].positions.size(), 40u);  // ten quads: none between them
  EXPECT_EQ(ItemMesher::extrude(with_pixels({{1, 1}}, 128)).surfaces.size(), 1u);
  EXPECT_TRUE(ItemMesher::extrude(with_pixels({{1, 1}}, 125)).surfaces.empty());
}

TEST(ItemMesher, GripPixelIsCentredAndAFullIconSpansTheRange) {
  auto one = ItemMesher::extrude(with_pixels({{2, 13}}));
  glm::vec3 lo(1e9f), hi(-1e9f);
  for (auto p : one.surfaces[0].positions) lo = glm::min(lo, p), hi = glm::max(hi, p);
  EXPECT_NEAR(lo.x, -0.03f, 1e-6f);
  EXPECT_NEAR(hi.x, 0.03f, 1e-6f);
  EXPECT_NEAR(lo.y, -0.03f, 1e-6f);
  EXPECT_NEAR(hi.y, 0.03f, 1e-6f);
  EXPECT_NEAR(lo.z, -0.03f, 1e-6f);
  Image full(16, 16, {10, 20, 30, 255});
  auto all = ItemMesher::extrude(full);
  lo = glm::vec3(1e9f), hi = glm::vec3(-1e9f);
  for (auto p : all.surfaces[0].positions) lo = glm::min(lo, p), hi = glm::max(hi, p);
  EXPECT_NEAR(lo.x, -0.15f, 1e-5f);
  EXPECT_NEAR(hi.x, 0.81f, 1e-5f);
  EXPECT_NEAR(lo.y, -0.15f, 1e-5f);
  EXPECT_NEAR(hi.y, 0.81f, 1e-5f);
}

TEST(ItemMesher, ShadesByDirectionAndWindsClockwiseFromOutside) {
  auto mesh = ItemMesher::extrude(with_pixels({{7, 7}}));
  const auto& s = mesh.surfaces[0];
  for (size_t q = 0; q < 6; ++q) {
    glm::vec3 n = s.normals[q * 4];
    float expect = n.z > 0 ? 1.0f : n.z < 0 ? 0.8f : n.x != 0 ? 0.7f : n.y > 0 ? 0.9f : 0.6f;
    EXPECT_FLOAT_EQ(s.colors[q * 4].r, expect);
    EXPECT_FLOAT_EQ(s.colors[q * 4].a, 1.0f);
    // Clockwise seen from outside: the triangle's right-handed normal points inward.
    glm::vec3 a = s.positions[s.indices[q * 6]], b = s.positions[s.indices[q * 6 + 1]], c = s.positions[s.indices[q * 6 + 2]];
    EXPECT_LT(glm::dot(glm::cross(b - a, c - a), n), 0.0f) << q;
  }
}

#include "art/icons/icons.h"
#include "support/render_fixture.h"

// The shared material reads vertex colours as sRGB and lights them: under plain white ambient
// light a mid-grey icon comes out as the linear value of sRGB 0.5 (about 55 of 255).
using ItemRender = test_support::RenderTest;
TEST_F(ItemRender, ItemMaterialDecodesSrgbVertexColours) {
  EXPECT_EQ(ItemMesher::material(), ItemMesher::material());
  engine::SceneFrame f;
  f.environment = test_support::plain_environment();
  f.environment.ambient_color = {1, 1, 1};
  f.environment.ambient_energy = 1;
  f.camera = test_support::camera_at({0.3f, 0.3f, 2}, {0.3f, 0.3f, 0});
  engine::DrawItem item;
  item.mesh = engine::Mesh::make(ItemMesher::extrude(Image(16, 16, {128, 128, 128, 255})));
  item.material_override = ItemMesher::material();
  f.items.push_back(item);
  EXPECT_TRUE(test_support::color_near(draw(f), 32, 32, {55, 55, 55, 255}, 4));
  // A real icon draws too (the sword's blade crosses the middle of its icon).
  item.mesh = engine::Mesh::make(ItemMesher::extrude(art::Icons::make("sword")));
  f.items = {item};
  EXPECT_GT(test_support::luminance(draw(f).get(32, 32)) + test_support::luminance(draw(f).get(40, 24)), 0);
}
