// The level build's worker pool: every item runs exactly once, items really run side by side, a
// pool of one keeps the caller's order, a nested or concurrent call still finishes, and the
// worker count follows the hardware within 1..8.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "engine/worker_pool.h"

using engine::WorkerPool;

TEST(WorkerPool, WorkerCountsStayWithinOneToEight) {
  EXPECT_GE(WorkerPool::hardware_workers(), 1);
  EXPECT_LE(WorkerPool::hardware_workers(), WorkerPool::MAX_WORKERS);
  EXPECT_EQ(WorkerPool::MAX_WORKERS, 8);
  struct Case {
    int asked, made;
  } cases[] = {{-3, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 3}, {8, 8}, {9, 8}, {64, 8}};
  for (const Case& c : cases) EXPECT_EQ(WorkerPool(c.asked).workers(), c.made) << "asked for " << c.asked;
}

TEST(WorkerPool, EveryItemRunsExactlyOnceOverManyJobs) {
  for (int workers : {1, 2, 3, 8}) {
    WorkerPool pool(workers);
    // Many jobs of different sizes back to back: a lost wake-up or a thread left in an old job
    // would hang here or miss items of the next one.
    for (int round = 0; round < 300; ++round) {
      const int n = round % 7 == 0 ? 0 : (round * 37) % 200 + 1;
      std::vector<std::atomic<int>> runs(static_cast<size_t>(n));
      pool.for_each(n, [&](int i) { runs[static_cast<size_t>(i)].fetch_add(1, std::memory_order_relaxed); });
      int wrong = 0;
      for (const auto& r : runs) wrong += r.load() != 1;
      ASSERT_EQ(wrong, 0) << workers << " workers, round " << round << ", " << n << " items";
    }
  }
}

TEST(WorkerPool, ItemsRunSideBySide) {
  // Two items that each wait for the other to start can only both finish on two threads at once.
  WorkerPool pool(2);
  std::atomic<int> started{0};
  std::atomic<bool> timed_out{false};
  pool.for_each(2, [&](int) {
    started.fetch_add(1);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (started.load() < 2) {
      if (std::chrono::steady_clock::now() > until) {
        timed_out = true;
        return;
      }
      std::this_thread::yield();
    }
  });
  EXPECT_FALSE(timed_out.load());
}

TEST(WorkerPool, OneWorkerRunsInOrderOnTheCaller) {
  WorkerPool pool(1);
  std::vector<int> order;
  const std::thread::id caller = std::this_thread::get_id();
  bool elsewhere = false;
  pool.for_each(50, [&](int i) {
    order.push_back(i);
    elsewhere = elsewhere || std::this_thread::get_id() != caller;
  });
  ASSERT_EQ(order.size(), 50u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(order[static_cast<size_t>(i)], i);
  EXPECT_FALSE(elsewhere);

  // Without a pool the same helper runs in order on the caller too.
  order.clear();
  WorkerPool::for_each_on(nullptr, 5, [&](int i) { order.push_back(i); });
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(WorkerPool, NestedAndConcurrentCallsFinish) {
  WorkerPool pool(4);
  // An item that hands out items of its own finds the pool busy and runs them itself.
  std::atomic<int> inner{0};
  pool.for_each(8, [&](int) { pool.for_each(10, [&](int) { inner.fetch_add(1); }); });
  EXPECT_EQ(inner.load(), 80);

  // Two threads using one pool at once: both get every item done.
  std::atomic<int> a{0}, b{0};
  std::thread other([&] {
    for (int k = 0; k < 100; ++k) pool.for_each(20, [&](int) { b.fetch_add(1); });
  });
  for (int k = 0; k < 100; ++k) pool.for_each(20, [&](int) { a.fetch_add(1); });
  other.join();
  EXPECT_EQ(a.load(), 2000);
  EXPECT_EQ(b.load(), 2000);
}
