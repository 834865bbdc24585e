// A tile map for mesher tests: every tile name the block table uses gets an index of its own, so
// a face that took the wrong tile shows in its UVs. The block table is set up from it once.
#pragma once
#include "world/blocks.h"
#include "world/view/voxel_mesher.h"

namespace test_support {

inline const world::TileMap& block_tile_map() {
  static const world::TileMap map = [] {
    world::TileMap m;
    int next = 1;
    for (int id = 1; id < world::Blocks::COUNT; ++id) {
      const auto& d = world::Blocks::def(id);
      for (const char* n : {d.top, d.side, d.bottom})
        if (n && !m.count(n)) m[n] = next++ % 141;
    }
    world::Blocks::setup(m);
    return m;
  }();
  return map;
}

}  // namespace test_support
