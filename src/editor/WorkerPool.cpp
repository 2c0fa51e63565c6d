/*
 * Shares index loops between the workers and the calling threads through a list of pointers
 * guarded by one mutex. ParallelFor publishes a loop, helps to drain it, then waits for the bodies
 * others still run; the loop lives on its stack, so it may not return earlier. Bodies run with the
 * mutex released, which lets them start inner loops.
 */
#include "editor/WorkerPool.h"

#include <algorithm>

WorkerPool::WorkerPool(int threads) {
  for (int i = 1; i < threads; ++i) m_workers.emplace_back([this] { WorkerMain(); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Set under the mutex so that a worker about to wait cannot miss the wake-up.
    m_stopping = true;
  }
  m_workAvailable.notify_all();
  for (std::thread& worker : m_workers) worker.join();
}

void WorkerPool::ParallelFor(std::size_t count, const std::function<void(std::size_t)>& body) {
  if (count == 0) return;
  if (m_workers.empty() || count == 1) {
    for (std::size_t i = 0; i < count; ++i) body(i);
    return;
  }
  Loop loop{&body, count};
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_loops.push_back(&loop);
  }
  m_workAvailable.notify_all();

  // The caller works on its own loop until every index is handed out...
  for (;;) {
    std::size_t index = 0;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      if (loop.next >= loop.count) break;
      index = loop.next++;
      // A loop leaves the list with its last index, so every listed loop has one to give.
      if (loop.next == loop.count) std::erase(m_loops, &loop);
    }
    body(index);
    Finish(loop);
  }
  // ...then waits for the bodies still running elsewhere.
  std::unique_lock<std::mutex> lock(m_mutex);
  m_loopFinished.wait(lock, [&] { return loop.finished == loop.count; });
}

// The caller must hold m_mutex.
bool WorkerPool::TakeIndex(Loop*& loop, std::size_t& index) {
  if (m_loops.empty()) return false;
  loop = m_loops.back();  // the newest: an inner loop whose caller is waiting for it
  index = loop->next++;
  if (loop->next == loop->count) m_loops.pop_back();
  return true;
}

void WorkerPool::Finish(Loop& loop) {
  bool last = false;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The result is kept in a local because the loop may be gone once the mutex is released.
    last = ++loop.finished == loop.count;
  }
  if (last) m_loopFinished.notify_all();
}

void WorkerPool::WorkerMain() {
  for (;;) {
    Loop* loop = nullptr;
    std::size_t index = 0;
    {
      std::unique_lock<std::mutex> lock(m_mutex);
      m_workAvailable.wait(lock, [&] { return m_stopping || !m_loops.empty(); });
      if (m_stopping) return;
      TakeIndex(loop, index);
    }
    (*loop->body)(index);
    Finish(*loop);
  }
}
