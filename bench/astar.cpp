// Path finding across a level-sized grid: 162 by 162 columns, 8-connected, with scattered walls.
#include <benchmark/benchmark.h>

#include "engine/astar.h"
#include "engine/rng.h"

namespace {
// The generator's seed is fixed, so every run gets the same walls.
engine::AStar make_grid(int n) {
  engine::AStar a;
  engine::Rng r(4);
  std::vector<bool> open(static_cast<size_t>(n * n));
  for (auto&& o : open) o = r.F() > 0.15;
  // The benchmark searches from id 0 to id n * n - 1, so neither corner may be a wall.
  open[0] = open[n * n - 1] = true;
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x)
      if (open[x + z * n]) a.add_point(x + z * n, {x + 0.5, z + 0.5});
  // Linking waits for a second pass because each cell links to higher ids, which the first pass
  // would not have added yet.
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      int id = x + z * n;
      if (!open[id]) continue;
      if (x + 1 < n && open[id + 1]) a.connect(id, id + 1);
      if (z + 1 < n && open[id + n]) a.connect(id, id + n);
      // A diagonal needs both side cells open, so no path cuts a wall's corner.
      if (x + 1 < n && z + 1 < n && open[id + n + 1] && open[id + 1] && open[id + n]) a.connect(id, id + n + 1);
    }
  return a;
}
}  // namespace

static void BM_AStarCorners162(benchmark::State& state) {
  engine::AStar a = make_grid(162);
  for (auto _ : state) benchmark::DoNotOptimize(a.id_path(0, 162 * 162 - 1));
}
BENCHMARK(BM_AStarCorners162)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
