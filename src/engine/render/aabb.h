// Axis-aligned boxes for culling and shadow fitting; used by meshes, the scene walk and the renderer.
#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct Aabb {
  glm::vec3 lo{0}, hi{0};
  bool valid = false;

  void expand(const glm::vec3& p) {
    if (!valid) {
      lo = hi = p;
      valid = true;
      return;
    }
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  void expand(const Aabb& b) {
    if (!b.valid) return;
    expand(b.lo);
    expand(b.hi);
  }
  Aabb grown(float margin) const {
    Aabb r = *this;
    if (r.valid) {
      r.lo -= glm::vec3(margin);
      r.hi += glm::vec3(margin);
    }
    return r;
  }
  glm::vec3 center() const { return (lo + hi) * 0.5f; }
  // The box around this box after a transform (the eight corners transformed).
  Aabb transformed(const glm::mat4& m) const {
    Aabb r;
    if (!valid) return r;
    for (int i = 0; i < 8; ++i) {
      glm::vec3 c((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
      r.expand(glm::vec3(m * glm::vec4(c, 1.0f)));
    }
    return r;
  }
};

}  // namespace engine
