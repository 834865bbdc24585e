// Headless rendering basics: a frame reads back, clockwise faces are front faces, empty meshes
// draw nothing, emissive colours above 1 survive, textures sample pixel-sharp, unchanged meshes
// are uploaded once.
#include <gtest/gtest.h>

#include "engine/draw2d/canvas.h"
#include "engine/render/renderer.h"
#include "support/render_fixture.h"

using namespace engine;
using namespace test_support;

namespace {

// A quad facing +z in front of a camera at z = 3 looking at the origin, covering the middle.
SceneFrame front_quad_frame(MeshData mesh, MaterialRef mat = unshaded()) {
  SceneFrame f;
  f.environment = plain_environment();
  f.camera = camera_at({0, 0, 3}, {0, 0, 0});
  DrawItem item;
  item.mesh = Mesh::make(std::move(mesh));
  item.material_override = mat;
  f.items.push_back(item);
  return f;
}

}  // namespace

TEST_F(RenderTest, ClearsToBackgroundAndReadsBackTopRowFirst) {
  SceneFrame f;
  f.environment = plain_environment();
  f.environment.background = {1, 0, 0};
  Image img = draw(f);
  ASSERT_EQ(img.width(), 64);
  ASSERT_EQ(img.height(), 64);
  EXPECT_TRUE(color_near(img, 0, 0, {255, 0, 0, 255}));
  EXPECT_TRUE(color_near(img, 63, 63, {255, 0, 0, 255}));

  // A quad in the upper half only must appear in the image's upper rows.
  auto upper = front_quad_frame(quad_mesh({-5, 5, 0}, {5, 5, 0}, {5, 0.2f, 0}, {-5, 0.2f, 0}, {0, 1, 0, 1}));
  Image up = draw(upper);
  EXPECT_TRUE(color_near(up, 32, 5, {0, 255, 0, 255}));
  EXPECT_TRUE(color_near(up, 32, 58, {0, 0, 0, 255}));
}

TEST_F(RenderTest, ClockwiseFacesAreFrontFacing) {
  // Corners top-left, top-right, bottom-right, bottom-left as seen from the camera: clockwise.
  auto cw = front_quad_frame(quad_mesh({-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}, {1, 1, 1, 1}));
  EXPECT_TRUE(color_near(draw(cw), 32, 32, {255, 255, 255, 255}));
  auto ccw = front_quad_frame(quad_mesh({-1, 1, 0}, {-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {1, 1, 1, 1}));
  EXPECT_TRUE(color_near(draw(ccw), 32, 32, {0, 0, 0, 255})) << "a counter-clockwise face is a back face";
  // With culling off the back face shows.
  auto both = unshaded();
  both->cull = CullMode::DISABLED;
  auto ccw2 = front_quad_frame(quad_mesh({-1, 1, 0}, {-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {1, 1, 1, 1}), both);
  EXPECT_TRUE(color_near(draw(ccw2), 32, 32, {255, 255, 255, 255}));
}

TEST_F(RenderTest, EmptyMeshMakesNoBufferAndNoDraw) {
  SceneFrame warm = front_quad_frame(quad_mesh({-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}));
  draw(warm);
  int64_t memory = renderer->stats().video_memory;
  int uploads = renderer->stats().mesh_uploads;

  MeshData empty;
  empty.surfaces.emplace_back();
  SceneFrame f = front_quad_frame(empty);
  Image img = draw(f);
  EXPECT_EQ(renderer->stats().draw_calls, 0);
  EXPECT_EQ(renderer->stats().objects, 0);
  EXPECT_EQ(renderer->stats().video_memory, memory);
  EXPECT_EQ(renderer->stats().mesh_uploads, uploads);
  EXPECT_TRUE(color_near(img, 32, 32, {0, 0, 0, 255}));
}

TEST_F(RenderTest, VertexColoursAboveOneSurvive) {
  // Colour (2, 1, 0.5) at exposure 0.5: (1, 0.5, 0.25) only if nothing clamped the vertex colour.
  auto f = front_quad_frame(quad_mesh({-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}, {2.0f, 1.0f, 0.5f, 1}));
  f.environment.exposure = 0.5f;
  EXPECT_TRUE(color_near(draw(f), 32, 32, {255, 128, 64, 255}));
}

TEST_F(RenderTest, VertexColoursCanBeTakenAsSrgb) {
  // sRGB 0.5 is 0.214 in linear light; with the output's sRGB step it comes back as 0.5.
  auto mat = unshaded();
  mat->set_param("vertex_color_srgb", true);
  auto f = front_quad_frame(quad_mesh({-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}, {0.5f, 0.5f, 0.5f, 1}), mat);
  EXPECT_TRUE(color_near(draw(f), 32, 32, {55, 55, 55, 255}, 2));
  f.environment.output_srgb = true;
  EXPECT_TRUE(color_near(draw(f), 32, 32, {128, 128, 128, 255}, 2));
}

TEST_F(RenderTest, TexturesSampleNearestByDefault) {
  // A 2x2 checker across the quad: the four quadrants take the four texel colours exactly.
  Image img(2, 2);
  img.set(0, 0, {255, 0, 0, 255});
  img.set(1, 0, {0, 255, 0, 255});
  img.set(0, 1, {0, 0, 255, 255});
  img.set(1, 1, {255, 255, 255, 255});
  auto tex = Texture::from_image(img);
  tex->set_srgb(false);
  auto mat = unshaded();
  mat->set_param("albedo_texture", tex);
  auto f = front_quad_frame(quad_mesh({-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}), mat);
  f.camera.orthographic = true;
  f.camera.ortho_size = 2;
  Image out = draw(f);
  EXPECT_TRUE(color_near(out, 16, 16, {255, 0, 0, 255}, 0));
  EXPECT_TRUE(color_near(out, 48, 16, {0, 255, 0, 255}, 0));
  EXPECT_TRUE(color_near(out, 16, 48, {0, 0, 255, 255}, 0));
  EXPECT_TRUE(color_near(out, 33, 33, {255, 255, 255, 255}, 0));
}

TEST_F(RenderTest, UnchangedMeshesAreUploadedOnce) {
  auto f = front_quad_frame(quad_mesh({-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}, {1, 0, 0, 1}));
  draw(f);
  int uploads = renderer->stats().mesh_uploads;
  for (int i = 0; i < 3; ++i) draw(f);
  EXPECT_EQ(renderer->stats().mesh_uploads, uploads);
  EXPECT_EQ(renderer->stats().draw_calls, 1);
  EXPECT_EQ(renderer->stats().primitives, 2);

  f.items[0].mesh->set_data(quad_mesh({-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}, {0, 0, 1, 1}));
  Image img = draw(f);
  EXPECT_EQ(renderer->stats().mesh_uploads, uploads + 1);
  EXPECT_TRUE(color_near(img, 32, 32, {0, 0, 255, 255}));
}

TEST_F(RenderTest, ObjectsOutsideTheViewAreCulled) {
  auto f = front_quad_frame(quad_mesh({-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}));
  f.items[0].transform = glm::translate(glm::mat4(1), glm::vec3(100, 0, 0));
  draw(f);
  EXPECT_EQ(renderer->stats().objects, 0);
  f.items[0].cull_margin = 200;
  draw(f);
  EXPECT_EQ(renderer->stats().objects, 1);
}

TEST_F(RenderTest, CanvasBatchesDrawInPixelSpaceOverTheScene) {
  Image pic(2, 1);
  pic.set(0, 0, {255, 0, 0, 255});
  pic.set(1, 0, {0, 0, 255, 255});
  auto tex = Texture2D::make(pic);
  Canvas canvas;
  canvas.begin(64, 64);
  canvas.rect(Rect2(0, 0, 32, 16), Color(1, 1, 0, 1));
  canvas.textured_rect(Rect2(0, 40, 64, 8), tex.get());
  canvas.set_layer(1);
  canvas.push_clip(Rect2(48, 0, 16, 64));
  canvas.rect(Rect2(32, 0, 32, 16), Color(0, 1, 1, 1));
  canvas.pop_clip();
  canvas.end();
  renderer->begin_frame({0, 0, 0, 1});
  renderer->draw_canvas(canvas);
  renderer->end_frame(false);
  Image img = renderer->capture();
  EXPECT_TRUE(color_near(img, 4, 4, {255, 255, 0, 255}));
  EXPECT_TRUE(color_near(img, 4, 20, {0, 0, 0, 255}));
  EXPECT_TRUE(color_near(img, 40, 4, {0, 0, 0, 255})) << "clipped away";
  EXPECT_TRUE(color_near(img, 56, 4, {0, 255, 255, 255}));
  EXPECT_TRUE(color_near(img, 10, 44, {255, 0, 0, 255}, 0)) << "texels sampled pixel-sharp";
  EXPECT_TRUE(color_near(img, 54, 44, {0, 0, 255, 255}, 0));

  // Indices past the vertex list draw nothing and harm nothing.
  std::vector<Vertex2D> v = {{{0, 0}, {-1, 0}, {1, 1, 1, 1}}, {{8, 0}, {-1, 0}, {1, 1, 1, 1}}, {{8, 8}, {-1, 0}, {1, 1, 1, 1}}};
  std::vector<uint32_t> idx = {0, 1, 2, 0, 2, 99};
  DrawBatch b;
  b.index_count = 6;
  renderer->begin_frame({0, 0, 0, 1});
  renderer->draw_2d(v, idx, b);
  EXPECT_EQ(renderer->stats().primitives, 2);
  EXPECT_TRUE(color_near(renderer->capture(), 6, 1, {255, 255, 255, 255}));
}
