// A whole level load as the game runs it: World::build with the asset registry, the level view and
// the overlay (the "[load]" line's total), then the effect warm-up. Wall time and the CPU time of
// the whole process, with one worker (every step on the calling thread, as loads ran before the
// pool) and with the hardware's pool, in one process: cinderdeep (the slowest of the largest
// missions), brinemere and underground floor 5, and each seed's wall time over 200 seeds of
// cinderdeep (median and worst). Each pool is made once per benchmark, as the game makes one per run.
// The whole-load figures also give the load line's gen, mesh and hud parts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <utility>
#include <memory>
#include <vector>

#include "art/assets/assets.h"
#include "engine/log.h"
#include "engine/worker_pool.h"
#include "pool_args.h"
#include "session/world.h"
#include "ui/hud/hud.h"
#include "ui/hud/world_hud.h"
#include "ui/ui_theme.h"

namespace {

constexpr const char* LEVELS[3] = {"cinderdeep", "brinemere", "deep_dungeon:5"};

// The registry as the entry starts it, with the interface theme the overlay is dressed in.
art::Assets& assets() {
  static art::Assets* a = [] {
    auto* made = new art::Assets();
    made->set_theme_builder([](const engine::FontRef& r, const engine::FontRef& b) { return UiTheme::build(r, b); });
    made->start();
    return made;
  }();
  return *a;
}

// A session as the game's entry makes one: the registry, and the overlay over the session.
std::unique_ptr<session::World> load(const char* mission, int seed, engine::WorkerPool& workers) {
  session::WorldContext ctx;
  ctx.assets = &assets();
  ctx.workers = &workers;
  ctx.make_hud = [](session::World& w) {
    ui::ScreenServices s;
    s.assets = &assets();
    auto h = std::make_unique<ui::Hud>(nullptr, std::move(s));
    h->setup(std::make_unique<ui::WorldHud>(w));
    return h;
  };
  auto w = std::make_unique<session::World>(ctx);
  w->build({"mission", mission, seed, 1});
  if (auto at = w->local_hero_position()) w->warmup_fx(*at);
  return w;
}

using bench_support::pool_size;

void quiet() { engine::set_log_sink([](std::string_view, void*) {}, nullptr); }

// A field of the "[load]" line, "gen=12ms" read as 12.
double load_field(const std::string& line, const std::string& key) {
  const size_t at = line.find(" " + key + "=");
  return at == std::string::npos ? -1.0 : std::atof(line.c_str() + at + key.size() + 2);
}

}  // namespace

// level: index into LEVELS; workers: 1, or 0 for the hardware's count.
static void BM_WholeLoad(benchmark::State& state) {
  quiet();
  assets();
  engine::WorkerPool workers(pool_size(state.range(1)));
  const char* mission = LEVELS[state.range(0)];
  int seed = 1;
  double gen = 0, mesh = 0, hud = 0;
  for (auto _ : state) {
    auto w = load(mission, seed, workers);
    state.PauseTiming();
    gen += load_field(w->load_line(), "gen");
    mesh += load_field(w->load_line(), "mesh");
    hud += load_field(w->load_line(), "hud");
    w.reset();
    seed = seed % 10 + 1;
    state.ResumeTiming();
  }
  state.counters["workers"] = workers.workers();
  // The load line's own parts (whole milliseconds, wall), averaged over the loads.
  for (auto [name, sum] : {std::pair{"gen_ms", gen}, {"mesh_ms", mesh}, {"hud_ms", hud}})
    state.counters[name] = benchmark::Counter(sum, benchmark::Counter::kAvgIterations);
  state.SetLabel(mission);
}
BENCHMARK(BM_WholeLoad)
    ->Args({0, 1})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Args({2, 1})
    ->Args({2, 0})
    ->ArgNames({"level", "workers"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// 200 seeds of cinderdeep, each a whole load: the median and the worst seed's wall time.
static void BM_WholeLoadSweepCinderdeep200(benchmark::State& state) {
  quiet();
  assets();
  engine::WorkerPool workers(pool_size(state.range(0)));
  std::vector<double> ms;
  double worst = -1.0;
  int worst_seed = 0;
  for (auto _ : state) {
    ms.clear();
    for (int seed = 1; seed <= 200; ++seed) {
      const auto t0 = std::chrono::steady_clock::now();
      auto w = load("cinderdeep", seed, workers);
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
      if (ms.back() > worst) worst = ms.back(), worst_seed = seed;
      state.PauseTiming();
      w.reset();
      state.ResumeTiming();
    }
  }
  std::sort(ms.begin(), ms.end());
  state.counters["workers"] = workers.workers();
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["worst_ms"] = ms.back();
  state.counters["worst_seed"] = worst_seed;  // a spike of the shared machine, or a slow level
}
BENCHMARK(BM_WholeLoadSweepCinderdeep200)
    ->Apply(bench_support::one_worker_then_pool)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

BENCHMARK_MAIN();
