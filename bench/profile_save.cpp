// How long one save of a full profile (100 enchanted items) takes: the game saves after every
// pickup, purchase and level-up, so this must stay well under a frame (goal: 5 ms).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/profile/profile.h"
#include "engine/files.h"

namespace {

void BM_ProfileSaveFull(benchmark::State& state) {
  std::string dir = engine::files::data_dir() + "/profile_save_bench";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  core::ProfileConfig c;
  c.data_dir = dir;
  c.pin_cost = core::PinHashCost::minimum();
  core::Profile p(c);
  p.start();
  auto& items = p.data["items"];
  for (int i = 0; i < 100; ++i) {
    nlohmann::json slots = nlohmann::json::array();
    for (int s = 0; s < 3; ++s)
      slots.push_back({{"opts", {"sharpness", "smite", "fire_aspect"}}, {"pick", s % 2 ? -1 : 1}, {"tier", s % 2 ? 0 : 2}});
    items.push_back({{"uid", 100 + i}, {"id", "katana"}, {"power", 10 + i % 7}, {"rarity", i % 3}, {"slots", slots}});
  }
  for (auto _ : state) {
    if (!p.save()) state.SkipWithError("save failed");
  }
  state.counters["bytes"] = static_cast<double>(engine::files::size(p.save_path()));
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ProfileSaveFull)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
