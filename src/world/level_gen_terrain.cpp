// LevelGen terrain: the distance field from the play area, terrain heights around it, capping of
// whatever would hide a floor from the camera, and the voxel fill from the theme's blocks.
// No random draws here; noise2 shapes the heights and noise picks top and rock blocks.
#include <algorithm>
#include <cmath>
#include <deque>

#include "engine/dmath.h"
#include "world/blocks.h"
#include "world/level_gen.h"

namespace world {

void LevelGen::_compute_terrain_heights() {
  // Distance field: every play column seeds the search, in row order.
  std::deque<int> queue;
  for (int z = 0; z < D; ++z)
    for (int x = 0; x < W; ++x) {
      const int i = idx(x, z);
      if (_is_play(i)) {
        dist[i] = 0;
        src[i] = i;
        queue.push_back(i);
      }
    }
  _flood(queue, [&](int cur, int ni) {
    if (dist[ni] != -1) return false;
    dist[ni] = dist[cur] + 1;
    src[ni] = src[cur];
    return true;
  });

  // Every column reads only the copied heights and writes only itself, so the rows go by bands.
  const std::vector<float> base = hmap;
  const double rise = th.wall[0], cap = th.wall[1];
  const bool void_front = th.front == "void";
  _by_bands([&](int z_begin, int z_end) {
    for (int z = z_begin; z < z_end; ++z)
      for (int x = 0; x < W; ++x) {
        const int i = idx(x, z);
        double hh;
        if (dist[i] == -1) {
          hh = 0.0;
        } else if (dist[i] == 0 && fluid_kind[i] != 0) {
          const double h = base[i];
          hh = h - 1.0;
          const bool water = fluid_kind[i] == 1;
          lv.fluid_y[lv.ci(x, z)] = static_cast<float>(water ? h - 0.18 : h - 0.3);
          lv.set_flag(x, z, water ? LevelData::CF_WATER : LevelData::CF_LAVA);
          hmap[i] = static_cast<float>(hh);
          continue;
        } else if (dist[i] == 0) {
          continue;  // walkable: the layout's height stays
        } else {
          const int s = src[i];
          const double hs = base[s];
          const int dd = dist[i];
          const double vx = x - s % W, vz = z - s / W;
          const double vl = std::sqrt(vx * vx + vz * vz);
          const double facing = (vx * CAM_DIR_X + vz * CAM_DIR_Z) / vl;
          const double nv = noise2.get2(2.0 * x, 2.0 * z);
          if (th.cave) {
            if (facing > 0.3)
              hh = std::min(hs + 1 + 0.7 * std::max(0, dd - 2), hs + 3);
            else
              hh = std::min(hs + rise + 3 * std::floor(std::max(0.0, dd - 1 + 1.5 * nv) / 2), hs + cap + 2);
          } else {
            if (facing > 0.35 && void_front) {
              hh = dd <= 1 ? hs - 1 : hs - 3 - 2.5 * dd;
            } else if (facing > 0.35) {
              if (dd <= 1)
                hh = hs - 1;
              else if (dd == 2)
                hh = hs - 2 + std::round(nv);
              else
                hh = hs - 4 - 2.2 * (dd - 3) + 1.5 * nv;
            } else if (facing < -0.15) {
              hh = hs + rise + 3 * std::floor(std::max(0.0, dd - 1 + 2 * nv) / 3);
              if (nv > 0.45) hh += 1;
              hh = std::min(hh, hs + cap + 1);
            } else {
              hh = std::min(hs + 1 + 2 * std::floor(std::max(0.0, dd - 1 + 2 * nv) / 3), hs + 0.7 * cap);
            }
            if (dd == 1 && facing <= 0.35) hh = std::max(hh, hs + 1);
          }
        }
        hmap[i] = static_cast<float>(std::clamp(std::round(hh), 0.0, static_cast<double>(HEIGHT - 6)));
      }
  });
  // Capping writes columns other than the one it reads from: it stays on this thread.
  _cap_occluders();
}

void LevelGen::_cap_occluders() {
  for (int z = 0; z < D; ++z)
    for (int x = 0; x < W; ++x) {
      const int i = idx(x, z);
      if (walk[i] != 1) continue;
      const double f = hmap[i];
      for (int k = 0;; ++k) {
        const double t = 0.7 + 0.5 * k;
        if (!(t < 14.0)) break;
        const int cx = static_cast<int>(std::floor(x + 0.5 + CAM_DIR_X * t));
        const int cz = static_cast<int>(std::floor(z + 0.5 + CAM_DIR_Z * t));
        if (cx >= W || cz >= D) break;
        const int ci = idx(cx, cz);
        if (_is_play(ci)) continue;
        const double line = std::round(f + 0.95 * t + 0.6);
        if (hmap[ci] > line) hmap[ci] = static_cast<float>(line);
      }
    }
}

bool LevelGen::_occludes(int x, int z, double top_y, double r) const {
  const double offs[3] = {-r, 0.0, r};
  for (double oz : offs)
    for (double ox : offs)
      for (int k = 0;; ++k) {
        const double t = 0.5 * k;
        if (!(t < 14.0)) break;
        const int cx = static_cast<int>(std::floor(x + 0.5 + ox - CAM_DIR_X * t));
        const int cz = static_cast<int>(std::floor(z + 0.5 + oz - CAM_DIR_Z * t));
        if (!in_grid(cx, cz)) break;
        const int ci = idx(cx, cz);
        if (walk[ci] == 1 && hmap[ci] + 0.95 * t < top_y - 2.5) return true;
      }
  return false;
}

bool LevelGen::_near_fluid(int x, int z, int r) const {
  for (int zz = z - r; zz <= z + r; ++zz)
    for (int xx = x - r; xx <= x + r; ++xx)
      if (in_grid(xx, zz) && fluid_kind[idx(xx, zz)] == 1) return true;
  return false;
}

int LevelGen::_surface_y(int x, int z) const {
  if (!in_grid(x, z)) return 0;
  return static_cast<int>(std::ceil(hmap[idx(x, z)]));
}

void LevelGen::_fill_voxels() {
  const std::vector<int>& cliff = th.cliff.empty() ? std::vector<int>{Blocks::STONE} : th.cliff;
  const int n_cliff = static_cast<int>(cliff.size());
  const int n_bands = static_cast<int>(th.bands.size());
  const int path = th.path_block(), ground = th.ground, ground2 = th.ground2_block();
  const int cliff_top = th.cliff_top_block();
  const bool sub_under_cliff = !th.cave && th.cliff_sub;
  const bool need_cn = n_cliff > 1 || n_bands > 0;
  // The rock noise of a column is read in one go: its points share x and z. It is only compared
  // with the cuts below (the band step of 1.5 cn, or the second rock block's 0.25), so each point
  // is refined only as far as those comparisons need.
  static constexpr double BAND_CUTS[2] = {-2.0 / 3.0, 2.0 / 3.0}, ROCK_CUT[1] = {0.25};
  const double* cuts = n_bands > 0 ? BAND_CUTS : ROCK_CUT;
  const int n_cuts = n_bands > 0 ? 2 : 1;
  double rock_y[HEIGHT];
  for (int y = 0; y < HEIGHT; ++y) rock_y[y] = 1.3 * y;
  // A column writes only its own voxels and reads nothing the fill writes: the rows go by bands.
  _by_bands([&](int z_begin, int z_end) {
    double rock_cn[HEIGHT];
    for (int z = z_begin; z < z_end; ++z)
      for (int x = 0; x < W; ++x) {
        const int i = idx(x, z);
        const double hh = hmap[i];
        if (!(hh > 0.0)) continue;
        const int base = static_cast<int>(std::floor(hh));
        const bool half = hh - base >= 0.5;
        const int top = half ? base : base - 1;
        const bool walkable = walk[i] == 1;
        const bool fluid = fluid_kind[i] != 0;
        int top_block;
        if (walkable) {
          const double n = noise.get2(1.7 * x, 1.7 * z);
          if (region[i] == -1)
            top_block = n > -0.25 ? path : ground;
          else
            top_block = n > 0.42 ? ground2 : ground;
          if (th.beach && _near_fluid(x, z, 1)) top_block = *th.beach;
        } else if (fluid) {
          top_block = fluid_kind[i] == 2 ? th.deep : th.beach.value_or(th.sub);
        } else {
          top_block = cliff_top;
        }
        if (!walkable && !fluid && need_cn) {
          const int rock = std::min(std::max(0, sub_under_cliff ? top - 2 : top), static_cast<int>(HEIGHT));
          noise.get3_column_cuts(1.3 * x, 1.3 * z, rock_y, rock, cuts, n_cuts, rock_cn);
        }
        for (int y = 0; y <= top; ++y) {
          const int d = top - y;
          int blk;
          if (walkable || fluid) {
            blk = d == 0 ? top_block : (d <= 2 ? th.sub : th.deep);
          } else if (d == 0) {
            blk = cliff_top;
          } else if (d <= 2 && sub_under_cliff) {
            blk = th.sub;
          } else {
            // Rock: two main blocks by 3D noise, the rest sprinkled by a position hash, or bands.
            const double cn = need_cn ? rock_cn[y] : 0.0;
            blk = (cn < 0.25 || n_cliff == 1) ? cliff[0] : cliff[1];
            if (n_cliff > 2) {
              const double sv = engine::dmath::sin(12.9898 * x + 78.233 * y + 37.719 * z) * 43758.5453;
              const double hr = engine::dmath::fract(std::fabs(sv));
              if (hr < 0.06) blk = cliff[2 + static_cast<int>(hr * 1000) % (n_cliff - 2)];
            }
            if (n_bands > 0) {
              int bi = (y + static_cast<int>(1.5 * cn)) % n_bands;
              if (bi < 0) bi += n_bands;
              blk = th.bands[bi];
            }
          }
          if (half && y == top) blk = Blocks::slab_of(blk);
          lv.set_b(x, y, z, blk);
        }
      }
  });
}

}  // namespace world
