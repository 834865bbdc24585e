// Building the skinned box mesh of every model kind once, as the asset registry does at start.
#include <benchmark/benchmark.h>

#include "art/models/model_defs.h"

static void BM_BuildEveryModelMesh(benchmark::State& state) {
  for (auto _ : state)
    for (const auto& k : art::ModelDefs::kinds()) benchmark::DoNotOptimize(art::ModelDefs::build_mesh(k));
}
BENCHMARK(BM_BuildEveryModelMesh)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
