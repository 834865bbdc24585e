// WorkerPool: a small fixed set of threads, made once for the run, that the level build hands its
// independent pieces to (bands of voxel columns, chunk meshes). Whoever runs the game or a tool
// owns one and passes it to what builds levels; nothing reaches it as a global.
//
// for_each(n, fn) calls fn(i) exactly once for every i in [0, n), spread over the pool's threads
// and the calling thread, and returns once every call has returned. Which thread runs an item and
// in what order is not fixed, so an item writes only its own part of the output and reads nothing
// another item writes; draws from a generator and steps that depend on order stay with the caller.
// Then the result is the same to the bit whatever the number of workers.
//
// The calling thread counts as one worker: a pool of n workers starts n - 1 threads, and a pool of
// one starts none and runs the items in index order on the caller. A for_each that finds the pool
// busy (called from inside an item, or from a second thread) runs its items on its own thread.
// Items must not throw.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace engine {

class WorkerPool {
 public:
  static constexpr int MAX_WORKERS = 8;
  // As many workers as the hardware reports, at most MAX_WORKERS; 1 when it reports 1 or nothing.
  static int hardware_workers();

  // workers is clamped to 1..MAX_WORKERS.
  explicit WorkerPool(int workers = hardware_workers());
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  int workers() const { return static_cast<int>(_threads.size()) + 1; }

  template <class Fn>
  void for_each(int n, Fn&& fn) {
    _run(n, [](void* f, int i) { (*static_cast<std::remove_reference_t<Fn>*>(f))(i); }, &fn);
  }

  // for_each over `pool`, or in index order on this thread when there is none.
  template <class Fn>
  static void for_each_on(WorkerPool* pool, int n, Fn&& fn) {
    if (pool) {
      pool->for_each(n, fn);
    } else {
      for (int i = 0; i < n; ++i) fn(i);
    }
  }

 private:
  using Call = void (*)(void*, int);
  void _run(int n, Call call, void* fn);
  void _drain();  // takes items of the current job until none is left
  void _thread_main();

  std::vector<std::thread> _threads;
  std::atomic<bool> _busy{false};
  std::mutex _m;
  std::condition_variable _wake, _done;
  uint64_t _job = 0;    // counts jobs handed out; a thread joins each one at most once
  bool _open = false;   // the current job still takes threads in
  bool _stop = false;
  int _running = 0;     // threads inside the current job
  Call _call = nullptr;
  void* _fn = nullptr;
  int _n = 0;
  std::atomic<int> _next{0};
};

}  // namespace engine
