// Level generation: a whole decorated mission on the largest grid (162 by 162), median over
// seeds; a sweep of 200 seeds of the slowest mission with its meshing, for the worst seed; the
// phases that dominate it (the voxel fill, the connectivity test that every structure candidate
// runs); and the camp and the arena. Where a benchmark takes `workers`, it runs with one worker
// and then with the hardware's pool (pool_args.h).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "core/data/missions.h"
#include "engine/worker_pool.h"
#include "pool_args.h"
#include "world/level_gen.h"
#include "world/view/voxel_mesher.h"

namespace {
const core::data::Mission& largest() { return core::data::MISSIONS[0]; }  // 7 rooms: 162 by 162
using bench_support::pool_size;
}  // namespace

static void BM_GenerateMission162(benchmark::State& state) {
  engine::WorkerPool workers(pool_size(state.range(0)));
  int seed = 1;
  for (auto _ : state) {
    world::LevelGen gen;
    gen.workers = &workers;
    benchmark::DoNotOptimize(gen.generate(largest(), seed));
    seed += 7777;
  }
  state.counters["workers"] = workers.workers();
}
BENCHMARK(BM_GenerateMission162)
    ->Apply(bench_support::one_worker_then_pool)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// What a level load waits for, generation and then the chunk meshes, for each of 200 seeds of
// cinderdeep (the slowest of the largest missions): the worst and the median seed in ms.
static void BM_SweepCinderdeep200(benchmark::State& state) {
  engine::WorkerPool workers(pool_size(state.range(0)));
  constexpr int CHUNK = world::VoxelMesher::CHUNK;
  std::vector<double> ms;
  for (auto _ : state) {
    ms.clear();
    for (int seed = 1; seed <= 200; ++seed) {
      const auto t0 = std::chrono::steady_clock::now();
      world::LevelGen gen;
      gen.workers = &workers;
      const world::LevelData lv = gen.generate(core::data::mission("cinderdeep"), seed);
      const int cx = (lv.w + CHUNK - 1) / CHUNK, cz = (lv.d + CHUNK - 1) / CHUNK;
      std::vector<std::optional<engine::MeshData>> chunks(static_cast<size_t>(cx * cz));
      workers.for_each(cx * cz, [&](int i) {
        chunks[static_cast<size_t>(i)] = world::VoxelMesher::build_chunk(lv, i % cx * CHUNK, i / cx * CHUNK);
      });
      benchmark::DoNotOptimize(chunks.data());
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
  }
  std::sort(ms.begin(), ms.end());
  state.counters["workers"] = workers.workers();
  state.counters["worst_ms"] = ms.back();
  state.counters["median_ms"] = ms[ms.size() / 2];
}
BENCHMARK(BM_SweepCinderdeep200)->Apply(bench_support::one_worker_then_pool)->Unit(benchmark::kMillisecond)->Iterations(1);

// The voxel fill alone, on a generator that has finished its layout and terrain.
static void BM_FillVoxels162(benchmark::State& state) {
  engine::WorkerPool workers(pool_size(state.range(0)));
  world::LevelGen gen;
  gen.generate(largest(), 12345);
  gen._try(world::MissionShape::of(largest()), 12345);
  gen.workers = &workers;
  for (auto _ : state) {
    gen._fill_voxels();
    benchmark::ClobberMemory();
  }
  state.counters["workers"] = workers.workers();
}
BENCHMARK(BM_FillVoxels162)->Apply(bench_support::one_worker_then_pool)->Unit(benchmark::kMillisecond);

static void BM_TerrainHeights162(benchmark::State& state) {
  world::LevelGen gen;
  gen._try(world::MissionShape::of(largest()), 12345);
  for (auto _ : state) {
    state.PauseTiming();
    std::fill(gen.dist.begin(), gen.dist.end(), -1);
    state.ResumeTiming();
    gen._compute_terrain_heights();
  }
}
BENCHMARK(BM_TerrainHeights162)->Unit(benchmark::kMillisecond);

static void BM_Connected162(benchmark::State& state) {
  world::LevelGen gen;
  gen._try(world::MissionShape::of(largest()), 12345);
  for (auto _ : state) benchmark::DoNotOptimize(gen._connected());
}
BENCHMARK(BM_Connected162)->Unit(benchmark::kMicrosecond);

static void BM_GenerateCamp(benchmark::State& state) {
  int seed = 1;
  for (auto _ : state) benchmark::DoNotOptimize(world::LevelGen().generate_camp(seed++));
}
BENCHMARK(BM_GenerateCamp)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

static void BM_GenerateArena(benchmark::State& state) {
  int seed = 1;
  for (auto _ : state) benchmark::DoNotOptimize(world::LevelGen().generate_arena(seed++));
}
BENCHMARK(BM_GenerateArena)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
