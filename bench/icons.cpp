// Every icon drawn once, and every item extruded into its mesh, as the asset registry does on
// first use.
#include <benchmark/benchmark.h>

#include "art/icons/icon_tables.h"
#include "art/icons/icons.h"
#include "art/item_mesher.h"
#include "core/data/items.h"

static void BM_AllIcons(benchmark::State& state) {
  for (auto _ : state) {
    for (const auto& row : core::data::ITEMS) benchmark::DoNotOptimize(art::Icons::make(row.id));
    for (const auto& spec : art::SPEC) benchmark::DoNotOptimize(art::Icons::make(spec.key));
  }
}
BENCHMARK(BM_AllIcons)->Unit(benchmark::kMillisecond);

static void BM_ExtrudeAllItems(benchmark::State& state) {
  std::vector<engine::Image> icons;
  for (const auto& row : core::data::ITEMS) icons.push_back(art::Icons::make(row.id));
  for (auto _ : state)
    for (const auto& img : icons) benchmark::DoNotOptimize(art::ItemMesher::extrude(img));
}
BENCHMARK(BM_ExtrudeAllItems)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
