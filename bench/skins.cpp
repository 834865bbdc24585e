// Painting every skin key once, as the asset registry does over a run.
#include <benchmark/benchmark.h>

#include "art/skins/skins.h"

static void BM_PaintEverySkin(benchmark::State& state) {
  const art::SkinParams hero = art::Skins::hero_params(0, "champions_armor");
  for (auto _ : state)
    for (const auto& k : art::Skins::keys())
      benchmark::DoNotOptimize(art::Skins::paint(k, k == "hero" ? hero : art::SkinParams::object()));
}
BENCHMARK(BM_PaintEverySkin)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
