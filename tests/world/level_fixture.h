// Small hand-drawn levels for the level model and navigation tests.
// One string per row (z), one character per column (x):
//   '.' no floor and no voxels;  '#' a wall four blocks high, not walkable;
//   '0'..'9' a walkable floor at half a block per digit ('2' stands at 1.0), built of stone
//   with a half block on top when the height ends in .5.
#pragma once
#include <string>
#include <vector>

#include "world/blocks.h"
#include "world/level_data.h"

namespace test_support {

inline void fill_column(world::LevelData& lv, int x, int z, float height) {
  int full = static_cast<int>(height);
  for (int y = 0; y < full; ++y) lv.set_b(x, y, z, world::Blocks::STONE);
  if (height - static_cast<float>(full) > 0.25f) lv.set_b(x, full, z, world::Blocks::SLAB_STONE);
}

inline world::LevelData make_level(const std::vector<std::string>& rows, bool nav = true) {
  world::LevelData lv;
  const int d = static_cast<int>(rows.size());
  const int w = d ? static_cast<int>(rows[0].size()) : 0;
  lv.setup(w, 8, d);
  std::vector<uint8_t> walk(static_cast<size_t>(w * d), 0);
  std::vector<float> heights(static_cast<size_t>(w * d), 0.0f);
  for (int z = 0; z < d; ++z)
    for (int x = 0; x < w; ++x) {
      char c = rows[z][x];
      if (c == '#') {
        fill_column(lv, x, z, 4.0f);
      } else if (c >= '0' && c <= '9') {
        float f = static_cast<float>(c - '0') * 0.5f;
        fill_column(lv, x, z, f);
        walk[lv.ci(x, z)] = 1;
        heights[lv.ci(x, z)] = f;
      }
    }
  lv.rebuild_walk(walk, heights);
  if (nav) lv.build_nav();
  return lv;
}

}  // namespace test_support
