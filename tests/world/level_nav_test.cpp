// Level navigation: the column graph under closing and reopening, path fallbacks, line tests,
// flood fills, safe closing and random standing points.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/rng.h"
#include "world/level_data.h"
#include "world/level_fixture.h"

using test_support::make_level;
using world::LevelData;

namespace {

// A random grid: walls, holes and floors at 0 .. 1.5 in half steps, biased toward gentle slopes.
LevelData random_level(uint64_t seed, int w, int d) {
  engine::Rng rng(seed);
  std::vector<std::string> rows(d, std::string(w, '0'));
  for (int z = 0; z < d; ++z)
    for (int x = 0; x < w; ++x) {
      double f = rng.F();
      if (f < 0.12)
        rows[z][x] = '#';
      else if (f < 0.17)
        rows[z][x] = '.';
      else
        rows[z][x] = static_cast<char>('0' + ((x / 3 + z / 4 + static_cast<int>(rng.I() % 2)) % 4));
    }
  return make_level(rows);
}

std::vector<std::vector<int>> edges_of(const LevelData& lv) {
  std::vector<std::vector<int>> out(static_cast<size_t>(lv.w * lv.d));
  for (int i = 0; i < lv.w * lv.d; ++i) {
    if (!lv.astar.has_point(i)) continue;
    out[i] = lv.astar.neighbours(i);
    std::sort(out[i].begin(), out[i].end());
  }
  return out;
}

// Every step of a path joins enabled neighbours that the current level allows.
void expect_sound_path(const LevelData& lv, const std::vector<glm::vec2>& path) {
  for (size_t k = 0; k < path.size(); ++k) {
    int x = LevelData::col(path[k].x), z = LevelData::col(path[k].y);
    ASSERT_TRUE(lv.walkable(x, z)) << "path node on a closed column " << x << "," << z;
    ASSERT_FALSE(lv.astar.is_disabled(lv.ci(x, z)));
    if (k == 0) continue;
    int px = LevelData::col(path[k - 1].x), pz = LevelData::col(path[k - 1].y);
    int dx = x - px, dz = z - pz;
    ASSERT_TRUE(std::abs(dx) <= 1 && std::abs(dz) <= 1 && (dx || dz));
    ASSERT_TRUE(lv.within_step(lv.floor_at(x, z), lv.floor_at(px, pz)));
    if (dx && dz) {  // never across the corner of a closed column or a ledge
      ASSERT_TRUE(lv.walkable(px + dx, pz) && lv.walkable(px, pz + dz));
    }
    ASSERT_TRUE(lv.nav_link_ok(px, pz, dx, dz));
  }
}

}  // namespace

TEST(LevelNav, BuildJoinsStepsAndNeverCutsCorners) {
  LevelData lv = make_level({
      "0002",
      "0#01",
      "0000",
  });
  auto id = [&](int x, int z) { return lv.ci(x, z); };
  EXPECT_EQ(lv.astar.point_count(), 11);
  EXPECT_FALSE(lv.astar.has_point(id(1, 1)));
  EXPECT_TRUE(lv.astar.are_connected(id(0, 0), id(1, 0)));
  EXPECT_FALSE(lv.astar.are_connected(id(0, 0), id(1, 1)));  // no node there
  EXPECT_FALSE(lv.astar.are_connected(id(0, 1), id(1, 0)));  // diagonal past the wall's corner
  EXPECT_FALSE(lv.astar.are_connected(id(2, 0), id(3, 0)));  // 1.0 apart
  EXPECT_TRUE(lv.astar.are_connected(id(3, 0), id(3, 1)));   // 0.5 apart
  EXPECT_TRUE(lv.astar.are_connected(id(2, 1), id(3, 2)));   // diagonal, sides within STEP
  EXPECT_FALSE(lv.astar.are_connected(id(2, 1), id(3, 0)));  // side (2,0) is 1.0 below (3,0)
}

TEST(LevelNav, RandomClosingAndReopeningKeepsTheGraphExact) {
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    LevelData lv = random_level(seed, 16, 14);
    const auto fresh = edges_of(lv);
    std::vector<glm::ivec2> open_cells;
    for (int z = 0; z < lv.d; ++z)
      for (int x = 0; x < lv.w; ++x)
        if (lv.walkable(x, z)) open_cells.push_back({x, z});
    engine::Rng rng(seed * 31);
    std::vector<glm::ivec2> closed;
    for (int op = 0; op < 300; ++op) {
      if (closed.empty() || rng.F() < 0.6) {
        glm::ivec2 c = open_cells[rng.pick(static_cast<uint32_t>(open_cells.size()))];
        lv.set_blocked(c.x, c.y, true);
        closed.push_back(c);
      } else {
        size_t k = rng.pick(static_cast<uint32_t>(closed.size()));
        lv.set_blocked(closed[k].x, closed[k].y, false);
        // A column closed twice stays closed until its last entry reopens it.
        glm::ivec2 c = closed[k];
        closed.erase(closed.begin() + static_cast<long>(k));
        if (std::find(closed.begin(), closed.end(), c) != closed.end()) lv.set_blocked(c.x, c.y, true);
      }
      // Between enabled nodes, an edge exists exactly where a fresh build would put one.
      for (const glm::ivec2& c : open_cells) {
        if (!lv.walkable(c.x, c.y)) continue;
        for (const auto& o : LevelData::RING) {
          int nx = c.x + o[0], nz = c.y + o[1];
          if (!lv.walkable(nx, nz) || !lv.astar.has_point(lv.ci(nx, nz))) continue;
          ASSERT_EQ(lv.astar.are_connected(lv.ci(c.x, c.y), lv.ci(nx, nz)), lv.nav_link_ok(c.x, c.y, o[0], o[1]))
              << "op " << op << " at " << c.x << "," << c.y << " toward " << o[0] << "," << o[1];
        }
      }
      if (op % 10 == 0) {
        glm::ivec2 a = open_cells[rng.pick(static_cast<uint32_t>(open_cells.size()))];
        glm::ivec2 b = open_cells[rng.pick(static_cast<uint32_t>(open_cells.size()))];
        auto path = lv.find_path({a.x + 0.5f, 0, a.y + 0.5f}, {b.x + 0.5f, 0, b.y + 0.5f});
        expect_sound_path(lv, path);
      }
    }
    for (const glm::ivec2& c : open_cells) lv.set_blocked(c.x, c.y, false);
    EXPECT_EQ(edges_of(lv), fresh);
    for (const glm::ivec2& c : open_cells) EXPECT_FALSE(lv.astar.is_disabled(lv.ci(c.x, c.y)));
  }
}

TEST(LevelNav, ClosingCutsTheDiagonalsAroundAColumnAndReopeningRestoresThem) {
  LevelData lv = make_level({"000", "000", "000"});
  auto id = [&](int x, int z) { return lv.ci(x, z); };
  ASSERT_TRUE(lv.astar.are_connected(id(0, 1), id(1, 2)));
  lv.set_blocked(0, 2, true);  // the corner column between (0,1) and (1,2)
  EXPECT_FALSE(lv.walkable(0, 2));
  EXPECT_FLOAT_EQ(lv.floor_at(0, 2), 0.0f);  // keeps its height
  EXPECT_TRUE(lv.astar.is_disabled(id(0, 2)));
  EXPECT_FALSE(lv.astar.are_connected(id(0, 1), id(1, 2)));
  auto path = lv.find_path({0.5f, 0, 1.5f}, {1.5f, 0, 2.5f});
  EXPECT_EQ(path.size(), 3u);  // around the corner, not across it
  lv.set_blocked(0, 2, false);
  EXPECT_TRUE(lv.astar.are_connected(id(0, 1), id(1, 2)));
  EXPECT_EQ(lv.find_path({0.5f, 0, 1.5f}, {1.5f, 0, 2.5f}).size(), 2u);
  // Outside the grid nothing happens.
  lv.set_blocked(-1, 0, true);
  lv.set_blocked(3, 3, false);
  // A column without floor never reopens.
  lv.block_cell(1, 1);
  lv.set_blocked(1, 1, false);
  EXPECT_FALSE(lv.walkable(1, 1));
  EXPECT_TRUE(lv.astar.is_disabled(id(1, 1)));
}

TEST(LevelNav, FindPathFallbacks) {
  LevelData lv = make_level({
      "00000000",
      "00000000",
      "00012222",
      "00012222",
      "00012222",
  });
  // A goal on a closed chest column ends next to it, at the goal's floor level.
  lv.set_blocked(6, 3, true);
  auto path = lv.find_path({0.5f, 0, 0.5f}, {6.5f, 1.0f, 3.5f});
  ASSERT_FALSE(path.empty());
  expect_sound_path(lv, path);
  glm::vec2 end = path.back();
  int ex = LevelData::col(end.x), ez = LevelData::col(end.y);
  EXPECT_LE(std::max(std::abs(ex - 6), std::abs(ez - 3)), 3);
  EXPECT_FLOAT_EQ(lv.floor_at(ex, ez), 1.0f);
  // Ring 1 around (5, 2) starts with floor-0 columns (row 1); the goal stands at 1.0, so they
  // are skipped and the path ends on (4, 2).
  lv.set_blocked(5, 2, true);
  auto p2 = lv.find_path({0.5f, 0, 0.5f}, {5.5f, 1.0f, 2.5f});
  ASSERT_FALSE(p2.empty());
  EXPECT_EQ(p2.back(), glm::vec2(4.5f, 2.5f));

  // Starting inside a closed column: from the nearest enabled node.
  auto p3 = lv.find_path({6.5f, 1.0f, 3.1f}, {7.5f, 1.0f, 4.5f});
  ASSERT_FALSE(p3.empty());
  EXPECT_EQ(p3.front(), glm::vec2(6.5f, 2.5f));
  expect_sound_path(lv, p3);
}

TEST(LevelNav, FindPathWithNothingToFind) {
  LevelData islands = make_level({"00###00", "00###00"});
  EXPECT_TRUE(islands.find_path({0.5f, 0, 0.5f}, {5.5f, 0, 0.5f}).empty());
  // Unreachable goal on a closed column: nothing reachable within the three rings, and the
  // nearest node to the goal is on the other island too.
  islands.set_blocked(5, 0, true);
  EXPECT_TRUE(islands.find_path({0.5f, 0, 0.5f}, {5.5f, 0, 0.5f}).empty());
  // The rings do reach across a thin wall: a free column within 3 rings is a fine goal.
  LevelData thin = make_level({"00#00", "00#00"});
  thin.set_blocked(4, 0, true);
  auto across = thin.find_path({0.5f, 0, 0.5f}, {4.5f, 0, 0.5f});
  ASSERT_FALSE(across.empty());
  EXPECT_EQ(LevelData::col(across.back().x), 1);
  // Goal outside the grid: the nearest node to it.
  auto out = islands.find_path({6.5f, 0, 1.5f}, {30.5f, 0, 1.5f});
  EXPECT_EQ(out, (std::vector<glm::vec2>{{6.5f, 1.5f}}));

  LevelData empty = make_level({"...", "#.#"});
  EXPECT_EQ(empty.astar.point_count(), 0);
  EXPECT_TRUE(empty.find_path({0.5f, 0, 0.5f}, {1.5f, 0, 0.5f}).empty());

  LevelData all_closed = make_level({"00"});
  all_closed.set_blocked(0, 0, true);
  all_closed.set_blocked(1, 0, true);
  EXPECT_TRUE(all_closed.find_path({0.5f, 0, 0.5f}, {1.5f, 0, 0.5f}).empty());

  LevelData one = make_level({"0"});
  EXPECT_EQ(one.find_path({0.2f, 0, 0.2f}, {0.8f, 0, 0.9f}), (std::vector<glm::vec2>{{0.5f, 0.5f}}));
}

TEST(LevelNav, WalkLine) {
  LevelData lv = make_level({
      "0123210",
      "0020000",
      ".000000",
  });
  EXPECT_FALSE(lv.walk_line({0.5f, 0, 2.5f}, {1.5f, 0, 2.5f}));  // start without floor
  EXPECT_TRUE(lv.walk_line({1.2f, 0, 2.2f}, {1.8f, 0, 2.9f}));   // same column
  EXPECT_TRUE(lv.walk_line({0.5f, 0, 0.5f}, {6.5f, 0, 0.5f}));   // half-block steps up and down
  EXPECT_FALSE(lv.walk_line({1.5f, 0, 1.5f}, {2.5f, 0, 1.5f}));  // a 1.0 ledge
  EXPECT_FALSE(lv.walk_line({1.5f, 0, 2.5f}, {-0.5f, 0, 2.5f})); // into the hole and off the grid
  EXPECT_FALSE(lv.walk_line({1.5f, 0, 2.5f}, {1e20f, 0, 2.5f}));
}

TEST(LevelNav, ShotLine) {
  LevelData lv = make_level({
      "00#00",
      "00000",
      "00000",
  });
  lv.set_blocked(1, 1, true);  // closed column whose top is its floor level, 0
  const float top = lv.top_h[lv.ci(2, 0)];
  EXPECT_FLOAT_EQ(top, 4.0f);
  EXPECT_FALSE(lv.shot_line({0.5f, 1, 0.5f}, {4.5f, 1, 0.5f}));  // through the wall
  // The wall stops a shot only where its top is more than 0.05 above the shot.
  EXPECT_TRUE(lv.shot_line({0.5f, top - 0.04f, 0.5f}, {4.5f, top - 0.04f, 0.5f}));
  EXPECT_FALSE(lv.shot_line({0.5f, top - 0.1f, 0.5f}, {4.5f, top - 0.1f, 0.5f}));
  EXPECT_TRUE(lv.shot_line({0.5f, -5, 2.5f}, {4.5f, -5, 2.5f}));  // walkable ground never stops
  EXPECT_TRUE(lv.blocks_shot({1.5f, -0.1f, 1.5f}));  // just under the closed column's top
  EXPECT_FALSE(lv.blocks_shot({1.5f, 0.0f, 1.5f}));
  EXPECT_TRUE(lv.blocks_shot({-0.5f, 50.0f, 0.5f}));  // outside the grid
  EXPECT_TRUE(lv.shot_line({2.1f, 1, 0.5f}, {2.4f, 1, 0.5f}));  // shorter than 0.5: ends untested
  EXPECT_FALSE(lv.shot_line({0.5f, 1, 0.5f}, {1e20f, 1, 0.5f}));
}

TEST(LevelNav, ReachFromUsesSideStepsWithinStep) {
  LevelData lv = make_level({
      "0014",
      "0#00",
      "0.00",
  });
  auto m = lv.reach_from({0, 0});
  std::vector<uint8_t> want = {1, 1, 1, 0,  //
                               1, 0, 1, 1,  //
                               1, 0, 1, 1};
  EXPECT_EQ(m, want);
  auto none = lv.reach_from({1, 1});
  EXPECT_TRUE(std::all_of(none.begin(), none.end(), [](uint8_t v) { return v == 0; }));
  EXPECT_EQ(lv.reach_from({-4, 0}).size(), 12u);
  // A diagonal alone does not connect.
  LevelData diag = make_level({"0#", "#0"});
  EXPECT_EQ(diag.reach_from({0, 0}), (std::vector<uint8_t>{1, 0, 0, 0}));
}

TEST(LevelNav, SafeToBlockCases) {
  LevelData corridor = make_level({"#####", "00000", "#####"});
  EXPECT_FALSE(corridor.safe_to_block(2, 1));
  EXPECT_TRUE(corridor.safe_to_block(0, 1));  // a dead end: one arc

  LevelData room = make_level({"00000", "00000", "00000", "00000"});
  EXPECT_TRUE(room.safe_to_block(0, 0));  // corner
  EXPECT_TRUE(room.safe_to_block(2, 1));  // all eight open
  EXPECT_TRUE(room.safe_to_block(-1, -1));  // no floor, no neighbours

  LevelData ring = make_level({
      "#####",
      "#1220",
      "#1100",
      "#1100",
  });
  EXPECT_TRUE(ring.safe_to_block(2, 2));
  // Centre (2,2) at 0.5. Its open neighbours are all within STEP of it, yet north (1.0) and
  // north-east (0.0) are 1.0 apart, and the wall at south-west closes the ring on the other
  // side: two arcs, so closing the centre is not safe.
  LevelData broken = make_level({
      "00000",
      "01200",
      "01100",
      "0#000",
  });
  EXPECT_FALSE(broken.safe_to_block(2, 2));
  LevelData whole = make_level({
      "00000",
      "01200",
      "01100",
      "00000",
  });
  EXPECT_TRUE(whole.safe_to_block(2, 2));  // one break alone leaves the ring joined
}

// Whenever closing a column is called safe, its open neighbours still reach each other.
TEST(LevelNav, SafeToBlockAgreesWithBruteForce) {
  int safe = 0, unsafe = 0;
  for (uint64_t seed = 100; seed < 130; ++seed) {
    LevelData lv = random_level(seed, 12, 12);
    for (int z = 0; z < lv.d; ++z)
      for (int x = 0; x < lv.w; ++x) {
        if (!lv.walkable(x, z)) continue;
        if (!lv.safe_to_block(x, z)) {
          ++unsafe;
          continue;
        }
        ++safe;
        LevelData cut = lv;
        cut.set_blocked(x, z, true);
        std::vector<glm::ivec2> open;
        for (const auto& o : LevelData::RING) {
          int nx = x + o[0], nz = z + o[1];
          if (lv.walkable(nx, nz) && lv.within_step(lv.floor_at(nx, nz), lv.floor_at(x, z))) open.push_back({nx, nz});
        }
        if (open.size() < 2) continue;
        auto reach = cut.reach_from(open[0]);
        for (const glm::ivec2& c : open)
          ASSERT_TRUE(reach[cut.ci(c.x, c.y)]) << "seed " << seed << " closing " << x << "," << z << " cuts "
                                               << c.x << "," << c.y;
      }
  }
  EXPECT_GT(safe, 100);
  EXPECT_GT(unsafe, 20);
}

TEST(LevelNav, RandomWalkableNearAvoidsNoSpawn) {
  LevelData lv = make_level(std::vector<std::string>(20, std::string(20, '0')));
  for (int z = 0; z < 20; ++z)
    for (int x = 0; x < 10; ++x) lv.set_flag(x, z, LevelData::CF_NOSPAWN);
  engine::Rng rng(5);
  for (int i = 0; i < 500; ++i) {
    glm::vec3 p = lv.random_walkable_near(rng, {10.5f, 0, 10.5f}, 6.0f);
    int x = LevelData::col(p.x), z = LevelData::col(p.z);
    ASSERT_TRUE(lv.walkable(x, z));
    ASSERT_FALSE(lv.has_flag(x, z, LevelData::CF_NOSPAWN));
    ASSERT_EQ(p.x, x + 0.5f);
  }
  // Nothing acceptable: every try draws two floats, then nearest_walkable answers.
  for (int z = 0; z < 20; ++z)
    for (int x = 10; x < 20; ++x) lv.set_flag(x, z, LevelData::CF_NOSPAWN);
  engine::Rng a(9), b(9);
  glm::vec3 c{3.2f, 5.0f, 4.7f};
  EXPECT_EQ(lv.random_walkable_near(a, c, 4.0f, 7), lv.nearest_walkable(c));
  for (int i = 0; i < 14; ++i) b.I();
  EXPECT_EQ(a.I(), b.I());
}
