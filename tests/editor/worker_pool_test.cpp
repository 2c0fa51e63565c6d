// The generator's worker pool: every index of every loop runs exactly once, nested loops too,
// whatever the number of threads.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "editor/builder/WorkerPool.h"

namespace {

TEST(WorkerPool, EveryIndexOfNestedLoopsRunsExactlyOnce) {
  for (int threads : {1, 2, 3, 8}) {
    WorkerPool pool(threads);
    EXPECT_EQ(pool.Threads(), threads);
    for (std::size_t outer : {0u, 1u, 5u, 40u}) {
      std::vector<std::atomic<int>> runs(outer * 7);
      pool.ParallelFor(
          outer, [&](std::size_t i) { pool.ParallelFor(7, [&](std::size_t j) { runs[i * 7 + j].fetch_add(1); }); });
      for (std::size_t k = 0; k < runs.size(); ++k) ASSERT_EQ(runs[k].load(), 1) << threads << " " << outer << " " << k;
    }
  }
}

// A chunk of indices goes to one thread, which runs it in order.
TEST(WorkerPool, EachChunkRunsInOrderOnOneThread) {
  for (int threads : {2, 3, 8}) {
    WorkerPool pool(threads);
    for (std::size_t count : {2u, 9u, 100u, 1000u}) {
      std::mutex mutex;
      std::vector<std::thread::id> thread(count);
      std::vector<std::size_t> seen(count);
      std::size_t clock = 0;
      pool.ParallelFor(count, [&](std::size_t i) {
        std::lock_guard<std::mutex> lock(mutex);
        thread[i] = std::this_thread::get_id();
        seen[i] = clock++;
      });
      const std::size_t chunk = pool.ChunkSize(count);
      EXPECT_GE(chunk, 1u);
      EXPECT_LE(chunk * static_cast<std::size_t>(threads), count + static_cast<std::size_t>(threads));
      for (std::size_t i = 1; i < count; ++i) {
        if (i % chunk == 0) continue;
        ASSERT_EQ(thread[i], thread[i - 1]) << threads << " " << count << " " << i;
        ASSERT_GT(seen[i], seen[i - 1]) << threads << " " << count << " " << i;
      }
    }
  }
}

// A loop wakes at most one sleeping worker per chunk beyond the caller's own, however many
// workers sleep: a loop of two searches must not wake the whole pool.
TEST(WorkerPool, WakesNoMoreWorkersThanTheLoopHasChunksForOthers) {
  struct Case {
    std::size_t count;
    std::size_t mostWakeups;
  };
  WorkerPool pool(8);
  for (const Case& c : {Case{1, 0}, Case{2, 1}, Case{3, 2}, Case{1000, 7}}) {
    for (int round = 0; round < 20; ++round) {
      const std::size_t before = pool.WakeupsSent();
      std::atomic<std::size_t> runs{0};
      pool.ParallelFor(c.count, [&](std::size_t) { runs.fetch_add(1); });
      ASSERT_EQ(runs.load(), c.count);
      ASSERT_LE(pool.WakeupsSent() - before, c.mostWakeups) << c.count;
    }
  }
}

}  // namespace
