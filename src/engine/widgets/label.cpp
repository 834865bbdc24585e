// Label: wrapped, aligned text with outline and shadow.
#include "engine/widgets/label.h"

#include <algorithm>
#include <cmath>

#include "engine/draw2d/canvas.h"

namespace engine {

// Lays out a text into lines, then measures, places and draws them. Measuring, placing and drawing
// all fetch their lines through one cached shaping step with the same wrap width, so the size
// asked for matches what is painted. Setters only store values: the cache compares its inputs on
// the next use, so nothing has to be invalidated by hand.
Label::Label(std::string text) : _text(std::move(text)) { set_mouse_filter(MouseFilter::IGNORE); }

void Label::set_text(std::string t) { _text = std::move(t); }

// Returns 0 for no wrapping. A wrapped label yields at least 1, so one that has no size yet is not
// mistaken for an unwrapped one.
int Label::_wrap_width() const {
  if (!_autowrap) return 0;
  const int w = static_cast<int>(std::max(size().x, custom_minimum_size().x));
  return std::max(1, w);
}

// Holds one result, keyed by text, font, size and width. The initial width of -1 never comes from
// _wrap_width(), so the first call shapes. A later call with other inputs overwrites the lines
// behind the returned reference.
const Label::Shaped& Label::_shape(int width) const {
  const FontRef font = theme_font();
  const int fsize = theme_font_size();
  if (_cache.font != font.get() || _cache.size != fsize || _cache.width != width || _cache.text != _text) {
    _cache.text = _text;
    _cache.font = font.get();
    _cache.size = fsize;
    _cache.width = width;
    _cache.lines = wrap_text(*font, fsize, _text, width);
  }
  return _cache;
}

const std::vector<TextLine>& Label::lines() const { return _shape(_wrap_width()).lines; }

glm::vec2 Label::minimum_size() const {
  const Shaped& s = _shape(_wrap_width());
  const FontRef font = theme_font();
  const int fsize = theme_font_size();
  const float spacing = theme_constant("line_spacing", 0);
  const int n = static_cast<int>(s.lines.size());
  float w = 0;
  for (const auto& l : s.lines) w = std::max(w, static_cast<float>(l.width));
  // Spacing goes between lines only: 3 lines of 20 with spacing 4 need 60 + 8 = 68.
  const float h = n * font->height(fsize) + std::max(0, n - 1) * spacing;
  // Outlines reach past the glyphs; a wrapped or clipped label asks for no width of its own.
  const float outline = theme_constant("outline_size", 0);
  if (_autowrap || _clip_text) w = 0;
  else w += 2 * outline;
  return {std::ceil(w), std::ceil(h)};
}

glm::vec2 Label::line_origin(size_t k) const {
  const Shaped& s = _shape(_wrap_width());
  const FontRef font = theme_font();
  const int fsize = theme_font_size();
  const float spacing = theme_constant("line_spacing", 0);
  const float lh = static_cast<float>(font->height(fsize));
  const float n = static_cast<float>(s.lines.size());
  const float block = n * lh + std::max(0.0f, n - 1) * spacing;
  float y = 0;
  // A block of 68 in a height of 100 starts at 16; a block taller than the label starts above it,
  // at a negative y.
  if (_valign == VAlign::CENTER) y = std::floor((size().y - block) * 0.5f);
  if (_valign == VAlign::BOTTOM) y = size().y - block;
  y += k * (lh + spacing) + font->ascent(fsize);
  const float lw = k < s.lines.size() ? static_cast<float>(s.lines[k].width) : 0;
  float x = 0;
  if (_halign == HAlign::CENTER) x = std::floor((size().x - lw) * 0.5f);
  if (_halign == HAlign::RIGHT) x = size().x - lw;
  return {x, y};
}

void Label::draw(Canvas& canvas) {
  if (_text.empty()) return;
  const Shaped& s = _shape(_wrap_width());
  const FontRef font = theme_font();
  TextStyle st;
  st.color = theme_color("font_color", {1, 1, 1, 1});
  st.outline = static_cast<int>(theme_constant("outline_size", 0));
  st.outline_color = theme_color("font_outline_color", {0, 0, 0, 1});
  st.shadow_color = theme_color("font_shadow_color", {0, 0, 0, 0});
  st.shadow_offset = {theme_constant("shadow_offset_x", 1), theme_constant("shadow_offset_y", 1)};
  if (_clip_text) canvas.push_clip({{0, 0}, size()});
  // Blank lines draw nothing but still count in k, so the lines below keep their place.
  for (size_t k = 0; k < s.lines.size(); ++k)
    if (!s.lines[k].text.empty()) canvas.text(*font, s.size, line_origin(k), s.lines[k].text, st);
  if (_clip_text) canvas.pop_clip();
}

}  // namespace engine
