// The interface theme: boxes, the raised button key, the window theme and the factories.
#include <gtest/gtest.h>

#include "engine/draw2d/canvas.h"
#include "engine/files.h"
#include "engine/scene_tree.h"
#include "ui/ui_theme.h"

using namespace engine;

namespace {

// Checks the theme at three depths: style boxes and images as plain data, the values that widgets
// look up, and the vertices that reach a canvas. The fixture gives the interface root a 1280 × 720
// window and a theme built from two fonts. Widgets are then added beside that root, not under it,
// so what they find comes from the window's theme. Positions are read, and pointer events sent,
// only after ui->layout() has placed the widgets. The plain box and image tests need no fixture.
struct ThemedUi : ::testing::Test {
  SceneTree tree;
  UiRoot* ui = nullptr;
  FontRef regular, bold;
  void SetUp() override {
    regular = Font::load(files::root_path("assets/fonts/Galmuri11.ttf"));
    bold = Font::load(files::root_path("assets/fonts/Galmuri11-Bold.ttf"));
    ui = tree.root()->make_child<UiRoot>();
    ui->set_window_size({1280, 720});
    // Nothing here links the two fonts; building the theme makes the regular one the bold one's
    // fallback, which a later test checks.
    ui->set_theme(UiTheme::build(regular, bold));
  }
};

// For colours that come out of arithmetic, where float rounding may differ in the last digits.
// Colours that are only passed through are compared exactly.
bool near(const Color& a, const Color& b) {
  return std::abs(a.r - b.r) < 1e-5f && std::abs(a.g - b.g) < 1e-5f && std::abs(a.b - b.b) < 1e-5f &&
         std::abs(a.a - b.a) < 1e-5f;
}

}  // namespace

TEST(UiThemeBoxes, BoxMarginsBordersAndSquareCorners) {
  const auto b = UiTheme::box(UiTheme::BG, UiTheme::EDGE, 3, 10);
  EXPECT_EQ(b->content_margin(SIDE_LEFT), 10);
  EXPECT_EQ(b->content_margin(SIDE_RIGHT), 10);
  EXPECT_EQ(b->content_margin(SIDE_TOP), 6);  // pad 10 gives 6 above and below
  EXPECT_EQ(b->content_margin(SIDE_BOTTOM), 6);
  for (float w : b->border) EXPECT_EQ(w, 3);
  EXPECT_EQ(b->corner_radius, 0);
  EXPECT_EQ(b->bg, UiTheme::BG);
  EXPECT_EQ(b->border_color, UiTheme::EDGE);
}

TEST(UiThemeBoxes, ButtonKeyAndItsPressedForm) {
  const Color base{0.27f, 0.26f, 0.31f};
  // The second argument asks for the pressed form. Pressing takes 3 from the bottom border (6 to
  // 3) and adds 3 to the top margin (8 to 11), so the key seems to sink by 3 pixels.
  const auto up = UiTheme::button_box(base), down = UiTheme::button_box(base, true);
  EXPECT_EQ(up->border[SIDE_BOTTOM], 6);
  EXPECT_EQ(down->border[SIDE_BOTTOM], 3);
  EXPECT_EQ(up->border[SIDE_TOP], 3);
  EXPECT_EQ(up->content_margin(SIDE_TOP), 8);
  EXPECT_EQ(down->content_margin(SIDE_TOP), 11);
  EXPECT_EQ(up->content_margin(SIDE_LEFT), 16);
  EXPECT_EQ(up->content_margin(SIDE_BOTTOM), 8);
  EXPECT_EQ(up->shadow_size, 2);
  EXPECT_EQ(down->shadow_size, 0);
  EXPECT_EQ(up->shadow_offset, glm::vec2(0, 3));
  EXPECT_TRUE(near(up->border_color, {0.27f * 0.55f, 0.26f * 0.55f, 0.31f * 0.55f}));
  // A near-white button still has a visible border: its colour darkened by 0.45.
  const auto white = UiTheme::button_box({0.98f, 0.98f, 0.98f});
  // 0.98 × 0.55 is about 0.54, well apart from the 0.98 of the face.
  EXPECT_LT(white->border_color.r, 0.6f);
  // Lighten and darken as the look defines them; alpha stays.
  EXPECT_TRUE(near(UiTheme::lightened({0.5f, 0.0f, 1.0f, 0.4f}, 0.5f), {0.75f, 0.5f, 1.0f, 0.4f}));
  // Darkening by 0.5 halves each colour channel, 0.2 to 0.1, while lightening goes half of the way
  // to 1, so 0.5 becomes 0.75.
  EXPECT_TRUE(near(UiTheme::darkened({0.5f, 0.2f, 1.0f, 0.4f}, 0.5f), {0.25f, 0.1f, 0.5f, 0.4f}));
  EXPECT_EQ(UiTheme::rarity(2), UiTheme::RARITY[2]);
  // An index past the table falls back to its first entry.
  EXPECT_EQ(UiTheme::rarity(7), UiTheme::RARITY[0]);
}

TEST(UiThemeBoxes, CheckImages) {
  const Image on = UiTheme::check_image(true), off = UiTheme::check_image(false);
  ASSERT_EQ(on.width(), 28);
  ASSERT_EQ(on.height(), 28);
  const Rgba8 edge{122, 117, 138, 255};  // EDGE_LIGHT in bytes
  const Rgba8 fill{13, 13, 18, 255};
  // One point on each side of the frame, which is 3 pixels thick: 2 and 25 are its innermost
  // pixels on a 28-pixel image, and (3, 3) is already fill.
  for (auto [x, y] : {std::pair{0, 0}, {2, 14}, {25, 25}, {14, 27}}) EXPECT_EQ(off.get(x, y), edge);
  EXPECT_EQ(off.get(3, 3), fill);
  EXPECT_EQ(off.get(10, 10), fill);
  EXPECT_EQ(on.get(10, 10), (Rgba8{84, 191, 77, 255}));  // GREEN
  EXPECT_EQ(on.get(6, 6).g, Color::to_byte(0.75f + 0.25f * 0.3f));  // top rows lightened by 0.3
  EXPECT_EQ(on.get(21, 21), (Rgba8{84, 191, 77, 255}));
  // The mark covers 6 to 21, which leaves 6 pixels free on both sides. This point and the next lie
  // one pixel outside it.
  EXPECT_EQ(on.get(22, 22), fill);
  EXPECT_EQ(on.get(5, 10), fill);
  const Image handle = UiTheme::slider_handle_image();
  EXPECT_EQ(handle.width(), 20);
  EXPECT_EQ(handle.height(), 32);
  EXPECT_EQ(handle.get(0, 2), (Rgba8{255, 255, 255, 255}));
  // The light top band ends with row 2, so rows 2 and 3 pin its edge.
  EXPECT_EQ(handle.get(0, 3), (Rgba8{217, 217, 224, 255}));
  EXPECT_EQ(handle.get(0, 28), (Rgba8{115, 115, 128, 255}));
}

TEST_F(ThemedUi, WindowThemeReachesEveryWidget) {
  auto* label = tree.root()->make_child<Label>("안녕");
  EXPECT_EQ(label->theme_font(), bold);
  EXPECT_EQ(label->theme_font_size(), 22);
  EXPECT_EQ(label->theme_color("font_color"), UiTheme::TEXT);
  EXPECT_EQ(label->theme_color("font_shadow_color"), Color(0, 0, 0, 0.75f));
  EXPECT_EQ(label->theme_constant("line_spacing"), 4);
  auto* button = tree.root()->make_child<Button>("가기");
  EXPECT_EQ(button->theme_font_size(), 24);
  EXPECT_EQ(button->theme_color("font_pressed_color"), UiTheme::GOLD);
  EXPECT_EQ(button->theme_stylebox("focus")->draw_center, false);
  EXPECT_EQ(button->theme_stylebox("disabled")->bg, Color(0.2f, 0.2f, 0.22f));
  auto* field = tree.root()->make_child<LineEdit>();
  EXPECT_EQ(field->theme_stylebox("focus")->border_color, UiTheme::GOLD);
  EXPECT_EQ(field->theme_font_size(), 24);
  auto* panel = tree.root()->make_child<PanelContainer>();
  EXPECT_EQ(panel->theme_stylebox("panel")->content_margin(SIDE_LEFT), 14);
  auto* slider = tree.root()->make_child<HSlider>();
  // Must stop the test on failure, since the next line reads through the icon.
  ASSERT_TRUE(slider->theme_icon("grabber"));
  EXPECT_EQ(slider->theme_icon("grabber")->width(), 20);
  // The bold face borrows ∞ from the regular one.
  EXPECT_TRUE(regular->has_glyph(U'∞'));
  EXPECT_EQ(bold->fallback(), regular);
}

TEST_F(ThemedUi, PressedButtonTextSitsThreePixelsLowerWithoutShadow) {
  auto b = UiTheme::button("시작", 24);
  // The only widget drawn in this test, so the first vertex of a canvas belongs to it. Another
  // widget drawn earlier would break the vertex checks below.
  Button* button = tree.root()->add_child(std::move(b));
  button->set_position({100, 100});
  button->set_size({200, 60});
  ui->layout();
  EXPECT_EQ(button->focus_mode(), FocusMode::NONE);
  const glm::vec2 normal = button->text_origin();
  // Inside the button, which spans 100 to 300 across and 100 to 160 down.
  ui->input(InputEvent::pointer_down({150, 120}));
  ASSERT_EQ(button->draw_state(), Button::DrawState::PRESSED);
  const glm::vec2 pressed = button->text_origin();
  EXPECT_EQ(pressed - normal, glm::vec2(0, 3));
  EXPECT_EQ(button->theme_stylebox("pressed")->shadow_size, 0);
  // The pressed look's drawing has no shadow quad: it starts with the fill at the button's corner.
  Canvas c;
  c.begin(1280, 720);
  ui->draw(c);
  c.end();
  ASSERT_FALSE(c.vertices().empty());
  EXPECT_EQ(c.vertices()[0].pos, glm::vec2(103, 103));  // inside the 3-pixel border
  ui->input(InputEvent::pointer_up({150, 120}));
  // A second canvas, so that vertex 0 comes from the released look. The shadow's corner is 100 − 2
  // = 98 across and 100 − 2 + 3 = 101 down.
  Canvas d;
  d.begin(1280, 720);
  ui->draw(d);
  d.end();
  EXPECT_EQ(d.vertices()[0].pos, glm::vec2(98, 101));  // the shadow: grown by 2, shifted 3 down
  EXPECT_EQ(d.vertices()[0].color.a, 0.35f);
}

TEST_F(ThemedUi, FactoriesSetWhatTheyAreTold) {
  auto l = UiTheme::label("제목", 30, UiTheme::GOLD, HAlign::CENTER);
  EXPECT_EQ(l->theme_font_size(), 30);
  EXPECT_EQ(l->theme_color("font_color"), UiTheme::GOLD);
  EXPECT_EQ(l->align(), HAlign::CENTER);
  auto b = UiTheme::button("사기", 20, {0.25f, 0.5f, 0.25f});
  EXPECT_EQ(b->theme_stylebox("normal")->bg, Color(0.25f, 0.5f, 0.25f));
  // The hover fill is derived from the button's own colour, so a button given another colour needs
  // no hover colour of its own.
  EXPECT_TRUE(near(b->theme_stylebox("hover")->bg, UiTheme::lightened({0.25f, 0.5f, 0.25f}, 0.12f)));
  EXPECT_TRUE(b->theme_stylebox("pressed")->content_margin(SIDE_TOP) == 11);
  EXPECT_EQ(b->theme_constant("icon_max_width"), 24);  // 20 × 1.2
  b->set_icon(Texture2D::make(Image(48, 48)));
  // The panel's one child fills it inside the margins.
  Button* placed = tree.root()->add_child(std::move(b));
  (void)placed;
  auto p = UiTheme::panel(UiTheme::BG, UiTheme::EDGE, 3, 10);
  PanelContainer* panel = tree.root()->add_child(std::move(p));
  auto* inner = panel->make_child<Control>();
  panel->set_size({300, 100});
  ui->layout();
  // The margins are 10 at the sides and 6 above and below: 300 − 20 = 280 wide and 100 − 12 = 88
  // high.
  EXPECT_EQ(inner->rect(), Rect2(10, 6, 280, 88));
  // Check boxes share one pair of images and take no keyboard focus.
  auto c1 = UiTheme::checkbox("흔들림"), c2 = UiTheme::checkbox("진동", 18);
  EXPECT_EQ(c1->theme_icon("checked"), c2->theme_icon("checked"));
  EXPECT_EQ(c1->theme_icon("unchecked"), c2->theme_icon("unchecked"));
  EXPECT_NE(c1->theme_icon("checked"), c1->theme_icon("unchecked"));
  EXPECT_EQ(c1->focus_mode(), FocusMode::NONE);
  EXPECT_EQ(c1->theme_constant("h_separation"), 12);
  EXPECT_EQ(c2->theme_font_size(), 18);
}

TEST_F(ThemedUi, ButtonIconIsCappedAndLabelsCarryOutlineAndShadow) {
  // An icon on a button of size 20 is at most 24 wide (20 × 1.2, whole pixels), aspect kept.
  auto plain = UiTheme::button("", 20);
  // Same text and size as the plain one, so the two widths can differ only by the icon.
  auto with_icon = UiTheme::button("", 20);
  with_icon->set_icon(Texture2D::make(Image(48, 32)));
  Button* a = tree.root()->add_child(std::move(plain));
  Button* b = tree.root()->add_child(std::move(with_icon));
  // The 48 × 32 icon shrinks to 24 wide. With empty text no gap is added beside it, so the
  // difference is exactly 24.
  EXPECT_EQ(b->combined_minimum_size().x - a->combined_minimum_size().x, 24);
  // Outline beneath the text, and the theme's shadow beneath both.
  auto l = UiTheme::label("별", 26, {1, 1, 1});
  // Only the outline is set on the label itself; the shadow's colour still comes from the theme.
  l->add_constant_override("outline_size", 6);
  l->add_color_override("font_outline_color", {0, 0, 0, 0.7f});
  Label* placed = tree.root()->add_child(std::move(l));
  placed->set_position({300, 300});
  ui->layout();
  Canvas c;
  c.begin(1280, 720);
  // The label is drawn directly and not through the root, which keeps the two buttons out of the
  // canvas. Its position then has to be pushed by hand.
  c.push_transform(Xform2D::translation({300, 300}));
  placed->draw(c);
  c.end();
  // One character drawn three times with four vertices each, so 0, 4 and 8 begin the three quads.
  // Their order is the painting order, with the text last and on top.
  ASSERT_EQ(c.vertices().size(), 12u);
  EXPECT_EQ(c.vertices()[0].color, glm::vec4(0, 0, 0, 0.75f));  // shadow
  EXPECT_EQ(c.vertices()[4].color, glm::vec4(0, 0, 0, 0.7f));   // outline
  EXPECT_EQ(c.vertices()[8].color, glm::vec4(1, 1, 1, 1));       // text
}
