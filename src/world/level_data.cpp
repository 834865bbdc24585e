// LevelData storage, voxel and column queries, body collision and standing-place searches.
#include "world/level_data.h"

#include <algorithm>
#include <cmath>

#include "world/blocks.h"

namespace world {

namespace {
constexpr int FAR_OUTSIDE = -(1 << 29);
}

void LevelData::setup(int width, int height, int depth) {
  w = std::max(0, width);
  h = std::max(0, height);
  d = std::max(0, depth);
  const size_t cols = static_cast<size_t>(w) * static_cast<size_t>(d);
  vox.assign(cols * static_cast<size_t>(h), 0);
  floor_h.assign(cols, NO_FLOOR);
  top_h.assign(cols, 0.0f);
  cflags.assign(cols, 0);
  fluid_y.assign(cols, NO_FLOOR);
  room_of.assign(cols, -1);
  astar.clear();
}

void LevelData::fill_box(int x0, int y0, int z0, int x1, int y1, int z1, int b) {
  // Clip to the grid first; what falls outside would be ignored anyway.
  int xa = std::max(x0, 0), xb = std::min(x1, w - 1);
  int ya = std::max(y0, 0), yb = std::min(y1, h - 1);
  int za = std::max(z0, 0), zb = std::min(z1, d - 1);
  for (int y = ya; y <= yb; ++y)
    for (int z = za; z <= zb; ++z)
      for (int x = xa; x <= xb; ++x) vox[vi(x, y, z)] = static_cast<uint8_t>(b);
}

float LevelData::column_top(int x, int z) const {
  if (!in_grid(x, z)) return 0.0f;
  for (int y = h - 1; y >= 0; --y) {
    int b = vox[vi(x, y, z)];
    if (b != Blocks::AIR) return static_cast<float>(y) + (Blocks::is_half(b) ? 0.5f : 1.0f);
  }
  return 0.0f;
}

void LevelData::set_flag(int x, int z, uint8_t f, bool on) {
  if (!in_grid(x, z)) return;
  uint8_t& c = cflags[ci(x, z)];
  c = on ? static_cast<uint8_t>(c | f) : static_cast<uint8_t>(c & ~f);
}

void LevelData::rebuild_walk(const std::vector<uint8_t>& walk_mask, const std::vector<float>& heights) {
  for (int z = 0; z < d; ++z)
    for (int x = 0; x < w; ++x) {
      const int i = ci(x, z);
      const size_t u = static_cast<size_t>(i);
      top_h[i] = column_top(x, z);
      // Short masks read as "not walkable" rather than past their end.
      if (u < walk_mask.size() && walk_mask[u] == 1 && u < heights.size()) {
        floor_h[i] = heights[u];
        cflags[i] |= CF_WALK;
      } else {
        floor_h[i] = NO_FLOOR;
        cflags[i] &= static_cast<uint8_t>(~CF_WALK);
      }
    }
}

void LevelData::block_cell(int x, int z) {
  if (!in_grid(x, z)) return;
  cflags[ci(x, z)] &= static_cast<uint8_t>(~CF_WALK);
  floor_h[ci(x, z)] = NO_FLOOR;
}

int LevelData::col(double v) {
  if (!(v > -1.0e9 && v < 1.0e9)) return FAR_OUTSIDE;  // NaN fails both comparisons
  return static_cast<int>(std::floor(v));
}

bool LevelData::_cell_ok(float x, float z, float cur_h) const {
  int cx = col(x), cz = col(z);
  if (!in_grid(cx, cz)) return false;
  int i = ci(cx, cz);
  if ((cflags[i] & CF_WALK) == 0) return false;
  return within_step(floor_h[i], cur_h);
}

bool LevelData::circle_ok(float x, float z, float r, float cur_h) const {
  return _cell_ok(x - r, z - r, cur_h) && _cell_ok(x + r, z - r, cur_h) && _cell_ok(x - r, z + r, cur_h) &&
         _cell_ok(x + r, z + r, cur_h);
}

namespace {
// v moved toward target by at most step.
float approach(float v, float target, float step) {
  if (v < target) return std::min(v + step, target);
  if (v > target) return std::max(v - step, target);
  return v;
}
}  // namespace

glm::vec3 LevelData::move(glm::vec3 pos, glm::vec3 mv, float r) const {
  float cur = floor_at_pos(pos);
  if (cur == NO_FLOOR) cur = pos.y;
  float x = pos.x, z = pos.z;
  float mx = mv.x, mz = mv.z;
  if (!std::isfinite(mx) || !std::isfinite(mz)) mx = mz = 0.0f;  // a broken move is no move
  float larger = std::max(std::fabs(mx), std::fabs(mz));
  int n = 1;
  if (larger > 0.0f) {
    double steps = std::ceil(static_cast<double>(larger) / 0.3);
    if (steps > MAX_MOVE_STEPS) {
      // Shorten the move rather than take longer sub-steps, which could pass through walls.
      float k = static_cast<float>(MAX_MOVE_STEPS * 0.3 / larger);
      mx *= k;
      mz *= k;
      n = MAX_MOVE_STEPS;
    } else {
      n = std::max(1, static_cast<int>(steps));
    }
  }
  const float sx = mx / static_cast<float>(n), sz = mz / static_cast<float>(n);
  for (int i = 0; i < n; ++i) {
    // A nudge toward a column's centre line happens only on an axis that makes no move of its own
    // in this sub-step; otherwise it would undo that move and pin a body that walks diagonally
    // into a wall.
    bool x_moved = false;
    int z_free = -1;  // -1 not yet tested, else the result of the z test at the current x
    if (sx != 0.0f) {
      if (circle_ok(x + sx, z, r, cur)) {
        x += sx;
        x_moved = true;
      } else {
        z_free = sz != 0.0f && circle_ok(x, z + sz, r, cur) ? 1 : 0;
        if (!z_free) {
          float nz = approach(z, static_cast<float>(std::floor(z)) + 0.5f, std::fabs(sx));
          if (nz != z && circle_ok(x, nz, r, cur)) {
            z = nz;
            z_free = -1;  // z changed: test again
          }
        }
      }
    }
    if (sz != 0.0f) {
      if (z_free == 1 || (z_free == -1 && circle_ok(x, z + sz, r, cur))) {
        z += sz;
      } else if (!x_moved) {
        float nx = approach(x, static_cast<float>(std::floor(x)) + 0.5f, std::fabs(sz));
        if (nx != x && circle_ok(nx, z, r, cur)) x = nx;
      }
    }
    float f = floor_at(col(x), col(z));
    if (f != NO_FLOOR) cur = f;
  }
  return {x, cur, z};
}

glm::vec3 LevelData::nearest_walkable(glm::vec3 p, int max_r) const {
  const int cx = col(p.x), cz = col(p.z);
  if (walkable(cx, cz)) return {p.x, floor_at(cx, cz), p.z};
  if (cx == FAR_OUTSIDE || cz == FAR_OUTSIDE) return p;
  for (int r = 1; r <= max_r; ++r)
    for (int dz = -r; dz <= r; ++dz)
      for (int dx = -r; dx <= r; ++dx) {
        if (std::abs(dx) != r && std::abs(dz) != r) continue;
        if (walkable(cx + dx, cz + dz))
          return {static_cast<float>(cx + dx) + 0.5f, floor_at(cx + dx, cz + dz), static_cast<float>(cz + dz) + 0.5f};
      }
  return p;
}

glm::vec3 LevelData::free_spot(glm::vec3 p, float r) const {
  float cur = floor_at_pos(p);
  if (cur != NO_FLOOR && circle_ok(p.x, p.z, r, cur)) return p;
  const int cx = col(p.x), cz = col(p.z);
  if (cx != FAR_OUTSIDE && cz != FAR_OUTSIDE) {
    for (int rad = 0; rad <= 5; ++rad)
      for (int dz = -rad; dz <= rad; ++dz)
        for (int dx = -rad; dx <= rad; ++dx) {
          if (std::max(std::abs(dx), std::abs(dz)) != rad) continue;
          const int x = cx + dx, z = cz + dz;
          if (!walkable(x, z)) continue;
          const float f = floor_at(x, z);
          const float mx = static_cast<float>(x) + 0.5f, mz = static_cast<float>(z) + 0.5f;
          if (circle_ok(mx, mz, r, f)) return {mx, f, mz};
        }
  }
  return nearest_walkable(p);
}

}  // namespace world
