// Axis-aligned rectangles in 2D (interface pixels or screen pixels): widgets, clips and the canvas.
#pragma once
#include <algorithm>

#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace engine {

struct Rect2 {
  float x = 0, y = 0, w = 0, h = 0;

  constexpr Rect2() = default;
  constexpr Rect2(float x_, float y_, float w_, float h_) : x(x_), y(y_), w(w_), h(h_) {}
  Rect2(glm::vec2 pos, glm::vec2 size) : x(pos.x), y(pos.y), w(size.x), h(size.y) {}

  glm::vec2 pos() const { return {x, y}; }
  glm::vec2 size() const { return {w, h}; }
  glm::vec2 end() const { return {x + w, y + h}; }
  glm::vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  bool empty() const { return w <= 0 || h <= 0; }
  // Half-open: the right and bottom edges belong to the neighbour.
  bool contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
  Rect2 grown(float by) const { return {x - by, y - by, w + 2 * by, h + 2 * by}; }
  Rect2 intersect(const Rect2& o) const {
    const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  bool operator==(const Rect2&) const = default;
};

}  // namespace engine
