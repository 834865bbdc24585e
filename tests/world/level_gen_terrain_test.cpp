// Terrain heights and voxel fill on a small hand-laid room with a pool.
#include <gtest/gtest.h>

#include "world/blocks.h"
#include "world/level_gen.h"
#include "world/themes.h"

using world::Blocks;
using world::LevelData;
using world::LevelGen;

namespace {

// A 20 by 20 room at height 9 in a 40 by 40 level, with a 3 by 3 pool at (15..17, 15..17), one
// column at 8.5 and the layout's other columns untouched.
LevelGen laid_out(const char* theme, uint8_t fluid = 1) {
  LevelGen gen;
  gen._seed(1, 101);
  gen.th = world::get_theme(theme);
  gen._alloc(40, 40);
  for (int z = 10; z < 30; ++z)
    for (int x = 10; x < 30; ++x) {
      const int i = gen.idx(x, z);
      gen.walk[i] = 1;
      gen.hmap[i] = 9.0f;
      gen.region[i] = 0;
    }
  for (int z = 15; z <= 17; ++z)
    for (int x = 15; x <= 17; ++x) {
      gen.walk[gen.idx(x, z)] = 0;
      gen.fluid_kind[gen.idx(x, z)] = fluid;
    }
  gen.hmap[gen.idx(25, 25)] = 8.5f;
  gen._compute_terrain_heights();
  gen._fill_voxels();
  return gen;
}

}  // namespace

TEST(LevelTerrain, FloorsHalfTopsAndWaterPools) {
  LevelGen gen = laid_out("brinemere");
  const LevelData& lv = gen.lv;
  // A walkable column of height 9: voxels 0..8, grass or path on top.
  for (int y = 0; y <= 8; ++y) EXPECT_NE(lv.get_b(22, y, 22), Blocks::AIR) << y;
  EXPECT_EQ(lv.get_b(22, 9, 22), Blocks::AIR);
  EXPECT_TRUE(lv.get_b(22, 8, 22) == Blocks::GRASS || lv.get_b(22, 8, 22) == Blocks::PATH);
  EXPECT_EQ(lv.get_b(22, 7, 22), Blocks::DIRT);
  EXPECT_EQ(lv.get_b(22, 6, 22), Blocks::DIRT);
  EXPECT_EQ(lv.get_b(22, 5, 22), Blocks::STONE);
  // Height 8.5: voxels 0..8, the top one the half twin.
  EXPECT_TRUE(Blocks::is_half(lv.get_b(25, 8, 25)));
  EXPECT_FALSE(Blocks::is_half(lv.get_b(25, 7, 25)));
  EXPECT_EQ(lv.get_b(25, 9, 25), Blocks::AIR);
  EXPECT_EQ(gen._surface_y(25, 25), 9);
  EXPECT_EQ(gen._surface_y(22, 22), 9);
  // Water: bed top at layer 7 (height 8), surface 0.18 under the floor, sand bed and beach.
  EXPECT_EQ(gen.hmap[gen.idx(16, 16)], 8.0f);
  EXPECT_EQ(lv.get_b(16, 7, 16), Blocks::SAND);
  EXPECT_EQ(lv.get_b(16, 8, 16), Blocks::AIR);
  EXPECT_FLOAT_EQ(lv.fluid_y[lv.ci(16, 16)], 8.82f);
  EXPECT_TRUE(lv.has_flag(16, 16, LevelData::CF_WATER));
  EXPECT_FALSE(lv.has_flag(16, 16, LevelData::CF_LAVA));
  EXPECT_EQ(lv.get_b(14, 8, 16), Blocks::SAND);  // walkable, water within one column
  EXPECT_EQ(lv.get_b(14, 8, 14), Blocks::SAND);  // diagonal counts
  EXPECT_NE(lv.get_b(13, 8, 16), Blocks::SAND);
  EXPECT_EQ(lv.fluid_y[lv.ci(22, 22)], LevelData::NO_FLOOR);
  EXPECT_TRUE(gen._near_fluid(14, 14, 1));
  EXPECT_FALSE(gen._near_fluid(13, 13, 1));
}

TEST(LevelTerrain, LavaPools) {
  LevelGen gen = laid_out("cinderdeep", 2);
  EXPECT_FLOAT_EQ(gen.lv.fluid_y[gen.lv.ci(16, 16)], 8.7f);
  EXPECT_TRUE(gen.lv.has_flag(16, 16, LevelData::CF_LAVA));
  EXPECT_EQ(gen.lv.get_b(16, 7, 16), Blocks::UMBERSHALE);  // the theme's deep block
  EXPECT_FALSE(gen._near_fluid(16, 16, 1));                 // lava is not water
}

TEST(LevelTerrain, FirstRingAroundTheRoom) {
  // Outside caves: behind the room at least a block above the floor, toward the camera one below.
  LevelGen open = laid_out("brinemere");
  EXPECT_GE(open.hmap[open.idx(9, 20)], 10.0f);
  EXPECT_GE(open.hmap[open.idx(20, 9)], 10.0f);
  EXPECT_EQ(open.hmap[open.idx(30, 20)], 8.0f);
  EXPECT_EQ(open.hmap[open.idx(20, 30)], 8.0f);
  // In a cave the first ring toward the camera stands one above.
  LevelGen cave = laid_out("cinderdeep");
  EXPECT_EQ(cave.hmap[cave.idx(30, 20)], 10.0f);
  EXPECT_GE(cave.hmap[cave.idx(9, 20)], 10.0f);
  // Void fronts fall to nothing: no voxels at all where the height reaches 0.
  LevelGen night = laid_out("nightspire");
  EXPECT_EQ(night.hmap[night.idx(36, 36)], 0.0f);
  EXPECT_EQ(night.lv.column_top(36, 36), 0.0f);
  for (int i = 0; i < 40 * 40; ++i) ASSERT_LE(night.hmap[i], 28.0f);
}

TEST(LevelTerrain, RockBandsAndCliffLists) {
  // Sunvault's cliffs are bands; a one-entry cliff list is that block everywhere but the top.
  LevelGen sun = laid_out("sunvault");
  const auto& bands = sun.th.bands;
  int cliff_voxels = 0;
  for (int y = 0; y + 1 < static_cast<int>(sun.hmap[sun.idx(5, 20)]); ++y) {
    int b = sun.lv.get_b(5, y, 20);
    EXPECT_NE(std::find(bands.begin(), bands.end(), b), bands.end()) << y;
    ++cliff_voxels;
  }
  EXPECT_GT(cliff_voxels, 5);

  LevelGen gen;
  gen._seed(3, 101);
  gen.th = world::get_theme("brinemere");
  gen.th.cliff = {Blocks::OBSIDIAN};
  gen.th.cliff_sub = false;
  gen._alloc(20, 20);
  for (int x = 8; x < 12; ++x) {
    gen.walk[gen.idx(x, 10)] = 1;
    gen.hmap[gen.idx(x, 10)] = 8.0f;
    gen.region[gen.idx(x, 10)] = 0;
  }
  gen._compute_terrain_heights();
  gen._fill_voxels();
  const int top = static_cast<int>(gen.hmap[gen.idx(10, 4)]) - 1;
  ASSERT_GT(top, 3);
  EXPECT_EQ(gen.lv.get_b(10, top, 4), Blocks::GRASS);  // cliff_top
  for (int y = 0; y < top; ++y) EXPECT_EQ(gen.lv.get_b(10, y, 4), Blocks::OBSIDIAN) << y;
}

TEST(LevelTerrain, OccludesLooksAwayFromTheCamera) {
  LevelGen gen = laid_out("brinemere");
  // Just in front of the room (toward the camera) a tall object hides the floor behind it.
  EXPECT_TRUE(gen._occludes(30, 30, 9 + 8, 1));
  EXPECT_FALSE(gen._occludes(30, 30, 9 + 2, 1));
  // Behind the room nothing lies further away that it could hide.
  EXPECT_FALSE(gen._occludes(5, 5, 30, 1));
}
