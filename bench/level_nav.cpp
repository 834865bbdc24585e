// Level queries at play-time rates: one body's move per call, and paths across a 162 by 162 level
// (a typical far goal, and the worst case of a goal that cannot be reached).
#include <benchmark/benchmark.h>

#include "engine/rng.h"
#include "world/level_data.h"

namespace {

// Open ground in half-block terraces with scattered walls, and a walled-off pocket in one corner.
world::LevelData make_level(int n) {
  world::LevelData lv;
  lv.setup(n, 34, n);
  engine::Rng r(11);
  std::vector<uint8_t> walk(static_cast<size_t>(n * n), 0);
  std::vector<float> hts(static_cast<size_t>(n * n), 0.0f);
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      const int i = x + z * n;
      const bool pocket_wall = (x == n - 12 && z >= n - 12) || (z == n - 12 && x >= n - 12);
      walk[i] = !pocket_wall && r.F() > 0.12;
      hts[i] = 8.0f + 0.5f * static_cast<float>(((x / 20) + (z / 20)) % 3);
      for (int y = 0; y < static_cast<int>(hts[i]); ++y) lv.set_b(x, y, z, 3);
    }
  walk[0] = walk[n * n - 13 - 13 * n] = walk[n * n - 1] = 1;
  lv.rebuild_walk(walk, hts);
  lv.build_nav();
  return lv;
}

}  // namespace

static void BM_MoveOneBody(benchmark::State& state) {
  world::LevelData lv = make_level(162);
  glm::vec3 p{80.5f, 8.0f, 80.5f};
  engine::Rng r(3);
  std::vector<glm::vec3> moves(256);
  for (auto& m : moves) m = {static_cast<float>(r.R(-0.2, 0.2)), 0.0f, static_cast<float>(r.R(-0.2, 0.2))};
  size_t k = 0;
  for (auto _ : state) {
    p = lv.move(p, moves[k++ & 255], 0.35f);
    benchmark::DoNotOptimize(p);
  }
}
BENCHMARK(BM_MoveOneBody)->Unit(benchmark::kNanosecond);

static void BM_FindPathAcross162(benchmark::State& state) {
  world::LevelData lv = make_level(162);
  engine::Rng r(5);
  for (auto _ : state) {
    glm::vec3 a{static_cast<float>(r.R(1, 40)), 0, static_cast<float>(r.R(1, 40))};
    glm::vec3 b{static_cast<float>(r.R(100, 140)), 0, static_cast<float>(r.R(100, 140))};
    benchmark::DoNotOptimize(lv.find_path(a, b));
  }
}
BENCHMARK(BM_FindPathAcross162)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The goal sits inside the walled pocket: the search exhausts the level, and the goal fallback
// (goal column closed) tries its rings before giving up.
static void BM_FindPathUnreachable162(benchmark::State& state) {
  world::LevelData lv = make_level(162);
  lv.set_blocked(162 - 6, 162 - 6, true);
  for (auto _ : state) benchmark::DoNotOptimize(lv.find_path({0.5f, 8, 0.5f}, {162 - 5.5f, 8, 162 - 5.5f}));
}
BENCHMARK(BM_FindPathUnreachable162)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
