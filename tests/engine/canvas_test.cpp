// The 2D draw list: transforms and interface scale, layers, clipping, batching and text quads.
#include <gtest/gtest.h>

#include <vector>

#include "engine/draw2d/canvas.h"
#include "engine/files.h"
#include "engine/text/font.h"

using namespace engine;

namespace {
const Color RED{1, 0, 0, 1};
const Color BLUE{0, 0, 1, 1};

// Bounding box of every vertex of the batches on a layer.
Rect2 bounds(const Canvas& c, int layer) {
  // The box starts inside out, so the first vertex sets all four sides; a layer without batches
  // would give a negative size. Going through the indices counts just the vertices that a batch
  // really draws.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const auto& b : c.batches()) {
    if (b.layer != layer) continue;
    for (uint32_t k = 0; k < b.index_count; ++k) {
      const auto& v = c.vertices()[c.indices()[b.first_index + k]];
      x0 = std::min(x0, v.pos.x), y0 = std::min(y0, v.pos.y), x1 = std::max(x1, v.pos.x), y1 = std::max(y1, v.pos.y);
    }
  }
  return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

TEST(CanvasTest, InterfaceScaleAndTransformsReachEveryVertex) {
  Canvas c;
  c.begin(800, 600, 2.0f);
  // The visible size is in interface units: 800 × 600 pixels at scale 2 leave 400 × 300.
  EXPECT_EQ(c.visible_size(), glm::vec2(400, 300));
  c.push_transform(Xform2D::translation({10, 5}));
  c.rect({0, 0, 20, 10}, RED);
  c.pop_transform();
  c.end();
  // A rectangle is two triangles that share corners, hence four vertices and six indices.
  ASSERT_EQ(c.vertices().size(), 4u);
  ASSERT_EQ(c.indices().size(), 6u);
  // Vertices are stored in pixels, moved first and scaled after: x is (0 + 10) × 2 = 20, y is (0 +
  // 5) × 2 = 10, and the size 20 × 10 doubles to 40 × 20.
  EXPECT_EQ(bounds(c, 0), Rect2(20, 10, 40, 20));
  EXPECT_EQ(c.vertices()[0].uv.x, -1.0f);  // untextured
}

TEST(CanvasTest, HigherLayersDrawLaterWhateverTheOrderOfCalls) {
  Canvas c;
  c.begin(100, 100);
  c.set_layer(50);
  c.rect({0, 0, 10, 10}, RED);
  c.set_layer(10);
  c.rect({0, 0, 10, 10}, BLUE);
  c.set_layer(0);
  c.rect({0, 0, 10, 10}, BLUE);
  c.end();
  ASSERT_EQ(c.batches().size(), 3u);
  EXPECT_EQ(c.batches()[0].layer, 0);
  EXPECT_EQ(c.batches()[1].layer, 10);
  EXPECT_EQ(c.batches()[2].layer, 50);
  // The index ranges follow the sorted layers too, not the order of the calls.
  EXPECT_LT(c.batches()[1].first_index, c.batches()[2].first_index);
}

TEST(CanvasTest, ClipsNestByIntersectionAndSplitBatches) {
  Canvas c;
  c.begin(200, 200, 2.0f);
  c.rect({0, 0, 5, 5}, RED);
  c.push_clip({10, 10, 50, 50});
  c.push_clip({40, 0, 100, 100});
  c.rect({0, 0, 5, 5}, RED);
  // The first clip spans x 10 to 60 and y 10 to 60, the second x 40 to 140 and y 0 to 100. They
  // share x 40 to 60 and y 10 to 60, which at scale 2 is 80, 20, 40, 100 in pixels.
  EXPECT_EQ(c.clip(), (ClipRect{80, 20, 40, 100, true}));
  c.pop_clip();
  c.pop_clip();
  c.rect({0, 0, 5, 5}, RED);
  c.end();
  // The first and last rectangles have the same state but stay apart, because joining them would
  // move one across the clipped draw between them.
  ASSERT_EQ(c.batches().size(), 3u);
  EXPECT_FALSE(c.batches()[0].clip.on);
  EXPECT_TRUE(c.batches()[1].clip.on);
  EXPECT_FALSE(c.batches()[2].clip.on);
}

TEST(CanvasTest, SolidShapesJoinTexturedBatchesButTexturesDoNotMix) {
  auto t1 = Texture2D::make(Image(4, 4, {255, 255, 255, 255}));
  auto t2 = Texture2D::make(Image(4, 4, {255, 255, 255, 255}));
  Canvas c;
  c.begin(100, 100);
  c.rect({0, 0, 5, 5}, RED);
  c.textured_rect({0, 0, 8, 8}, t1.get());
  c.disc({20, 20}, 5, BLUE);
  c.textured_rect({0, 0, 8, 8}, t1.get());
  c.textured_rect({0, 0, 8, 8}, t2.get());
  c.end();
  // The plain rectangle before the first texture and the disc after it both join the t1 batch;
  // only the change to t2 starts a new one.
  ASSERT_EQ(c.batches().size(), 2u);
  EXPECT_EQ(c.batches()[0].texture, t1.get());
  EXPECT_EQ(c.batches()[1].texture, t2.get());
  // Texel uvs: the whole 4×4 texture.
  const auto& v = c.vertices()[c.indices()[c.batches()[1].first_index + 1]];
  // The second index is the top right corner, so u is the full width of 4 texels rather than 1.
  EXPECT_EQ(v.uv, glm::vec2(4, 0));
}

TEST(CanvasTest, ModulateMultipliesAndNests) {
  Canvas c;
  c.begin(10, 10);
  c.push_modulate({1, 1, 1, 0.5f});
  c.push_modulate({0.5f, 1, 1, 0.5f});
  c.rect({0, 0, 1, 1}, {1, 1, 1, 1});
  c.pop_modulate();
  c.pop_modulate();
  c.rect({0, 0, 1, 1}, {1, 1, 1, 0.0f});  // invisible: dropped
  c.end();
  ASSERT_EQ(c.vertices().size(), 4u);
  // Nested tints multiply channel by channel: alpha is 0.5 × 0.5 = 0.25 and red is 1 × 0.5.
  EXPECT_EQ(c.vertices()[0].color, glm::vec4(0.5f, 1, 1, 0.25f));
}

TEST(CanvasTest, ArcsAndPiesRunClockwiseFromTheRight) {
  Canvas c;
  c.begin(100, 100);
  // A quarter pie from 12 o'clock (−π/2) to 3 o'clock (0): all of it right of and above the centre.
  c.pie({50, 50}, 20, -1.5707963f, 0.0f, RED, 8);
  c.end();
  ASSERT_EQ(c.vertices().size(), 10u);  // centre + 9 rim points
  for (const auto& v : c.vertices()) {
    EXPECT_GE(v.pos.x, 50.0f - 1e-3f);
    EXPECT_LE(v.pos.y, 50.0f + 1e-3f);
  }
  // The y axis points down, so the first rim point, at −π/2, is the top one at 50 − 20 = 30. The
  // last, at angle 0, lies at x = 50 + 20 = 70.
  EXPECT_NEAR(c.vertices()[1].pos.y, 30.0f, 1e-3f);
  EXPECT_NEAR(c.vertices()[9].pos.x, 70.0f, 1e-3f);
}

TEST(CanvasTest, TextQuadsSitOnTheBaselineAtScreenResolution) {
  auto f = Font::load(files::root_path("assets/fonts/Galmuri11-Bold.ttf"));
  Canvas c;
  c.begin(400, 200, 2.0f);
  const float adv = c.text(*f, 22, {10, 40}, "가나", TextStyle{});
  c.end();
  // The advance comes back in interface units, 22 for each of the two glyphs, although the quads
  // are laid out in pixels.
  EXPECT_EQ(adv, 44.0f);
  ASSERT_EQ(c.batches().size(), 1u);
  // Rasterised at 44 pixels (22 × scale 2), in the 44-pixel cache's atlas.
  EXPECT_EQ(c.batches()[0].texture, f->cache(44).atlas().get());
  const Rect2 b = bounds(c, 0);
  // The pen starts at x 10 × 2 = 20, and no ink may fall left of it.
  EXPECT_GE(b.x, 20.0f);
  EXPECT_NEAR(b.y + b.h, 80.0f, 2.0f);  // glyph bottoms on the baseline (y 40 × 2)
  // Two advances of 44 pixels make 88; the slack allows for glyph boxes that differ from their
  // advance.
  EXPECT_NEAR(b.w, 88.0f, 6.0f);
  for (const auto& v : c.vertices()) EXPECT_EQ(v.pos.x, std::floor(v.pos.x));  // whole pixels
}

TEST(CanvasTest, ShadowAndOutlineDrawBeneathTheText) {
  auto f = Font::load(files::root_path("assets/fonts/Galmuri11-Bold.ttf"));
  Canvas c;
  c.begin(400, 200);
  TextStyle st;
  st.color = {1, 1, 1, 1};
  st.outline = 2;
  st.outline_color = {0, 0, 0, 1};
  st.shadow_color = {0, 0, 0, 0.75f};
  st.shadow_offset = {2, 2};
  c.text(*f, 22, {10, 40}, "가", st);
  c.end();
  // Four vertices per quad, stored back to front: 0 to 3 are the shadow, 4 to 7 the outline and 8
  // to 11 the text.
  ASSERT_EQ(c.vertices().size(), 12u);  // shadow, outline, text
  EXPECT_EQ(c.vertices()[0].color.a, 0.75f);
  EXPECT_EQ(c.vertices()[4].color, glm::vec4(0, 0, 0, 1));
  EXPECT_EQ(c.vertices()[8].color, glm::vec4(1, 1, 1, 1));
  // The shadow has the shape of the outlined glyph, so its corner differs from the outline's by
  // exactly the shadow offset at scale 1.
  EXPECT_EQ(c.vertices()[0].pos - c.vertices()[4].pos, glm::vec2(2, 2));
}
