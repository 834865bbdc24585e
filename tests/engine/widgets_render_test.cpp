// Widgets drawn for real: a label rendered headless reads back its glyph pixels where the font
// put them, at interface scale 1 and 2, and a themed panel shows its fill and border.
#include <gtest/gtest.h>

#include "engine/draw2d/canvas.h"
#include "engine/files.h"
#include "engine/scene_tree.h"
#include "engine/widgets/widgets.h"
#include "support/render_fixture.h"

using namespace engine;
using namespace test_support;

namespace {

// Draws a small widget tree through the real renderer and compares the pixels read back. A test
// adds widgets under the root, calls render() for the image and checks it, for text by comparing
// it with the font's own atlas cell. Window, canvas and image are 64 × 64, so at interface scale 1
// a widget coordinate is also a pixel coordinate.
struct WidgetRender : RenderTest {
  SceneTree tree;
  UiRoot* ui = nullptr;
  FontRef font;
  void SetUp() override {
    RenderTest::SetUp();
    font = Font::load(files::root_path("assets/fonts/Galmuri11-Bold.ttf"));
    ui = tree.root()->make_child<UiRoot>();
    ui->set_window_size({64, 64});
  }
  // The widgets are recorded into a canvas first, and the renderer then replays it over opaque
  // black. That clear colour is why the tests expect {0, 0, 0, 255} wherever nothing is drawn.
  Image render() {
    Canvas c;
    c.begin(64, 64, ui->ui_scale());
    ui->draw(c);
    c.end();
    renderer->begin_frame({0, 0, 0, 1});
    renderer->draw_canvas(c);
    renderer->end_frame(false);
    return renderer->capture();
  }
  Label* label(const std::string& text, glm::vec2 at) {
    auto* l = tree.root()->make_child<Label>(text);
    l->add_font_override("font", font);
    l->add_font_size_override("font_size", 22);
    // Opaque white, because expect_glyph compares lit pixels with exactly that colour.
    l->add_color_override("font_color", {1, 1, 1, 1});
    l->set_position(at);
    return l;
  }
  // Every pixel of the glyph's box: lit exactly where the glyph's mask is set.
  void expect_glyph(const Image& img, char32_t cp, int px_size, glm::ivec2 baseline) {
    // px_size is the size on screen, not the label's font size: at interface scale 2 a 22-pixel
    // label has to be looked up as 44.
    GlyphCache& c = font->cache(px_size);
    const Glyph g = c.glyph(cp);
    // An empty glyph would skip the loops below and check no pixel at all.
    ASSERT_GT(g.w, 0);
    int lit = 0;
    for (int y = 0; y < g.h; ++y)
      for (int x = 0; x < g.w; ++x) {
        const bool on = c.atlas()->image().get(g.x + x, g.y + y).a > 0;
        // The glyph's top is measured upwards from the baseline while image rows run downwards,
        // hence the minus: with the baseline on row 34, a top of 20 starts the glyph on row 14.
        const int sx = baseline.x + g.left + x, sy = baseline.y - g.top + y;
        const Rgba8 want = on ? Rgba8{255, 255, 255, 255} : Rgba8{0, 0, 0, 255};
        ASSERT_TRUE(color_near(img, sx, sy, want, 0)) << "glyph pixel " << x << "," << y;
        lit += on;
      }
    // Guards against a nearly blank mask, which a black image would match almost everywhere.
    EXPECT_GT(lit, 20);
    // Nothing drawn just outside the glyph's box.
    EXPECT_TRUE(color_near(img, baseline.x + g.left - 1, baseline.y - g.top - 1, {0, 0, 0, 255}, 0));
  }
};

}  // namespace

TEST_F(WidgetRender, LabelGlyphPixelsLandWhereTheFontPutsThem) {
  label("한", {10, 12});
  const Image img = render();
  // The baseline lies one ascent below the label's top, and this face's ascent at size 22 is 22.
  expect_glyph(img, U'한', 22, {10, 12 + 22});
}

TEST_F(WidgetRender, ScaledInterfaceRastersTextAtScreenSize) {
  ui->set_ui_scale(2);
  label("가", {4, 2});
  const Image img = render();
  // Position and font size both double: (4, 2) becomes (8, 4) and 22 becomes 44. The exact match
  // with the 44-pixel mask shows that the text is rastered at that size and not stretched from 22.
  expect_glyph(img, U'가', 44, {8, 4 + 44});
}

TEST_F(WidgetRender, PanelShowsItsFillAndBorder) {
  auto theme = std::make_shared<Theme>();
  auto box = std::make_shared<StyleBox>();
  box->bg = {0, 0, 1, 1};
  box->border_color = {1, 0, 0, 1};
  box->set_border(3);
  theme->set_stylebox("Panel", "panel", box);
  ui->set_theme(theme);
  auto* p = tree.root()->make_child<Panel>();
  p->set_rect({10, 10, 40, 30});
  const Image img = render();
  // The panel covers columns 10 to 49 and rows 10 to 39. Its 3-pixel border takes columns 10 to
  // 12, so 13 is the first blue one, and (50, 40) is the first pixel past the corner.
  EXPECT_TRUE(color_near(img, 10, 10, {255, 0, 0, 255}, 0));
  EXPECT_TRUE(color_near(img, 12, 20, {255, 0, 0, 255}, 0));
  EXPECT_TRUE(color_near(img, 13, 20, {0, 0, 255, 255}, 0));
  EXPECT_TRUE(color_near(img, 49, 39, {255, 0, 0, 255}, 0));
  EXPECT_TRUE(color_near(img, 50, 40, {0, 0, 0, 255}, 0));
}

TEST_F(WidgetRender, ShaderRectShadesItsRectanglePerPixel) {
  // Red rises with u across the widget; green is the widget's modulate alpha.
  auto m = Material::from_source(R"(
#ifdef VERTEX
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = u_projection * vec4(a_position.xy, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 v_uv;
in vec4 v_color;
void main() { frag_color = vec4(v_uv.x, v_color.a, 0.0, 1.0); }
#endif
)");
  auto* r = tree.root()->make_child<ShaderRect>(m);
  r->set_rect({0, 0, 64, 32});
  auto* after = tree.root()->make_child<ColorRect>(Color{0, 0, 1, 1});  // plain drawing resumes after it
  after->set_rect({0, 40, 64, 8});
  const Image img = render();
  // Red is u at the pixel's centre: column 1 gives 1.5 / 64 · 255, about 6, column 62 about 249
  // and column 32 about 129.
  EXPECT_LT(img.get(1, 10).r, 10);
  EXPECT_GT(img.get(62, 10).r, 240);
  EXPECT_NEAR(img.get(32, 10).r, 128, 6);
  EXPECT_EQ(img.get(32, 10).g, 255);
  EXPECT_TRUE(color_near(img, 32, 44, {0, 0, 255, 255}, 0));
  // Row 36 lies in the gap between the shaded rectangle, which ends at 32, and the blue bar, which
  // starts at 40.
  EXPECT_TRUE(color_near(img, 32, 36, {0, 0, 0, 255}, 0));
}

TEST_F(WidgetRender, ViewRectShowsAnOffscreenViewUpright) {
  // A view whose upper half is green.
  SceneFrame f;
  f.environment = plain_environment();
  f.camera = camera_at({0, 0, 3}, {0, 0, 0});
  DrawItem item;
  item.mesh = Mesh::make(quad_mesh({-5, 5, 0}, {5, 5, 0}, {5, 0.2f, 0}, {-5, 0.2f, 0}, {0, 1, 0, 1}));
  item.material_override = unshaded();
  f.items.push_back(item);
  auto target = Texture::render_target(32, 32);
  // The view is rendered before render() runs, since the widget only shows what the texture
  // already holds.
  renderer->render_3d_to(f, *target);
  auto* v = tree.root()->make_child<ViewRect>();
  v->set_view(target);
  v->set_rect({0, 0, 64, 64});
  const Image img = render();
  // The 32 × 32 view is stretched over the whole image. Row 6 is near its top and row 58 near its
  // bottom, so a vertically flipped view would swap the two colours.
  EXPECT_TRUE(color_near(img, 32, 6, {0, 255, 0, 255}, 8));
  EXPECT_TRUE(color_near(img, 32, 58, {0, 0, 0, 255}, 8));
}
