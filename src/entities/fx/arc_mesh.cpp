// Swing arc geometry; see arc_mesh.h.
#include "entities/fx/arc_mesh.h"

#include <cmath>

namespace entities {

engine::MeshData arc_mesh_data(float arc_deg, float ri, float ro) {
  const float arc = arc_deg * 3.14159265358979f / 180.0f;
  // With radii 1 and 2 the rim starts at 1.8, the outer fifth of the width.
  const float rr = ro - 0.2f * (ro - ri);  // where the rim band starts
  struct Band {
    float r_in, r_out, a_in, a_out;
  };
  const Band bands[2] = {{ri, rr, 0.12f, 0.5f}, {rr, ro, 0.95f, 1.0f}};
  engine::Surface s;
  s.positions.reserve(ARC_SEGMENTS * 2 * 6);
  const auto at = [](float a, float r) { return glm::vec3(r * std::sin(a), 0.0f, r * std::cos(a)); };
  for (int i = 0; i < ARC_SEGMENTS; ++i) {
    const float t0 = float(i) / ARC_SEGMENTS, t1 = float(i + 1) / ARC_SEGMENTS;
    const float a0 = -arc / 2 + arc * t0, a1 = -arc / 2 + arc * t1;
    // The square root brings strength up early: a quarter of the way along the arc it is already
    // 0.5.
    const float k0 = std::sqrt(t0), k1 = std::sqrt(t1);
    // The two bands meet at the same radius but with different alpha, 0.5 against 0.95 at full
    // strength, so the rim has a hard edge. Sharing vertices between them would blur it.
    for (const Band& b : bands) {
      const glm::vec3 q[4] = {at(a0, b.r_in), at(a0, b.r_out), at(a1, b.r_out), at(a1, b.r_in)};
      const float alpha[4] = {b.a_in * k0, b.a_out * k0, b.a_out * k1, b.a_in * k1};
      for (int c : {0, 1, 2, 0, 2, 3}) {
        s.positions.push_back(q[c]);
        s.normals.emplace_back(0.0f, 1.0f, 0.0f);
        s.colors.emplace_back(1.0f, 1.0f, 1.0f, alpha[c]);
      }
    }
  }
  engine::MeshData m;
  m.surfaces.push_back(std::move(s));
  return m;
}

}  // namespace entities
