// The block atlas painted from scratch: all 141 tiles, as Assets does once at start (goal: under 20 ms).
#include <benchmark/benchmark.h>

#include "art/texgen/tex_gen.h"

static void BM_AtlasBuild(benchmark::State& state) {
  for (auto _ : state) {
    art::TexGen g;
    g.build();
    benchmark::DoNotOptimize(g.img.data());
  }
}
BENCHMARK(BM_AtlasBuild)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
