// LevelData navigation: the column graph, path queries with their fallbacks, walk and shot lines,
// flood fills, closing and reopening columns at play time, and random standing points.
#include <algorithm>
#include <cmath>
#include <deque>

#include "engine/dmath.h"
#include "engine/rng.h"
#include "world/level_data.h"

namespace world {

bool LevelData::_step_ok(int ax, int az, int bx, int bz) const {
  if (!walkable(ax, az) || !walkable(bx, bz)) return false;
  return within_step(floor_h[ci(ax, az)], floor_h[ci(bx, bz)]);
}

bool LevelData::nav_link_ok(int x, int z, int dx, int dz) const {
  if (dx < -1 || dx > 1 || dz < -1 || dz > 1 || (dx == 0 && dz == 0)) return false;
  // The build visits each pair from the end with the smaller z (or smaller x on a row), so a
  // diagonal's side columns are measured against that end's floor. Answer from there.
  if (dz < 0 || (dz == 0 && dx < 0)) {
    x += dx;
    z += dz;
    dx = -dx;
    dz = -dz;
  }
  if (!_step_ok(x, z, x + dx, z + dz)) return false;
  if (dx != 0 && dz != 0) return _step_ok(x, z, x + dx, z) && _step_ok(x, z, x, z + dz);
  return true;
}

void LevelData::build_nav() {
  astar.clear();
  for (int z = 0; z < d; ++z)
    for (int x = 0; x < w; ++x)
      if (walkable(x, z)) astar.add_point(ci(x, z), glm::dvec2(x + 0.5, z + 0.5));
  static constexpr int OFFSETS[4][2] = {{1, 0}, {0, 1}, {1, 1}, {-1, 1}};
  for (int z = 0; z < d; ++z)
    for (int x = 0; x < w; ++x) {
      if (!walkable(x, z)) continue;
      for (const auto& o : OFFSETS)
        if (nav_link_ok(x, z, o[0], o[1])) astar.connect(ci(x, z), ci(x + o[0], z + o[1]));
    }
}

std::vector<uint8_t> LevelData::_component(int start_id) const {
  std::vector<uint8_t> seen(static_cast<size_t>(w) * static_cast<size_t>(d), 0);
  if (start_id < 0 || static_cast<size_t>(start_id) >= seen.size()) return seen;
  std::vector<int> stack{start_id};
  seen[start_id] = 1;
  while (!stack.empty()) {
    int cur = stack.back();
    stack.pop_back();
    for (int nb : astar.neighbours(cur)) {
      if (seen[nb] || astar.is_disabled(nb)) continue;
      seen[nb] = 1;
      stack.push_back(nb);
    }
  }
  return seen;
}

std::vector<glm::vec2> LevelData::find_path(glm::vec3 a, glm::vec3 b) const {
  std::vector<glm::vec2> out;
  if (astar.point_count() == 0) return out;
  auto usable = [&](int x, int z) { return _has_node(x, z) && !astar.is_disabled(ci(x, z)); };

  const int ax = col(a.x), az = col(a.z);
  int ia = usable(ax, az) ? ci(ax, az) : astar.closest_point(glm::dvec2(a.x, a.z));
  if (ia < 0) return out;  // no enabled node anywhere to start from

  const int bx = col(b.x), bz = col(b.z);
  int ib = -1;
  if (usable(bx, bz)) {
    ib = ci(bx, bz);
  } else {
    // A goal on a closed or missing column: the first free column of the nearest rings around it,
    // at the goal's level, that the start can reach. One flood fill of the start's part of the
    // graph answers "can reach" for every candidate, so this costs one search, not one per cell.
    const float gf = floor_at(bx, bz);
    std::vector<uint8_t> comp;
    for (int rad = 1; rad <= 3 && ib < 0; ++rad)
      for (int dz = -rad; dz <= rad && ib < 0; ++dz)
        for (int dx = -rad; dx <= rad; ++dx) {
          if (std::max(std::abs(dx), std::abs(dz)) != rad) continue;
          const int x = bx + dx, z = bz + dz;
          if (!in_grid(x, z) || !usable(x, z)) continue;
          if (gf != NO_FLOOR && !within_step(floor_at(x, z), gf)) continue;
          if (comp.empty()) comp = _component(ia);
          if (comp[ci(x, z)]) {
            ib = ci(x, z);
            break;
          }
        }
    if (ib < 0) ib = astar.closest_point(glm::dvec2(b.x, b.z));
  }
  if (ib < 0) return out;
  for (const glm::dvec2& p : astar.path(ia, ib)) out.emplace_back(static_cast<float>(p.x), static_cast<float>(p.y));
  return out;
}

bool LevelData::walk_line(glm::vec3 a, glm::vec3 b) const {
  const double dx = static_cast<double>(b.x) - a.x, dz = static_cast<double>(b.z) - a.z;
  const double dist = std::sqrt(dx * dx + dz * dz);
  if (!std::isfinite(dist) || !std::isfinite(a.x) || !std::isfinite(a.z)) return false;
  float prev = floor_at_pos(a);
  if (prev == NO_FLOOR) return false;
  // Longer than the grid's diagonal: the far end lies outside, where nobody walks.
  if (dist > static_cast<double>(w + d)) return false;
  const int n = static_cast<int>(std::ceil(dist / 0.45));
  for (int i = 1; i <= n; ++i) {
    const double t = static_cast<double>(i) / n;
    const int cx = col(a.x + dx * t), cz = col(a.z + dz * t);
    if (!walkable(cx, cz)) return false;
    const float f = floor_h[ci(cx, cz)];
    if (!within_step(f, prev)) return false;
    prev = f;
  }
  return true;
}

bool LevelData::blocks_shot(glm::vec3 p) const {
  const int cx = col(p.x), cz = col(p.z);
  if (!in_grid(cx, cz)) return true;
  const int i = ci(cx, cz);
  if (cflags[i] & CF_WALK) return false;
  return top_h[i] > p.y + 0.05f;
}

bool LevelData::shot_line(glm::vec3 a, glm::vec3 b) const {
  const glm::dvec3 da(a), db(b), dv = db - da;
  const double dist = std::sqrt(dv.x * dv.x + dv.z * dv.z);
  if (!std::isfinite(dist) || !std::isfinite(dv.y) || !std::isfinite(da.x) || !std::isfinite(da.z)) return false;
  // So long that some sample in the middle must lie outside the grid, which stops every shot.
  if (dist > 4.0 * (w + d) + 8.0) return false;
  const int n = static_cast<int>(std::ceil(dist / 0.5));
  for (int i = 1; i < n; ++i) {
    const glm::dvec3 p = da + dv * (static_cast<double>(i) / n);
    if (blocks_shot(glm::vec3(p))) return false;
  }
  return true;
}

std::vector<uint8_t> LevelData::reach_from(glm::ivec2 start) const {
  std::vector<uint8_t> mask(static_cast<size_t>(w) * static_cast<size_t>(d), 0);
  if (!walkable(start.x, start.y)) return mask;
  std::deque<int> queue;
  mask[ci(start.x, start.y)] = 1;
  queue.push_back(ci(start.x, start.y));
  static constexpr int SIDES[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  while (!queue.empty()) {
    const int cur = queue.front();
    queue.pop_front();
    const int x = cur % w, z = cur / w;
    for (const auto& s : SIDES) {
      const int nx = x + s[0], nz = z + s[1];
      if (!walkable(nx, nz) || mask[ci(nx, nz)]) continue;
      if (!within_step(floor_h[ci(nx, nz)], floor_h[cur])) continue;
      mask[ci(nx, nz)] = 1;
      queue.push_back(ci(nx, nz));
    }
  }
  return mask;
}

bool LevelData::safe_to_block(int x, int z) const {
  const float f = floor_at(x, z);
  bool ok[8];
  float fl[8];
  for (int i = 0; i < 8; ++i) {
    const int nx = x + RING[i][0], nz = z + RING[i][1];
    fl[i] = floor_at(nx, nz);
    ok[i] = walkable(nx, nz) && within_step(fl[i], f);
  }
  // Count the starts of unbroken arcs of open neighbours, clockwise. Two neighbours next to each
  // other on the ring are side neighbours; a floor step above STEP between them breaks the arc.
  int runs = 0;
  bool all_linked = true;
  for (int i = 0; i < 8; ++i) {
    const int p = (i + 7) % 8;
    const bool linked = ok[p] && within_step(fl[i], fl[p]);
    if (ok[i] && !linked) ++runs;
    if (!ok[i] || !linked) all_linked = false;
  }
  if (runs == 0 && all_linked) runs = 1;
  return runs <= 1;
}

void LevelData::_sync_link(int x, int z, int dx, int dz) {
  const int bx = x + dx, bz = z + dz;
  if (!_has_node(x, z) || !_has_node(bx, bz)) return;
  if (nav_link_ok(x, z, dx, dz))
    astar.connect(ci(x, z), ci(bx, bz));
  else
    astar.disconnect(ci(x, z), ci(bx, bz));
}

void LevelData::set_blocked(int x, int z, bool block) {
  if (!in_grid(x, z)) return;
  const int i = ci(x, z);
  if (block)
    cflags[i] &= static_cast<uint8_t>(~CF_WALK);
  else if (floor_h[i] != NO_FLOOR)
    cflags[i] |= CF_WALK;
  // A node opens only onto a column that can be stood on.
  if (_has_node(x, z)) astar.set_disabled(i, !walkable(x, z));

  // The side neighbours that meet at each corner of this column; a diagonal between them passes it.
  static constexpr int PAIRS[4][2][2] = {
      {{-1, 0}, {0, 1}}, {{0, -1}, {1, 0}}, {{1, 0}, {0, 1}}, {{0, -1}, {-1, 0}}};
  if (block) {
    for (const auto& pr : PAIRS) {
      const int ax = x + pr[0][0], az = z + pr[0][1], bx = x + pr[1][0], bz = z + pr[1][1];
      if (_has_node(ax, az) && _has_node(bx, bz)) astar.disconnect(ci(ax, az), ci(bx, bz));
    }
    return;
  }
  // Reopening: every edge this column's state decides (its own eight and the four diagonals
  // around its corners) is set to what a fresh build would make now, so the graph never drifts.
  for (const auto& o : RING) _sync_link(x, z, o[0], o[1]);
  for (const auto& pr : PAIRS) {
    const int ax = x + pr[0][0], az = z + pr[0][1];
    _sync_link(ax, az, pr[1][0] - pr[0][0], pr[1][1] - pr[0][1]);
  }
}

glm::vec3 LevelData::random_walkable_near(engine::Rng& rng, glm::vec3 c, float radius, int tries) const {
  for (int t = 0; t < tries; ++t) {
    const double a = rng.F() * engine::dmath::TAU;
    const double r = std::sqrt(rng.F()) * radius;
    const int cx = col(c.x + engine::dmath::cos(a) * r), cz = col(c.z + engine::dmath::sin(a) * r);
    if (walkable(cx, cz) && !has_flag(cx, cz, CF_NOSPAWN))
      return {static_cast<float>(cx) + 0.5f, floor_at(cx, cz), static_cast<float>(cz) + 0.5f};
  }
  return nearest_walkable(c);
}

}  // namespace world
