#pragma once
// A fixed set of worker threads for the level generator's independent searches. ParallelFor
// runs body(0) .. body(count - 1), each exactly once, and returns when all have finished; the
// calling thread takes part, so a body may itself call ParallelFor (the inner loop is then
// served first by whoever is free). With one thread everything runs on the caller, in order.
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class WorkerPool {
 public:
  // `threads` counts the caller too: threads - 1 workers are started (none for 1 or less).
  explicit WorkerPool(int threads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  int Threads() const { return static_cast<int>(m_workers.size()) + 1; }
  void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& body);

 private:
  struct Loop {
    const std::function<void(std::size_t)>* body;
    std::size_t count;
    std::size_t next = 0;      // the next index to hand out (under m_mutex)
    std::size_t finished = 0;  // bodies that have returned (under m_mutex)
  };

  void WorkerMain();
  // Takes the next index of the newest loop that has one left; false when none has.
  bool TakeIndex(Loop*& loop, std::size_t& index);
  void Finish(Loop& loop);

  std::mutex m_mutex;
  std::condition_variable m_workAvailable;
  std::condition_variable m_loopFinished;
  std::vector<Loop*> m_loops;  // loops with indices left, oldest first
  bool m_stopping = false;
  std::vector<std::thread> m_workers;
};
