// Noise samples per second, as the level generator reads them (2D and 3D, three octaves).
#include <benchmark/benchmark.h>

#include "engine/noise.h"

static void BM_Noise2D(benchmark::State& state) {
  engine::Noise n(7, 0.11);
  double x = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(n.get2(x, x * 0.37));
    x += 0.731;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Noise2D);

static void BM_Noise3D(benchmark::State& state) {
  engine::Noise n(7, 0.11);
  double x = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(n.get3(x, x * 0.37, x * 0.11));
    x += 0.731;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Noise3D);

BENCHMARK_MAIN();
