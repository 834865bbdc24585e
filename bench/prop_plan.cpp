// Prop planning on the largest mission grid (162 by 162, seven rooms): the planner's own time on a
// freshly generated level, per seed, with the median and the worst of 24 seeds. Goal: under 5 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "core/data/missions.h"
#include "world/cell_blocks.h"
#include "world/level_gen.h"
#include "world/prop_plan.h"

namespace {

const core::data::Mission& largest() { return core::data::MISSIONS[0]; }

struct Seeded {
  int seed;
  world::LevelData lv;
};

const std::vector<Seeded>& levels() {
  static const std::vector<Seeded> all = [] {
    std::vector<Seeded> v;
    for (int i = 1; i <= 24; ++i) {
      const int seed = i * 7919;
      v.push_back({seed, world::LevelGen().generate(largest(), seed)});
    }
    return v;
  }();
  return all;
}

double plan_ms(const Seeded& s) {
  world::LevelData lv = s.lv;  // planning blocks cells: every run starts from the generated level
  world::CellBlocks blocks;
  world::PropPlanInput in;
  in.kind = "mission";
  in.mission = &largest();
  in.seed = s.seed;
  const auto t0 = std::chrono::steady_clock::now();
  benchmark::DoNotOptimize(world::plan_props(lv, blocks, in));
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

static void BM_PlanPropsLargestMission(benchmark::State& state) {
  const auto& all = levels();
  std::size_t i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    world::LevelData lv = all[i % all.size()].lv;
    world::CellBlocks blocks;
    world::PropPlanInput in;
    in.kind = "mission";
    in.mission = &largest();
    in.seed = all[i % all.size()].seed;
    state.ResumeTiming();
    benchmark::DoNotOptimize(world::plan_props(lv, blocks, in));
    ++i;
  }
}
BENCHMARK(BM_PlanPropsLargestMission)->Unit(benchmark::kMillisecond);

// The median and the worst seed, each seed planned five times and its fastest run kept.
static void BM_PlanPropsSeedSweep(benchmark::State& state) {
  std::vector<double> ms;
  for (auto _ : state) {
    ms.clear();
    for (const Seeded& s : levels()) {
      double best = 1e9;
      for (int r = 0; r < 5; ++r) best = std::min(best, plan_ms(s));
      ms.push_back(best);
    }
  }
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["worst_ms"] = ms.back();
  state.counters["goal_ms"] = 5.0;
  // What was planned, so a planner that places nothing cannot look fast.
  world::LevelData lv = levels()[0].lv;
  world::CellBlocks blocks;
  world::PropPlanInput in;
  in.kind = "mission";
  in.mission = &largest();
  in.seed = levels()[0].seed;
  state.counters["props"] = double(world::plan_props(lv, blocks, in).size());
}
BENCHMARK(BM_PlanPropsSeedSweep)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
