// Label: a text of one or more lines, aligned in its rectangle, optionally wrapped between words
// to its width, with the theme's colour, outline and drop shadow.
// Theme items ("Label"): font, font_size, font_color, font_outline_color, outline_size,
// font_shadow_color, shadow_offset_x, shadow_offset_y, line_spacing.
#pragma once
#include <string>
#include <vector>

#include "engine/text/text_layout.h"
#include "engine/widgets/control.h"

namespace engine {

class Label : public Control {
 public:
  explicit Label(std::string text = {});
  void set_text(std::string t);
  const std::string& text() const { return _text; }
  void set_align(HAlign h) { _halign = h; }
  HAlign align() const { return _halign; }
  void set_valign(VAlign v) { _valign = v; }
  VAlign valign() const { return _valign; }
  // Wrapped labels take their width from the layout and need only height.
  void set_autowrap(bool on) { _autowrap = on; }
  bool autowrap() const { return _autowrap; }
  // Text past the width is cut off (and does not count towards the minimum width).
  void set_clip_text(bool on) { _clip_text = on; }

  std::string_view theme_type() const override { return "Label"; }
  glm::vec2 minimum_size() const override;
  void draw(Canvas& canvas) override;

  // The lines as laid out for the current width (for tests and tools).
  const std::vector<TextLine>& lines() const;
  // Baseline of line k in local coordinates, as drawn.
  glm::vec2 line_origin(size_t k) const;

 private:
  struct Shaped {
    std::string text;
    const Font* font = nullptr;
    int size = 0, width = -1;
    std::vector<TextLine> lines;
  };
  const Shaped& _shape(int width) const;
  int _wrap_width() const;

  std::string _text;
  HAlign _halign = HAlign::LEFT;
  VAlign _valign = VAlign::TOP;
  bool _autowrap = false, _clip_text = false;
  mutable Shaped _cache;
};

}  // namespace engine
