// WorkerPool: the threads wait for a job, take its items by a shared counter, and report back.
#include "engine/worker_pool.h"

#include <algorithm>

namespace engine {

int WorkerPool::hardware_workers() {
  const unsigned reported = std::thread::hardware_concurrency();  // 0: not known
  return std::clamp(static_cast<int>(std::min(reported, 64u)), 1, MAX_WORKERS);
}

WorkerPool::WorkerPool(int workers) {
  const int threads = std::clamp(workers, 1, MAX_WORKERS) - 1;
  _threads.reserve(static_cast<size_t>(threads));
  for (int t = 0; t < threads; ++t) _threads.emplace_back([this] { _thread_main(); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard<std::mutex> lock(_m);
    _stop = true;
  }
  _wake.notify_all();
  for (std::thread& t : _threads) t.join();
}

void WorkerPool::_drain() {
  for (int i = _next.fetch_add(1, std::memory_order_relaxed); i < _n; i = _next.fetch_add(1, std::memory_order_relaxed))
    _call(_fn, i);
}

void WorkerPool::_run(int n, Call call, void* fn) {
  if (n <= 0) return;
  bool idle = false;
  if (_threads.empty() || n == 1 || !_busy.compare_exchange_strong(idle, true, std::memory_order_acquire)) {
    for (int i = 0; i < n; ++i) call(fn, i);
    return;
  }
  {
    std::lock_guard<std::mutex> lock(_m);
    _call = call;
    _fn = fn;
    _n = n;
    _next.store(0, std::memory_order_relaxed);
    _open = true;
    ++_job;
  }
  _wake.notify_all();
  _drain();
  {
    // Every item is taken; wait for the threads still running one. A thread that wakes only
    // now finds the job closed and leaves it alone: a busy machine's slow wake-ups cost nothing.
    std::unique_lock<std::mutex> lock(_m);
    _done.wait(lock, [this] { return _running == 0; });
    _open = false;
    _call = nullptr;
    _fn = nullptr;
    _n = 0;
  }
  _busy.store(false, std::memory_order_release);
}

void WorkerPool::_thread_main() {
  uint64_t seen = 0;
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(_m);
      _wake.wait(lock, [&] { return _stop || _job != seen; });
      if (_stop) return;
      seen = _job;
      if (!_open) continue;
      ++_running;
    }
    _drain();
    bool last = false;
    {
      std::lock_guard<std::mutex> lock(_m);
      last = --_running == 0;
    }
    if (last) _done.notify_one();
  }
}

}  // namespace engine
