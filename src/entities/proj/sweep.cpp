/*
 * Works out when, as a fraction of one frame's movement, a shot first meets something. Circles are
 * solved exactly: circle_span turns the flat distance into a quadratic in s, flat_circle takes the
 * start of the resulting interval, and cylinder first intersects it with the interval of allowed
 * heights. Terrain is walked in samples, asking the level about one point at a time.
 */
#include "entities/proj/sweep.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "world/level_data.h"

namespace entities::sweep {

namespace {
// The open interval of s in [0, 1] where the flat distance is below r, or nothing.
bool circle_span(glm::vec3 a, glm::vec3 b, glm::vec3 c, double r, double& s0, double& s1) {
  const double ox = a.x - c.x, oz = a.z - c.z;
  const double dx = b.x - a.x, dz = b.z - a.z;
  const double qa = dx * dx + dz * dz, qb = 2 * (ox * dx + oz * dz), qc = ox * ox + oz * oz - r * r;
  if (qa < 1e-12) {  // no flat motion: inside for the whole step or not at all
    if (qc >= 0) return false;
    s0 = 0, s1 = 1;
    return true;
  }
  const double disc = qb * qb - 4 * qa * qc;
  if (disc <= 0) return false;
  const double sq = std::sqrt(disc);
  // Flying from x = 0 to 10 through a centre at x = 5 with r = 1 gives roots 0.4 and 0.6. Clamping
  // leaves s0 above s1 when the contact lies wholly before a or after b.
  s0 = std::max(0.0, (-qb - sq) / (2 * qa));
  s1 = std::min(1.0, (-qb + sq) / (2 * qa));
  return s0 < s1 || (s0 == s1 && qc < 0);
}
}  // namespace

std::optional<double> flat_circle(glm::vec3 a, glm::vec3 b, glm::vec3 c, double r) {
  double s0, s1;
  if (!circle_span(a, b, c, r, s0, s1)) return std::nullopt;
  return s0;
}

std::optional<double> cylinder(glm::vec3 a, glm::vec3 b, glm::vec3 c, double r, double lo, double hi) {
  double s0, s1;
  if (!circle_span(a, b, c, r, s0, s1)) return std::nullopt;
  const double dy = b.y - a.y;
  double h0 = 0, h1 = 1;
  if (std::abs(dy) < 1e-12) {
    if (!(a.y > lo && a.y < hi)) return std::nullopt;
  } else {
    // A falling shot meets hi first, so the crossings swap: from y = 3 to 1 with heights 0 to 2, u
    // = 1.5 and v = 0.5 become 0.5 and 1.5.
    double u = (lo - a.y) / dy, v = (hi - a.y) / dy;
    if (u > v) std::swap(u, v);
    h0 = u, h1 = v;
  }
  const double from = std::max(s0, h0), to = std::min(s1, h1);
  if (from > to) return std::nullopt;
  return from;
}

std::optional<double> terrain(const world::LevelData& lv, glm::vec3 a, glm::vec3 b, double before_a,
                              double min_travel) {
  const double len = glm::length(b - a);
  // At least one sample, so a shot that did not move still tests its end point; a itself is not
  // tested.
  const int n = std::max(1, static_cast<int>(std::ceil(len / 0.1)));
  for (int i = 1; i <= n; ++i) {
    const double s = double(i) / n;
    if (before_a + s * len <= min_travel) continue;
    if (lv.blocks_shot(a + (b - a) * float(s))) return s;
  }
  return std::nullopt;
}

glm::vec3 behind(glm::vec3 at, glm::vec3 vel) {
  const float l = glm::length(vel);
  // Written as a negated test so that a NaN length also returns `at`.
  if (!(l > 1e-6f)) return at;
  return at - vel / l;
}

}  // namespace entities::sweep
