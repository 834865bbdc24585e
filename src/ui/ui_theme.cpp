// UiTheme: palette, boxes, the window theme and the widget factories.
#include "ui/ui_theme.h"

#include <algorithm>
#include <cmath>

using namespace engine;

// Derives shades from a few named colours, turns them into style boxes and small images, and
// dresses widgets with them in two ways. build() files the boxes, colours and icons in a shared
// Theme under a widget type and an item name, while the factories set the same kinds of items as
// overrides on one widget. What a factory does not override is left to the theme, so the two must
// agree on the item names. The only state kept here is the pair of check textures, which every
// factory-made check box shares.
Color UiTheme::rarity(int r) { return RARITY[static_cast<size_t>(r >= 0 && r < 3 ? r : 0)]; }

// With k from 0 to 1 a channel moves towards 1 without passing it: BUTTON's red of 0.27 at k =
// 0.12 becomes 0.27 + 0.73 × 0.12 = 0.3576.
Color UiTheme::lightened(const Color& c, float k) {
  return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a};
}

// Scales the channels towards black, so their proportions and with them the hue stay: a red of
// 0.27 at k = 0.45 becomes 0.1485.
Color UiTheme::darkened(const Color& c, float k) { return {c.r * (1 - k), c.g * (1 - k), c.b * (1 - k), c.a}; }

// Each call makes a new box, so a caller may change the result without touching other widgets. A
// pad of 14 gives margins of 14 at the sides and 8.4 at the top and bottom.
std::shared_ptr<StyleBox> UiTheme::box(const Color& bg, const Color& edge, float bw, float pad) {
  auto s = std::make_shared<StyleBox>();
  s->bg = bg;
  s->border_color = edge;
  s->set_border(bw);
  s->margin[SIDE_LEFT] = s->margin[SIDE_RIGHT] = pad;
  s->margin[SIDE_TOP] = s->margin[SIDE_BOTTOM] = pad * 0.6f;
  s->corner_radius = 0;
  return s;
}

std::shared_ptr<StyleBox> UiTheme::button_box(const Color& base, bool pressed) {
  auto s = std::make_shared<StyleBox>();
  s->bg = base;
  s->border_color = darkened(base, 0.45f);
  s->border[SIDE_LEFT] = s->border[SIDE_RIGHT] = s->border[SIDE_TOP] = 3;
  s->border[SIDE_BOTTOM] = pressed ? 3 : 6;
  s->margin[SIDE_LEFT] = s->margin[SIDE_RIGHT] = 16;
  s->margin[SIDE_BOTTOM] = 8;
  // Top margin and bottom border must change together: 8 + 6 and 11 + 3 both come to 14, so the
  // key keeps its height when pressed and only the content moves.
  s->margin[SIDE_TOP] = pressed ? 11 : 8;
  s->shadow_color = {0, 0, 0, 0.35f};
  s->shadow_size = pressed ? 0 : 2;
  s->shadow_offset = {0, 3};
  return s;
}

// Paints in layers, later ones over earlier: the fill, four frame strips that overlap in the
// corners, then the mark. The mark covers pixels 6 to 21, which leaves 3 dark pixels between it
// and the frame on each side.
Image UiTheme::check_image(bool checked) {
  Image img(28, 28);
  img.fill_rect(0, 0, 28, 28, {13, 13, 18, 255});  // (0.05, 0.05, 0.07)
  const Rgba8 edge{Color::to_byte(EDGE_LIGHT.r), Color::to_byte(EDGE_LIGHT.g), Color::to_byte(EDGE_LIGHT.b), 255};
  img.fill_rect(0, 0, 28, 3, edge);
  // The far strips start at 25 because 25 + 3 = 28, the image's edge.
  img.fill_rect(0, 25, 28, 3, edge);
  img.fill_rect(0, 0, 3, 28, edge);
  img.fill_rect(25, 0, 3, 28, edge);
  if (checked) {
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) img.set_color(6 + x, 6 + y, y < 3 ? lightened(GREEN, 0.3f) : GREEN);
  }
  return img;
}

Image UiTheme::slider_handle_image() {
  Image img(20, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 20; ++x) {
      Color c{0.85f, 0.85f, 0.88f};
      if (y < 3) c = {1, 1, 1};
      // Rows 28 to 31 are the bottom 4 of 32. The two row tests cannot both hold, so their order
      // does not matter.
      if (y >= 28) c = {0.45f, 0.45f, 0.5f};
      img.set_color(x, y, c);
    }
  return img;
}

const TextureRef& UiTheme::checked_texture() {
  // The static is set up on the first call, not at program start, and later calls return the same
  // texture by reference.
  static const TextureRef tex = Texture2D::make(check_image(true));
  return tex;
}

const TextureRef& UiTheme::unchecked_texture() {
  static const TextureRef tex = Texture2D::make(check_image(false));
  return tex;
}

ThemeRef UiTheme::build(FontRef regular, FontRef bold) {
  auto t = std::make_shared<Theme>();
  // The bold face lacks a few symbols (∞); it borrows them from the regular one.
  if (bold && regular && bold != regular && !bold->fallback()) bold->set_fallback(regular);
  // Widgets that name no font get the bold face. The regular one is used here only as its fallback
  // and as the normal font of RichTextLabel.
  t->set_default_font(bold);
  t->set_default_font_size(22);

  t->set_color("Label", "font_color", TEXT);
  t->set_color("Label", "font_shadow_color", {0, 0, 0, 0.75f});
  t->set_constant("Label", "shadow_offset_x", 2);
  t->set_constant("Label", "shadow_offset_y", 2);
  t->set_constant("Label", "line_spacing", 4);

  const Color base = BUTTON;
  // The same shades, 0.12 lighter for hover and 0.1 darker for pressed, are used in button().
  // Change both, or coloured buttons will react differently from the default ones.
  t->set_stylebox("Button", "normal", button_box(base));
  t->set_stylebox("Button", "hover", button_box(lightened(base, 0.12f)));
  t->set_stylebox("Button", "pressed", button_box(darkened(base, 0.1f), true));
  t->set_stylebox("Button", "disabled", button_box({0.2f, 0.2f, 0.22f}));
  auto focus = std::make_shared<StyleBox>();
  // Without a centre only the frame is drawn, so the button's own box stays visible under it.
  focus->draw_center = false;
  focus->border_color = {1, 1, 1, 0.85f};
  focus->set_border(3);
  t->set_stylebox("Button", "focus", focus);
  t->set_color("Button", "font_color", TEXT);
  t->set_color("Button", "font_hover_color", {1, 1, 0.85f});
  t->set_color("Button", "font_pressed_color", GOLD);
  t->set_color("Button", "font_disabled_color", {0.5f, 0.5f, 0.52f});
  t->set_color("Button", "font_outline_color", {0, 0, 0, 0.6f});
  t->set_constant("Button", "outline_size", 0);
  t->set_font_size("Button", "font_size", 24);

  t->set_stylebox("Panel", "panel", box(BG, EDGE, 3));
  t->set_stylebox("PanelContainer", "panel", box(BG, EDGE, 3, 14));

  t->set_stylebox("LineEdit", "normal", box({0.05f, 0.05f, 0.07f, 0.95f}, EDGE_LIGHT, 3));
  t->set_stylebox("LineEdit", "focus", box({0.05f, 0.05f, 0.07f, 0.95f}, GOLD, 3));
  t->set_color("LineEdit", "font_color", TEXT);
  t->set_font_size("LineEdit", "font_size", 24);

  // A plain fill without a border. The margins of 6 above and 6 below give the track a thickness
  // of 12, and none at the sides lets the fill run to the ends.
  auto strip = [](const Color& fill) {
    auto s = std::make_shared<StyleBox>();
    s->bg = fill;
    s->margin[SIDE_TOP] = s->margin[SIDE_BOTTOM] = 6;
    s->margin[SIDE_LEFT] = s->margin[SIDE_RIGHT] = 0;
    return s;
  };
  t->set_stylebox("HSlider", "slider", strip({0.05f, 0.05f, 0.07f}));
  t->set_stylebox("HSlider", "grabber_area", strip(GREEN));
  t->set_stylebox("HSlider", "grabber_area_highlight", strip(GREEN));
  // Both grabber states share this texture, so the handle looks the same when highlighted.
  auto handle = Texture2D::make(slider_handle_image());
  t->set_icon("HSlider", "grabber", handle);
  t->set_icon("HSlider", "grabber_highlight", handle);

  // The window theme's own pair of check images.
  t->set_icon("CheckBox", "checked", Texture2D::make(check_image(true)));
  t->set_icon("CheckBox", "unchecked", Texture2D::make(check_image(false)));
  t->set_color("CheckBox", "font_color", TEXT);
  t->set_color("CheckBox", "font_hover_color", {1, 1, 0.85f});
  t->set_color("CheckBox", "font_pressed_color", TEXT);
  t->set_font_size("CheckBox", "font_size", 22);
  t->set_constant("CheckBox", "h_separation", 12);
  for (const char* state : {"normal", "hover", "pressed", "focus", "hover_pressed"})
    t->set_stylebox("CheckBox", state, StyleBox::empty());

  // The upright counterpart of strip: 8 on the left and 8 on the right make the scroll bar 16
  // wide.
  auto bar = [](const Color& fill) {
    auto s = std::make_shared<StyleBox>();
    s->bg = fill;
    s->margin[SIDE_LEFT] = s->margin[SIDE_RIGHT] = 8;
    s->margin[SIDE_TOP] = s->margin[SIDE_BOTTOM] = 0;
    return s;
  };
  t->set_stylebox("VScrollBar", "scroll", bar({0, 0, 0, 0.3f}));
  for (const char* g : {"grabber", "grabber_highlight", "grabber_pressed"})
    t->set_stylebox("VScrollBar", g, bar({0.5f, 0.48f, 0.55f}));

  t->set_font("RichTextLabel", "normal_font", regular);
  t->set_font("RichTextLabel", "bold_font", bold);
  t->set_font_size("RichTextLabel", "normal_font_size", 20);
  t->set_font_size("RichTextLabel", "bold_font_size", 20);
  t->set_color("RichTextLabel", "default_color", TEXT);
  return t;
}

// Only size, colour and alignment are set on the widget; the text shadow and line spacing still
// come from the theme.
std::unique_ptr<Label> UiTheme::label(const std::string& text, int size, const Color& col, HAlign align) {
  auto l = std::make_unique<Label>(text);
  l->add_font_size_override("font_size", size);
  l->add_color_override("font_color", col);
  l->set_align(align);
  return l;
}

// Overrides three states only. The disabled box and the font colours stay the theme's, so a
// disabled button turns grey whatever col is.
std::unique_ptr<Button> UiTheme::button(const std::string& text, int size, const Color& col) {
  auto b = std::make_unique<Button>(text);
  b->add_font_size_override("font_size", size);
  b->add_stylebox_override("normal", button_box(col));
  b->add_stylebox_override("hover", button_box(lightened(col, 0.12f)));
  b->add_stylebox_override("pressed", button_box(darkened(col, 0.1f), true));
  // Ties the icon to the text size, in whole pixels: size 24 gives 28.8, floored to 28.
  b->add_constant_override("icon_max_width", std::floor(size * 1.2f));
  // The button takes no focus, so the theme's white focus frame does not appear on factory
  // buttons.
  b->set_focus_mode(FocusMode::NONE);
  return b;
}

// The default pad is 14, as in the theme's PanelContainer box, and not the 10 that box() would use
// by itself.
std::unique_ptr<PanelContainer> UiTheme::panel(const Color& bg, const Color& edge, float bw, float pad) {
  auto p = std::make_unique<PanelContainer>();
  p->add_stylebox_override("panel", box(bg, edge, bw, pad));
  return p;
}

std::unique_ptr<CheckBox> UiTheme::checkbox(const std::string& text, int size) {
  auto c = std::make_unique<CheckBox>(text);
  c->add_font_size_override("font_size", size);
  // Replaces the theme's own check icons with the shared pair. Both come from check_image(), so
  // the boxes look alike either way.
  c->add_icon_override("checked", checked_texture());
  c->add_icon_override("unchecked", unchecked_texture());
  c->add_constant_override("h_separation", 12);
  c->set_focus_mode(FocusMode::NONE);
  return c;
}
