// What the benchmarks that compare one worker with the level build's pool share: the argument
// `workers` is 1 (every step on the calling thread, as before the pool) or 0 (as many as the
// hardware reports, at most 8), and they report wall time with the whole process's CPU time.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/worker_pool.h"

namespace bench_support {

inline int pool_size(int64_t arg) {
  return arg == 0 ? engine::WorkerPool::hardware_workers() : static_cast<int>(arg);
}

// For ->Apply(): one worker, then the pool.
inline void one_worker_then_pool(benchmark::internal::Benchmark* b) {
  b->Arg(1)->Arg(0)->ArgName("workers")->UseRealTime()->MeasureProcessCPUTime();
}

}  // namespace bench_support
