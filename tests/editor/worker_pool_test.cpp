// The generator's worker pool: every index of every loop runs exactly once, nested loops too,
// whatever the number of threads; the first item of a stream that passes a test is the one a
// single thread finds.
#include <gtest/gtest.h>

#include <algorithm>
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

// Items are the numbers 0, 1, 2... drawn in order; those of `passing` pass. Whatever the
// threads, the item found is the first passing one, every item before it is tested exactly
// once, and its slot still holds it.
TEST(WorkerPool, FirstInOrderFindsTheFirstPassingItemAsOneThreadWould) {
  struct Case {
    std::size_t items;
    std::size_t alone;
    std::vector<std::size_t> passing;
    std::size_t found;
  };
  const Case cases[] = {
      {0, 4, {}, WorkerPool::kNone},         // an empty stream
      {300, 4, {}, WorkerPool::kNone},       // nothing passes: every item is tested
      {300, 4, {2, 3, 200}, 2},              // found while the caller is alone
      {300, 4, {4, 5, 6, 7, 8, 9}, 4},       // the first item the threads share
      {300, 0, {97, 98, 99, 150, 299}, 97},  // many pass close together
      {300, 4, {299}, 299},                  // the last one
  };
  for (int threads : {1, 2, 3, 8}) {
    WorkerPool pool(threads);
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << threads << " threads, first passing " << c.found);
      std::vector<std::size_t> slots(pool.Slots(), WorkerPool::kNone);
      std::vector<std::atomic<int>> tested(c.items);
      std::size_t next = 0;  // only draw touches it, one call at a time
      const WorkerPool::Found found = pool.FirstInOrder(
          c.alone,
          [&](std::size_t slot) {
            if (next == c.items) return false;
            slots.at(slot) = next++;
            return true;
          },
          [&](std::size_t slot) {
            const std::size_t item = slots.at(slot);
            tested[item].fetch_add(1);
            return std::find(c.passing.begin(), c.passing.end(), item) != c.passing.end();
          });
      ASSERT_EQ(found.m_index, c.found);
      const std::size_t mustBeTested = c.found == WorkerPool::kNone ? c.items : c.found + 1;
      for (std::size_t item = 0; item < mustBeTested; ++item) ASSERT_EQ(tested[item].load(), 1) << item;
      for (std::size_t item = mustBeTested; item < c.items; ++item) ASSERT_LE(tested[item].load(), 1) << item;
      if (c.found != WorkerPool::kNone) {
        EXPECT_EQ(slots.at(found.m_slot), c.found);
      }
    }
  }
}

}  // namespace
