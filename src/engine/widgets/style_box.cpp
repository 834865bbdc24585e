// Drawing of flat style boxes.
#include "engine/widgets/style_box.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/draw2d/canvas.h"

namespace engine {
namespace {

// The outline of a rectangle with round corners of radius r, clockwise from the top-left arc.
std::vector<glm::vec2> rounded(const Rect2& q, float r) {
  // At most half the shorter side, so neighbouring arcs can't overlap; a square with a large
  // radius becomes a circle.
  r = std::min({r, q.w * 0.5f, q.h * 0.5f});
  std::vector<glm::vec2> pts;
  // Segments per quarter arc: radius 3 gives 2, 10 gives 5, 40 gives 12.
  const int steps = std::clamp(static_cast<int>(r / 2), 2, 12);
  const glm::vec2 centers[4] = {{q.x + r, q.y + r}, {q.x + q.w - r, q.y + r}, {q.x + q.w - r, q.y + q.h - r},
                                {q.x + r, q.y + q.h - r}};
  constexpr float PI = 3.14159265f;
  for (int c = 0; c < 4; ++c) {
    // With y pointing down, PI is the left end of the top-left arc, and a growing angle runs over
    // the top; each corner starts a quarter turn after the last.
    const float a0 = PI + c * PI * 0.5f;
    // Both ends of the arc are included, so the straight sides appear between one arc's last point
    // and the next arc's first.
    for (int k = 0; k <= steps; ++k) {
      const float a = a0 + (PI * 0.5f) * static_cast<float>(k) / static_cast<float>(steps);
      pts.push_back(centers[c] + r * glm::vec2(std::cos(a), std::sin(a)));
    }
  }
  return pts;
}

}  // namespace

std::shared_ptr<StyleBox> StyleBox::empty(float margin_all) {
  auto s = std::make_shared<StyleBox>();
  // Border and shadow sizes are 0 by default, so turning off the centre is enough to draw nothing.
  s->draw_center = false;
  s->set_margin(margin_all);
  return s;
}

std::shared_ptr<StyleBox> StyleBox::flat(const Color& bg) {
  auto s = std::make_shared<StyleBox>();
  s->bg = bg;
  return s;
}

void StyleBox::draw(Canvas& canvas, const Rect2& r) const {
  const bool any_border = border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0;
  if (corner_radius > 0) {
    if (shadow_size > 0 && shadow_color.a > 0) {
      Rect2 s = r.grown(shadow_size);
      s.x += shadow_offset.x, s.y += shadow_offset.y;
      canvas.polygon(rounded(s, corner_radius + shadow_size), shadow_color);
    }
    // The border is the whole rounded shape and the fill goes over it, so this must be drawn
    // first.
    if (any_border && border_color.a > 0) canvas.polygon(rounded(r, corner_radius), border_color);
    const Rect2 inner{r.x + border[0], r.y + border[1], r.w - border[0] - border[2], r.h - border[1] - border[3]};
    // The inner radius is the outer one less the left border: radius 8 with border 2 gives 6.
    // Borders that use up the box leave no fill.
    if (draw_center && !inner.empty())
      canvas.polygon(rounded(inner, std::max(0.0f, corner_radius - border[0])), bg);
    return;
  }
  if (shadow_size > 0 && shadow_color.a > 0) {
    Rect2 s = r.grown(shadow_size);
    s.x += shadow_offset.x, s.y += shadow_offset.y;
    canvas.rect(s, shadow_color);
  }
  const Rect2 inner{r.x + border[0], r.y + border[1], r.w - border[0] - border[2], r.h - border[1] - border[3]};
  if (draw_center) canvas.rect(inner, bg);
  if (any_border && border_color.a > 0) {
    // Top and bottom strips take the full width and the side strips fit between them, so a
    // translucent border isn't painted twice at the corners.
    canvas.rect({r.x, r.y, r.w, border[1]}, border_color);
    canvas.rect({r.x, r.y + r.h - border[3], r.w, border[3]}, border_color);
    canvas.rect({r.x, r.y + border[1], border[0], r.h - border[1] - border[3]}, border_color);
    canvas.rect({r.x + r.w - border[2], r.y + border[1], border[2], r.h - border[1] - border[3]}, border_color);
  }
}

}  // namespace engine
