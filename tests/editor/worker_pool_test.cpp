// The generator's worker pool: every index of every loop runs exactly once, nested loops too,
// whatever the number of threads.
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "editor/WorkerPool.h"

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

}  // namespace
