/*
 * Checks path search on graphs whose right answers are known another way. Random grids are turned
 * into graph points and edges, and each route found is compared with a separate breadth-first
 * search, which is exact here because neighbouring points lie one unit apart. Small hand-built
 * graphs then cover disabled points, ties, repeated edges and removed points. The grids come from
 * a fixed seed, so a failing trial can be run again unchanged.
 */
#include "engine/astar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>

#include "engine/rng.h"

using engine::AStar;

namespace {
// A random 8-connected grid with blocked cells; diagonal moves need both side cells open.
struct Grid {
  int w, h;
  std::vector<bool> open;
  int id(int x, int z) const { return x + z * w; }
};

// Draws one random number per cell in id order, so the same generator state gives the same grid.
Grid random_grid(engine::Rng& r, int w, int h, double blocked) {
  Grid g{w, h, std::vector<bool>(static_cast<size_t>(w * h))};
  for (int i = 0; i < w * h; ++i) g.open[i] = r.F() >= blocked;
  return g;
}

// All points go in before any edge, so both ends exist when they are joined. Each open cell links
// only to its right and lower neighbours, which covers every side-by-side pair once because an
// edge works both ways.
void build(const Grid& g, AStar& a) {
  for (int z = 0; z < g.h; ++z)
    for (int x = 0; x < g.w; ++x)
      if (g.open[g.id(x, z)]) a.add_point(g.id(x, z), {x + 0.5, z + 0.5});
  for (int z = 0; z < g.h; ++z)
    for (int x = 0; x < g.w; ++x) {
      if (!g.open[g.id(x, z)]) continue;
      if (x + 1 < g.w && g.open[g.id(x + 1, z)]) a.connect(g.id(x, z), g.id(x + 1, z));
      if (z + 1 < g.h && g.open[g.id(x, z + 1)]) a.connect(g.id(x, z), g.id(x, z + 1));
    }
}

// Breadth-first reachability and hop count on the 4-connected grid.
int bfs_hops(const Grid& g, int from, int to) {
  // The distance doubles as the visited mark: -1 means not reached yet.
  std::vector<int> d(g.open.size(), -1);
  std::deque<int> q{from};
  d[from] = 0;
  while (!q.empty()) {
    int c = q.front();
    q.pop_front();
    // Cells leave the queue in order of distance, so the first time the target comes out its count
    // is the smallest.
    if (c == to) return d[c];
    // Undoes id(): with w = 24, cell 50 is x = 2, z = 2.
    int x = c % g.w, z = c / g.w;
    const int dx[] = {1, -1, 0, 0}, dz[] = {0, 0, 1, -1};
    for (int k = 0; k < 4; ++k) {
      int nx = x + dx[k], nz = z + dz[k];
      if (nx < 0 || nz < 0 || nx >= g.w || nz >= g.h) continue;
      int n = g.id(nx, nz);
      if (!g.open[n] || d[n] >= 0) continue;
      d[n] = d[c] + 1;
      q.push_back(n);
    }
  }
  return -1;
}
}  // namespace

TEST(AStar, AgreesWithBreadthFirstSearchOnRandomGrids) {
  engine::Rng r(77);
  for (int trial = 0; trial < 60; ++trial) {
    Grid g = random_grid(r, 24, 18, 0.3);
    AStar a;
    build(g, a);
    for (int q = 0; q < 20; ++q) {
      int from = r.N(0, g.w * g.h - 1), to = r.N(0, g.w * g.h - 1);
      // Blocked cells were never added as points, so the search must give an empty path even when
      // both ends are the same cell.
      if (!g.open[from] || !g.open[to]) {
        EXPECT_TRUE(a.id_path(from, to).empty());
        continue;
      }
      int hops = bfs_hops(g, from, to);
      auto path = a.id_path(from, to);
      if (hops < 0) {
        EXPECT_TRUE(path.empty());
        continue;
      }
      ASSERT_FALSE(path.empty());
      EXPECT_EQ(path.front(), from);
      EXPECT_EQ(path.back(), to);
      // Unit edges: the shortest path's length in hops equals the BFS distance.
      EXPECT_EQ(static_cast<int>(path.size()) - 1, hops);
      // The right length alone would not catch a path that jumps between unjoined points.
      for (size_t i = 1; i < path.size(); ++i) EXPECT_TRUE(a.are_connected(path[i - 1], path[i]));
    }
  }
}

TEST(AStar, DisabledNodesAreAvoidedAndNotChosenAsClosest) {
  AStar a;
  // A straight chain 0 to 4, with point 5 as a detour from 1 to 3 around point 2.
  for (int i = 0; i < 5; ++i) a.add_point(i, {double(i), 0});
  a.add_point(5, {2, 1});
  for (int i = 0; i < 4; ++i) a.connect(i, i + 1);
  a.connect(1, 5);
  a.connect(5, 3);
  a.set_disabled(2, true);
  auto p = a.id_path(0, 4);
  EXPECT_EQ(p, (std::vector<int>{0, 1, 5, 3, 4}));
  EXPECT_EQ(a.closest_point({2.0, 0.0}), 1);  // 1 and 3 tie at distance 1: lowest id
  // With 2 and 5 both off, nothing links 1 to 3; a disabled goal cannot be reached either.
  a.set_disabled(5, true);
  EXPECT_TRUE(a.id_path(0, 4).empty());
  EXPECT_TRUE(a.id_path(0, 2).empty());
  a.set_disabled(2, false);
  EXPECT_EQ(a.path(0, 4).size(), 5u);
}

TEST(AStar, EdgesAddRemoveAndMissingNodes) {
  AStar a;
  a.add_point(3, {0, 0});
  a.add_point(9, {1, 0});
  a.connect(3, 9);
  // Joining twice or joining a point to itself must not add neighbours.
  a.connect(3, 9);
  a.connect(3, 3);
  EXPECT_EQ(a.neighbours(3).size(), 1u);
  EXPECT_TRUE(a.are_connected(9, 3));
  a.disconnect(9, 3);
  EXPECT_FALSE(a.are_connected(3, 9));
  EXPECT_TRUE(a.id_path(3, 9).empty());
  EXPECT_TRUE(a.id_path(3, 100).empty());
  EXPECT_EQ(a.id_path(3, 3), (std::vector<int>{3}));
  a.connect(3, 9);
  // Removing a point also takes its edges out of the neighbours' lists.
  a.remove_point(9);
  EXPECT_TRUE(a.neighbours(3).empty());
  EXPECT_FALSE(a.has_point(9));
  EXPECT_EQ(a.point_count(), 1);
  AStar empty;
  EXPECT_EQ(empty.closest_point({0, 0}), -1);
}
