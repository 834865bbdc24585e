// The engine's fallback theme.
#include "engine/widgets/theme.h"

namespace engine {
namespace {

// Fills a Theme in code with flat boxes, text colours and gaps, and hands it out as one shared
// constant. The build runs on the first call of fallback(), and later calls return the same
// object. No font or icon is set, so asking this theme for one gives nullopt.
Theme make_fallback() {
  Theme t;
  t.set_default_font_size(16);
  // The pad counts from the outer edge, so a border of 2 with a pad of 6 leaves 4 pixels between
  // border and content.
  auto box = [](Color bg, Color edge, float bw, float pad) {
    auto s = std::make_shared<StyleBox>();
    s->bg = bg;
    s->border_color = edge;
    s->set_border(bw);
    s->set_margin(pad);
    return s;
  };
  const Color text{0.9f, 0.9f, 0.9f, 1};
  t.set_color("Label", "font_color", text);
  // Theme matches type names exactly, so types that look alike still need entries of their own, as
  // Panel and PanelContainer do below.
  for (const char* type : {"Button", "CheckBox"}) {
    t.set_color(type, "font_color", text);
    t.set_color(type, "font_hover_color", {1, 1, 1, 1});
    t.set_color(type, "font_pressed_color", {1, 1, 1, 1});
    t.set_color(type, "font_disabled_color", {0.5f, 0.5f, 0.5f, 1});
  }
  t.set_stylebox("Button", "normal", box({0.3f, 0.3f, 0.33f, 1}, {0.2f, 0.2f, 0.22f, 1}, 2, 6));
  t.set_stylebox("Button", "hover", box({0.36f, 0.36f, 0.4f, 1}, {0.2f, 0.2f, 0.22f, 1}, 2, 6));
  t.set_stylebox("Button", "pressed", box({0.24f, 0.24f, 0.27f, 1}, {0.2f, 0.2f, 0.22f, 1}, 2, 6));
  t.set_stylebox("Button", "disabled", box({0.2f, 0.2f, 0.22f, 1}, {0.2f, 0.2f, 0.22f, 1}, 2, 6));
  t.set_stylebox("Panel", "panel", box({0.1f, 0.1f, 0.12f, 0.9f}, {0.3f, 0.3f, 0.35f, 1}, 2, 6));
  t.set_stylebox("PanelContainer", "panel", box({0.1f, 0.1f, 0.12f, 0.9f}, {0.3f, 0.3f, 0.35f, 1}, 2, 6));
  t.set_stylebox("LineEdit", "normal", box({0.05f, 0.05f, 0.07f, 1}, {0.4f, 0.4f, 0.45f, 1}, 2, 4));
  // Only the edge colour differs from "normal"; equal border and pad keep the text from shifting
  // when the focus comes.
  t.set_stylebox("LineEdit", "focus", box({0.05f, 0.05f, 0.07f, 1}, {0.8f, 0.8f, 0.4f, 1}, 2, 4));
  t.set_color("LineEdit", "font_color", text);
  t.set_color("LineEdit", "font_placeholder_color", {0.5f, 0.5f, 0.55f, 1});
  // A pad of 4 makes minimum_size() 8 high, which HSlider::draw takes as the track's thickness.
  t.set_stylebox("HSlider", "slider", box({0.05f, 0.05f, 0.07f, 1}, {0, 0, 0, 0}, 0, 4));
  t.set_stylebox("HSlider", "grabber_area", box({0.4f, 0.6f, 0.4f, 1}, {0, 0, 0, 0}, 0, 4));
  t.set_stylebox("VScrollBar", "scroll", box({0, 0, 0, 0.3f}, {0, 0, 0, 0}, 0, 4));
  t.set_stylebox("VScrollBar", "grabber", box({0.5f, 0.5f, 0.55f, 1}, {0, 0, 0, 0}, 0, 4));
  t.set_constant("CheckBox", "h_separation", 8);
  t.set_constant("Button", "h_separation", 6);
  t.set_constant("BoxContainer", "separation", 4);
  t.set_constant("GridContainer", "h_separation", 4);
  t.set_constant("GridContainer", "v_separation", 4);
  t.set_constant("FlowContainer", "h_separation", 4);
  t.set_constant("FlowContainer", "v_separation", 4);
  return t;
}

}  // namespace

const Theme& Theme::fallback() {
  // A function-local static: the language guarantees a single initialisation, even with several
  // threads calling.
  static const Theme theme = make_fallback();
  return theme;
}

}  // namespace engine
