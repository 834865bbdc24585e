// The asset registry's start step: atlas, block tiles, materials, quad and fonts (icons and skins
// are made later, on request). Goal: under 50 ms; the game's own "[Assets] ready" line says too.
#include <benchmark/benchmark.h>

#include "art/assets/assets.h"
#include "engine/log.h"

static void BM_AssetsStart(benchmark::State& state) {
  engine::set_log_sink([](std::string_view, void*) {}, nullptr);
  for (auto _ : state) {
    art::Assets assets;
    assets.set_theme_builder([](const engine::FontRef&, const engine::FontRef&) { return engine::ThemeRef(); });
    assets.start();
    benchmark::DoNotOptimize(assets.atlas.get());
  }
  engine::set_log_sink(nullptr, nullptr);
}
BENCHMARK(BM_AssetsStart)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
