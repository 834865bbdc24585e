// Effect pool benchmark: one frame's update and instance-array build with every pool full
// (700 particles, 64 flashes, 24 arcs, 16 rings, 28 damage numbers), headless. Goal: under 0.1 ms
// on one core and no allocation; the "allocs" counter reports allocations per frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "entities/fx/fx.h"

namespace {
std::atomic<size_t> g_allocs{0};
}

// Out of line, so the compiler pairs no inlined malloc with a delete expression.
[[gnu::noinline]] void* operator new(std::size_t n) {
  g_allocs.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

void fill(entities::FX& fx) {
  using entities::FX;
  for (int k = 0; k < FX::MAX_P; ++k) fx.spawn({k * 0.01f, 1, 0}, {0.1f, 0, 0}, {1, 0.5f, 0.2f}, 500, 0.1f, 0.0f);
  for (int k = 0; k < FX::MAX_F; ++k) fx.flash({0, 1, float(k)}, {1, 1, 1}, 1, 500);
  for (int k = 0; k < FX::MAX_ARCS; ++k) fx.slash({0, 0, 0}, 0.1f * k, 120, 2, {1, 1, 1, 0.8f}, 0, 500);
  for (int k = 0; k < FX::MAX_RINGS; ++k) fx.ring({float(k), 0, 0}, {1, 1, 1, 1}, 0.5f, 2, 500);
}

void top_up_numbers(entities::FX& fx) {
  while (fx.numbers().size() < size_t(entities::FX::MAX_NUMBERS)) fx.dmg_number({0, 1, 0}, 3);
}

void BM_FxFrameFullPools(benchmark::State& state) {
  entities::FX fx(1);
  fill(fx);
  top_up_numbers(fx);
  fx.process(1.0 / 60);
  size_t allocs = 0, frames = 0;
  for (auto _ : state) {
    const size_t before = g_allocs.load(std::memory_order_relaxed);
    fx.process(1.0 / 60);
    allocs += g_allocs.load(std::memory_order_relaxed) - before;
    ++frames;
    state.PauseTiming();
    top_up_numbers(fx);  // numbers live under a second; keep their pool full
    state.ResumeTiming();
  }
  if (fx.count() != entities::FX::MAX_P || fx.fcount() != entities::FX::MAX_F) state.SkipWithError("pools drained");
  state.counters["allocs"] = benchmark::Counter(double(allocs) / double(frames ? frames : 1));
  state.counters["particles"] = fx.count();
}
// 20,000 frames are 333 s of play, well inside the 500 s the pooled entries live.
BENCHMARK(BM_FxFrameFullPools)->Iterations(20000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
