// 2D affine transforms for the canvas: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
#pragma once
#include <cmath>

#include <glm/vec2.hpp>

namespace engine {

struct Xform2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Xform2D translation(glm::vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Xform2D scaling(glm::vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
  // Clockwise on screen (y points down).
  static Xform2D rotation(float radians) {
    const float cs = std::cos(radians), sn = std::sin(radians);
    return {cs, sn, -sn, cs, 0, 0};
  }
  // Scales by s about the point p (a banner that grows from its centre).
  static Xform2D scaling_about(glm::vec2 p, glm::vec2 s) { return {s.x, 0, 0, s.y, p.x - s.x * p.x, p.y - s.y * p.y}; }

  glm::vec2 apply(glm::vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  glm::vec2 apply_vector(glm::vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  // this ∘ o: applies o first, then this.
  Xform2D operator*(const Xform2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Xform2D inverse() const {
    const float det = a * d - b * c;
    if (det == 0) return {};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  bool axis_aligned() const { return b == 0 && c == 0; }
  // How much a unit length grows (the larger axis), for text resolution.
  float scale_factor() const { return std::max(std::hypot(a, b), std::hypot(c, d)); }
};

}  // namespace engine
