// The level model: storage, column queries, body collision and standing-place searches.
#include "world/level_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "world/level_fixture.h"

using test_support::make_level;
using world::Blocks;
using world::LevelData;

namespace {
constexpr float NF = LevelData::NO_FLOOR;
}

TEST(LevelData, SetupAndVoxelQueries) {
  LevelData lv;
  lv.setup(5, 4, 3);
  EXPECT_EQ(lv.vox.size(), 60u);
  EXPECT_EQ(lv.floor_h.size(), 15u);
  EXPECT_EQ(lv.room_of[7], -1);
  EXPECT_EQ(lv.fluid_y[3], NF);
  EXPECT_EQ(lv.vi(1, 2, 1), 1 + 5 * (1 + 3 * 2));
  lv.set_b(4, 3, 2, Blocks::GRASS);
  EXPECT_EQ(lv.vox[lv.vi(4, 3, 2)], Blocks::GRASS);
  EXPECT_EQ(lv.get_b(4, 3, 2), Blocks::GRASS);
  // Outside the grid: air, and writes do nothing.
  for (auto [x, y, z] : {std::tuple{-1, 0, 0}, {5, 0, 0}, {0, 4, 0}, {0, 0, 3}, {0, -1, 0}}) {
    lv.set_b(x, y, z, Blocks::STONE);
    EXPECT_EQ(lv.get_b(x, y, z), 0);
  }
  int stones = 0;
  for (uint8_t v : lv.vox) stones += v == Blocks::STONE;
  EXPECT_EQ(stones, 0);

  lv.fill_box(3, 0, 0, 1, 0, 0, Blocks::DIRT);  // reversed range: nothing
  lv.fill_box(-2, 0, -2, 1, 1, 0, Blocks::DIRT);  // clipped
  int dirt = 0;
  for (uint8_t v : lv.vox) dirt += v == Blocks::DIRT;
  EXPECT_EQ(dirt, 2 * 2 * 1);
}

TEST(LevelData, ColumnTopAndRebuildWalk) {
  LevelData lv;
  lv.setup(3, 6, 1);
  lv.set_b(0, 2, 0, Blocks::STONE);
  lv.set_b(1, 3, 0, Blocks::SLAB_GRASS);
  lv.set_b(1, 0, 0, Blocks::STONE);
  EXPECT_FLOAT_EQ(lv.column_top(0, 0), 3.0f);
  EXPECT_FLOAT_EQ(lv.column_top(1, 0), 3.5f);
  EXPECT_FLOAT_EQ(lv.column_top(2, 0), 0.0f);
  EXPECT_FLOAT_EQ(lv.column_top(9, 0), 0.0f);

  const uint8_t other = LevelData::CF_CORRIDOR | LevelData::CF_WATER | LevelData::CF_LAVA | LevelData::CF_NOSPAWN;
  for (int x = 0; x < 3; ++x) lv.set_flag(x, 0, other);
  lv.set_flag(2, 0, LevelData::CF_WALK);
  lv.rebuild_walk({1, 1, 0}, {2.0f, 3.5f, 9.0f});
  EXPECT_FLOAT_EQ(lv.top_h[1], 3.5f);
  EXPECT_FLOAT_EQ(lv.floor_h[0], 2.0f);  // from the height map, not the voxels
  EXPECT_EQ(lv.floor_h[2], NF);
  EXPECT_TRUE(lv.walkable(0, 0));
  EXPECT_FALSE(lv.walkable(2, 0));
  for (int x = 0; x < 3; ++x) EXPECT_EQ(lv.cflags[x] & other, other);

  // A mask that is too short reads as "not walkable" past its end.
  lv.rebuild_walk({1}, {1.0f});
  EXPECT_TRUE(lv.walkable(0, 0));
  EXPECT_FALSE(lv.walkable(1, 0));
}

TEST(LevelData, ColumnQueriesOutsideTheGrid) {
  LevelData lv = make_level({"0000", "0000"});
  EXPECT_EQ(lv.floor_at_pos({-0.2f, 5.0f, 1.5f}), NF);  // column -1
  EXPECT_EQ(lv.floor_at_pos({0.2f, 5.0f, 1.5f}), 0.0f);
  EXPECT_FALSE(lv.walkable(4, 0));
  EXPECT_FALSE(lv.has_flag(-1, 0, 0xff));
  lv.set_flag(-1, 0, LevelData::CF_WATER);
  lv.set_flag(1, 1, LevelData::CF_WATER);
  EXPECT_TRUE(lv.has_flag(1, 1, LevelData::CF_WATER | LevelData::CF_LAVA));
  lv.set_flag(1, 1, LevelData::CF_WATER, false);
  EXPECT_FALSE(lv.has_flag(1, 1, LevelData::CF_WATER));
  lv.block_cell(2, 1);
  lv.block_cell(99, 99);
  EXPECT_FALSE(lv.walkable(2, 1));
  EXPECT_EQ(lv.floor_at(2, 1), NF);
  // Wild positions never index anything.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(lv.floor_at_pos({nan, 0, nan}), NF);
  EXPECT_EQ(lv.floor_at_pos({1e30f, 0, -1e30f}), NF);
  EXPECT_EQ(LevelData::col(-0.2), -1);
  EXPECT_EQ(LevelData::col(2.999), 2);
}

// Rises of 0.5 and 1.0, the inclusive STEP, and a floorless start, as a table. Five columns in a
// row; the body starts at x = 1.5 and tries to move 2 east.
TEST(LevelData, MoveAcrossFloorSteps) {
  struct Case {
    const char* what;
    float floors[5];
    float start_y;
    float r;
    bool crosses;
  } cases[] = {
      {"half-block rise", {0, 0, 0.5f, 0.5f, 0.5f}, 0, 0.3f, true},
      {"full-block rise", {0, 0, 1, 1, 1}, 0, 0.3f, false},
      {"exactly STEP", {0, 0, 0.6f, 0.6f, 0.6f}, 0, 0.3f, true},
      {"just over STEP", {0, 0, 0.61f, 0.61f, 0.61f}, 0, 0.3f, false},
      {"half-block drop", {1, 1, 0.5f, 0.5f, 0.5f}, 0, 0.3f, true},
      {"full-block drop", {1, 1, 0, 0, 0}, 0, 0.3f, false},
      {"into a hole", {0, 0, NF, NF, NF}, 0, 0.3f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LevelData lv;
    lv.setup(5, 4, 1);
    std::vector<uint8_t> walk(5);
    std::vector<float> hts(c.floors, c.floors + 5);
    for (int x = 0; x < 5; ++x) walk[x] = hts[x] != NF;
    lv.rebuild_walk(walk, hts);
    glm::vec3 p = lv.move({1.5f, c.start_y, 0.5f}, {2.0f, 0.0f, 0.0f}, c.r);
    if (c.crosses) {
      EXPECT_NEAR(p.x, 3.5f, 1e-4f);
      EXPECT_FLOAT_EQ(p.y, c.floors[3]);
    } else {
      EXPECT_LE(p.x, 2.0f - c.r + 1e-5f);
      EXPECT_GE(p.x, 1.5f);
      EXPECT_FLOAT_EQ(p.y, c.floors[1]);
    }
  }
}

// A wide body centred over a floorless column measures floors against its own y.
TEST(LevelData, MoveFromAFloorlessColumnUsesItsOwnHeight) {
  for (auto [floor, moves] : {std::pair{'2', true}, {'0', false}}) {
    std::string row(5, floor), hole = row;
    hole[2] = '.';
    LevelData lv = make_level({row, row, hole, row, row});
    glm::vec3 p = lv.move({2.5f, 1.2f, 2.5f}, {0, 0, 1.5f}, 0.6f);
    if (moves) {
      EXPECT_NEAR(p.z, 4.0f, 1e-4f);
      EXPECT_FLOAT_EQ(p.y, 1.0f);
    } else {
      EXPECT_EQ(p, glm::vec3(2.5f, 1.2f, 2.5f));
    }
  }
}

TEST(LevelData, ZeroMoveSnapsToTheFloor) {
  LevelData lv = make_level({"222", "222"});
  glm::vec3 p = lv.move({1.5f, 7.0f, 0.5f}, {0, 0, 0}, 0.3f);
  EXPECT_EQ(p, glm::vec3(1.5f, 1.0f, 0.5f));
  // With no floor under the body its own y stays.
  LevelData hole = make_level({"2.2"});
  EXPECT_EQ(hole.move({1.5f, 7.0f, 0.5f}, {0, 0, 0}, 0.3f), glm::vec3(1.5f, 7.0f, 0.5f));
}

TEST(LevelData, DiagonalIntoAWallSlidesAlongIt) {
  LevelData lv = make_level({
      "#######",
      "0000000",
      "0000000",
  });
  // Moving north-east into the wall row: z is blocked, x keeps going.
  glm::vec3 p = lv.move({1.5f, 0, 1.5f}, {2.0f, 0, -2.0f}, 0.3f);
  EXPECT_NEAR(p.x, 3.5f, 1e-4f);
  EXPECT_FLOAT_EQ(p.z, 1.5f);
  // And along a wall to the east, moving south-east: x is blocked, z keeps going.
  LevelData east = make_level({"000#", "000#", "000#", "000#", "000#"});
  glm::vec3 q = east.move({2.5f, 0, 0.5f}, {1.0f, 0, 3.0f}, 0.3f);
  EXPECT_NEAR(q.x, 2.7f, 1e-3f);  // up against the wall
  EXPECT_NEAR(q.z, 3.5f, 1e-4f);
}

TEST(LevelData, NudgeCarriesABodyIntoAOneColumnGap) {
  LevelData lv = make_level({
      "###0###",
      "###0###",
      "0000000",
      "0000000",
  });
  // Off the gap's centre line (x = 3.5): blocked on z, nudged along x, then enters.
  glm::vec3 p = {3.85f, 0, 2.5f};
  for (int i = 0; i < 20; ++i) p = lv.move(p, {0, 0, -0.1f}, 0.3f);
  EXPECT_LT(p.z, 1.0f);
  EXPECT_GE(p.x, 3.3f);
  EXPECT_LE(p.x, 3.7f);
  // The nudge moves at most |sz| per sub-step.
  glm::vec3 q = lv.move({3.9f, 0, 2.32f}, {0, 0, -0.05f}, 0.3f);
  EXPECT_FLOAT_EQ(q.z, 2.32f);
  EXPECT_NEAR(q.x, 3.85f, 1e-5f);
}

TEST(LevelData, WideBodySkipsASingleClosedColumnBetweenItsCorners) {
  LevelData lv = make_level({
      "00000",
      "00#00",
      "00000",
  });
  // r = 0.6 centred on the wall column: the four corners stand on open columns.
  EXPECT_TRUE(lv.circle_ok(2.5f, 1.5f, 0.6f, 0.0f));
  EXPECT_FALSE(lv.circle_ok(2.5f, 1.5f, 0.4f, 0.0f));
}

TEST(LevelData, HugeAndBrokenMovesEndQuickly) {
  LevelData lv = make_level({std::string(200, '0')});
  glm::vec3 p = lv.move({0.5f, 0, 0.5f}, {1e9f, 0, 0}, 0.3f);
  EXPECT_NEAR(p.x, 0.5f + LevelData::MAX_MOVE_STEPS * 0.3f, 1e-3f);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(lv.move({3.5f, 4, 0.5f}, {nan, 0, 1}, 0.3f), glm::vec3(3.5f, 0, 0.5f));
  EXPECT_EQ(lv.move({3.5f, 4, 0.5f}, {1, 0, -inf}, 0.3f), glm::vec3(3.5f, 0, 0.5f));
  glm::vec3 wild = lv.move({nan, 0, nan}, {1, 0, 1}, 0.3f);  // must simply not crash
  (void)wild;
}

TEST(LevelData, NearestWalkable) {
  LevelData lv = make_level({
      "..........",
      "...2...4..",
      "..........",
      "..........",
      "..........",
      ".....2....",
  });
  // On a walkable column: same x and z, y on the floor.
  EXPECT_EQ(lv.nearest_walkable({3.2f, 9, 1.7f}), glm::vec3(3.2f, 1.0f, 1.7f));
  // From (5, 3) ring 1 is empty; ring 2 starts with its north row (z = 1) from west to east, so
  // (3, 1) wins over (7, 1) and over (5, 5), which is nearer in a straight line.
  EXPECT_EQ(lv.nearest_walkable({5.5f, 0, 3.5f}), glm::vec3(3.5f, 1.0f, 1.5f));
  // Nothing within the rings: the input comes back with its own y.
  EXPECT_EQ(lv.nearest_walkable({40.5f, 3, 40.5f}), glm::vec3(40.5f, 3, 40.5f));
  EXPECT_EQ(lv.nearest_walkable({9.5f, 3, 0.5f}, 1), glm::vec3(9.5f, 3, 0.5f));
  EXPECT_EQ(lv.nearest_walkable({9.5f, 3, 0.5f}, 2), glm::vec3(7.5f, 2.0f, 1.5f));
}

TEST(LevelData, FreeSpot) {
  LevelData lv = make_level({
      "#########",
      "#0000000#",
      "#0000000#",
      "#0000000#",
      "#########",
  });
  // Already fits: returned as is, own y.
  EXPECT_EQ(lv.free_spot({4.5f, 3.0f, 2.5f}, 0.4f), glm::vec3(4.5f, 3.0f, 2.5f));
  // Against the wall: moved to the first column centre where it fits.
  glm::vec3 p = lv.free_spot({1.1f, 0.0f, 1.1f}, 0.4f);
  EXPECT_EQ(p, glm::vec3(1.5f, 0.0f, 1.5f));
  // Too wide to fit anywhere: falls back to nearest_walkable.
  glm::vec3 q = lv.free_spot({0.5f, 2.0f, 0.5f}, 3.0f);
  EXPECT_EQ(q, glm::vec3(1.5f, 0.0f, 1.5f));
}
