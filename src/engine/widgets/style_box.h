// Style boxes: how a widget's background is drawn, and how far its content sits from its edges.
// Flat boxes only, the interface's blocky look: a fill, a border with its own width per side,
// content margins per side, an optional offset drop shadow and an optional corner radius
// (round badges); no edge smoothing. Shared between widgets through shared_ptr; never changed
// after a theme is built.
#pragma once
#include <memory>

#include <glm/vec2.hpp>

#include "engine/color.h"
#include "engine/draw2d/rect2.h"

namespace engine {

class Canvas;

enum Side { SIDE_LEFT = 0, SIDE_TOP = 1, SIDE_RIGHT = 2, SIDE_BOTTOM = 3 };

struct StyleBox {
  Color bg{0.6f, 0.6f, 0.6f, 1};
  bool draw_center = true;
  Color border_color{0.8f, 0.8f, 0.8f, 1};
  float border[4] = {0, 0, 0, 0};  // per side, pixels
  // Where the content starts, measured from the box's outer edge; a negative margin means
  // "the border's width on that side".
  float margin[4] = {-1, -1, -1, -1};
  Color shadow_color{0, 0, 0, 0.6f};
  float shadow_size = 0;
  glm::vec2 shadow_offset{0, 0};
  float corner_radius = 0;  // all corners; 0 keeps them square

  // An empty box: draws nothing, only margins.
  static std::shared_ptr<StyleBox> empty(float margin_all = 0);
  static std::shared_ptr<StyleBox> flat(const Color& bg);

  void set_border(float w) { border[0] = border[1] = border[2] = border[3] = w; }
  void set_margin(float m) { margin[0] = margin[1] = margin[2] = margin[3] = m; }
  float content_margin(Side s) const { return margin[s] >= 0 ? margin[s] : border[s]; }
  // The sum of both margins along each axis.
  glm::vec2 minimum_size() const {
    return {content_margin(SIDE_LEFT) + content_margin(SIDE_RIGHT),
            content_margin(SIDE_TOP) + content_margin(SIDE_BOTTOM)};
  }
  Rect2 content_rect(const Rect2& r) const {
    const float l = content_margin(SIDE_LEFT), t = content_margin(SIDE_TOP);
    return {r.x + l, r.y + t, r.w - l - content_margin(SIDE_RIGHT), r.h - t - content_margin(SIDE_BOTTOM)};
  }
  void draw(Canvas& canvas, const Rect2& r) const;
};

using StyleBoxRef = std::shared_ptr<const StyleBox>;

}  // namespace engine
