// Lighting and look: a sun-lit box casting a shadow on a plane (present with shadows on, absent
// off), point lights by range, fog darkening with distance, filmic tone mapping and colour
// adjustment, render scale.
#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "support/render_fixture.h"

using namespace engine;
using namespace test_support;

namespace {

glm::ivec2 to_pixel(const CameraData& cam, glm::vec3 world, int w = 64, int h = 64) {
  glm::vec4 c = cam.projection(float(w) / float(h)) * cam.view * glm::vec4(world, 1);
  glm::vec3 ndc = glm::vec3(c) / c.w;
  return {int((ndc.x * 0.5f + 0.5f) * float(w)), int((0.5f - ndc.y * 0.5f) * float(h))};
}

// A white 20x20 floor at y = 0 and a unit box standing on it at the origin.
SceneFrame box_on_plane() {
  SceneFrame f;
  f.environment = plain_environment();
  f.environment.ambient_color = {1, 1, 1};
  f.environment.ambient_energy = 0.2f;
  f.camera = camera_at({0, 9, 7}, {0.5f, 0, 0}, 50);
  f.sun.enabled = true;
  f.sun.direction = glm::normalize(glm::vec3(1, -1, 0));
  f.sun.energy = 1.0f;
  f.sun.opacity = 1.0f;
  f.sun.shadows = true;
  DrawItem floor;
  floor.mesh = Mesh::make(quad_mesh({-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}));
  floor.shadow = ShadowCasting::ON;
  DrawItem box;
  box.mesh = Mesh::make(box_mesh({-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}));
  f.items = {floor, box};
  return f;
}

}  // namespace

TEST_F(RenderTest, SunLightsFacesByAngleAndTheBoxShadowsThePlane) {
  SceneFrame f = box_on_plane();
  glm::ivec2 shadowed = to_pixel(f.camera, {1.1f, 0, 0});  // the sun throws the shadow toward +x
  glm::ivec2 lit = to_pixel(f.camera, {-2.0f, 0, 0});
  // Lit floor: 0.2 ambient + 0.707 sun; shadowed floor: ambient only.
  int lit_value = int(255 * (0.2f + 0.7071f) + 0.5f), dark_value = int(255 * 0.2f + 0.5f);
  for (int cascades : {1, 2}) {
    f.sun.cascades = cascades;
    Image on = draw(f);
    EXPECT_TRUE(color_near(on, lit.x, lit.y, {uint8_t(lit_value), uint8_t(lit_value), uint8_t(lit_value), 255}, 4));
    EXPECT_TRUE(color_near(on, shadowed.x, shadowed.y, {uint8_t(dark_value), uint8_t(dark_value), uint8_t(dark_value), 255}, 6))
        << "cascades " << cascades;
  }
  f.sun.shadows = false;
  Image off = draw(f);
  EXPECT_TRUE(color_near(off, shadowed.x, shadowed.y, {uint8_t(lit_value), uint8_t(lit_value), uint8_t(lit_value), 255}, 4));
  // Partial opacity lightens the shadow.
  f.sun.shadows = true;
  f.sun.opacity = 0.5f;
  Image half = draw(f);
  EXPECT_NEAR(half.get(shadowed.x, shadowed.y).r, (lit_value + dark_value) / 2, 8);
}

TEST_F(RenderTest, CastersWithShadowsOffCastNone) {
  SceneFrame f = box_on_plane();
  f.items[1].shadow = ShadowCasting::OFF;
  glm::ivec2 p = to_pixel(f.camera, {1.1f, 0, 0});
  EXPECT_GT(draw(f).get(p.x, p.y).r, 200);
}

TEST_F(RenderTest, DoubleSidedCastersShadowFromTheirBackFaces) {
  // A roof whose front faces down (as terrain sides facing away from the sun): its back faces the
  // sun, so it casts only when shadows are drawn from both faces.
  SceneFrame f = box_on_plane();
  f.sun.direction = {0, -1, 0};
  f.camera = camera_at({0, 9, 7}, {0, 0, 0}, 50);
  f.items[1].mesh = Mesh::make(quad_mesh({-1, 2, -1}, {-1, 2, 1}, {1, 2, 1}, {1, 2, -1}));
  glm::ivec2 p = to_pixel(f.camera, {0.0f, 0, 0.5f});  // floor under the roof, seen past its edge
  f.items[1].shadow = ShadowCasting::ON;
  int single = draw(f).get(p.x, p.y).r;
  f.items[1].shadow = ShadowCasting::DOUBLE_SIDED;
  int both = draw(f).get(p.x, p.y).r;
  EXPECT_GT(single, 200);
  EXPECT_LT(both, 70);
}

TEST_F(RenderTest, CastersOutsideTheViewStillShadowIt) {
  SceneFrame f = box_on_plane();
  f.camera = camera_at({0, 4, 2}, {0, 0, 0}, 30);
  // A tall post far to the left, out of the picture, throws its shadow across the origin.
  f.items[1].mesh = Mesh::make(box_mesh({-6.5f, 0, -0.5f}, {-5.5f, 6, 0.5f}));
  Image img = draw(f);
  EXPECT_EQ(renderer->stats().objects, 1) << "only the floor is in view";
  EXPECT_LT(img.get(32, 32).r, 70);
  f.items[1].shadow = ShadowCasting::OFF;
  EXPECT_GT(draw(f).get(32, 32).r, 200);
}

TEST_F(RenderTest, PointLightsReachOnlyTheirRange) {
  SceneFrame f;
  f.environment = plain_environment();
  f.camera = camera_at({0, 10, 0.01f}, {0, 0, 0}, 60);
  DrawItem floor;
  floor.mesh = Mesh::make(quad_mesh({-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}));
  f.items = {floor};
  PointLightData l;
  l.position = {-2, 0.5f, 0};
  l.color = {1, 0, 0};
  l.energy = 1;
  l.range = 2;
  l.attenuation = 1;
  f.lights = {l};
  Image img = draw(f);
  glm::ivec2 under = to_pixel(f.camera, {-2, 0, 0});
  glm::ivec2 far = to_pixel(f.camera, {2, 0, 0});
  EXPECT_GT(img.get(under.x, under.y).r, 180);
  EXPECT_EQ(img.get(under.x, under.y).g, 0);
  EXPECT_TRUE(color_near(img, far.x, far.y, {0, 0, 0, 255}, 0));
}

TEST_F(RenderTest, FogDarkensWithDistanceButLeavesTheBackground) {
  SceneFrame f;
  f.environment = plain_environment();
  f.environment.background = {0, 0, 1};
  f.environment.fog_enabled = true;
  f.environment.fog_color = {0, 0, 0};
  f.environment.fog_begin = 5;
  f.environment.fog_end = 25;
  f.camera = camera_at({0, 0, 0}, {0, 0, -1}, 60);
  auto mat = unshaded();
  DrawItem near_quad, far_quad;
  near_quad.mesh = Mesh::make(quad_mesh({-2, 1, -4}, {-0.1f, 1, -4}, {-0.1f, -1, -4}, {-2, -1, -4}));
  far_quad.mesh = Mesh::make(quad_mesh({0.5f, 5, -20}, {10, 5, -20}, {10, -5, -20}, {0.5f, -5, -20}));
  near_quad.material_override = far_quad.material_override = mat;
  f.items = {near_quad, far_quad};
  Image img = draw(f);
  glm::ivec2 n = to_pixel(f.camera, {-1, 0, -4}), fa = to_pixel(f.camera, {3, 0, -20});
  EXPECT_TRUE(color_near(img, n.x, n.y, {255, 255, 255, 255}));
  EXPECT_TRUE(color_near(img, fa.x, fa.y, {64, 64, 64, 255}, 3)) << "depth 20 is 75% into the fog";
  EXPECT_TRUE(color_near(img, 32, 2, {0, 0, 255, 255})) << "the background is not fogged";
  f.environment.fog_curve = 2.0f;
  Image curved = draw(f);
  EXPECT_TRUE(color_near(curved, fa.x, fa.y, {112, 112, 112, 255}, 3)) << "0.75 squared of fog";
}

TEST_F(RenderTest, FilmicToneMappingAndColourAdjustment) {
  SceneFrame f;
  f.environment = plain_environment();
  f.environment.background = {6, 6, 6};
  f.environment.tonemap = ToneMap::FILMIC;
  f.environment.white = 6;
  EXPECT_TRUE(color_near(draw(f), 10, 10, {255, 255, 255, 255}, 1)) << "white point maps to 1";
  f.environment.background = {0.5f, 0.5f, 0.5f};
  int mid = draw(f).get(10, 10).r;
  EXPECT_GT(mid, 30);
  EXPECT_LT(mid, 160);

  f.environment.tonemap = ToneMap::LINEAR;
  f.environment.background = {1, 0, 0};
  f.environment.adjustments = true;
  f.environment.saturation = 0;
  EXPECT_TRUE(color_near(draw(f), 10, 10, {77, 77, 77, 255}, 2)) << "saturation 0 gives the grey of red";
  f.environment.saturation = 1;
  f.environment.brightness = 0.5f;
  EXPECT_TRUE(color_near(draw(f), 10, 10, {128, 0, 0, 255}, 2));
  f.environment.brightness = 1;
  f.environment.contrast = 0;
  EXPECT_TRUE(color_near(draw(f), 10, 10, {128, 128, 128, 255}, 2));
}

TEST_F(RenderTest, RenderScaleDrawsTheSceneSmallerAndScalesItUp) {
  SceneFrame f;
  f.environment = plain_environment();
  f.camera = camera_at({0, 0, 3}, {0, 0, 0});
  DrawItem item;
  item.mesh = Mesh::make(quad_mesh({-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}, {1, 1, 1, 1}));
  item.material_override = unshaded();
  f.items = {item};
  renderer->set_render_scale(0.25f);
  Image img = draw(f);
  EXPECT_EQ(img.width(), 64);
  EXPECT_TRUE(color_near(img, 32, 32, {255, 255, 255, 255}));
  EXPECT_TRUE(color_near(img, 1, 1, {0, 0, 0, 255}));
}
