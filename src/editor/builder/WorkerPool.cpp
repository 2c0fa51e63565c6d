#include "editor/builder/WorkerPool.h"

#include <algorithm>

WorkerPool::WorkerPool(int threads) {
  for (int i = 1; i < threads; ++i) m_workers.emplace_back([this] { WorkerMain(); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stopping = true;
  }
  m_workAvailable.notify_all();
  for (std::thread& worker : m_workers) worker.join();
}

std::size_t WorkerPool::ChunkSize(std::size_t count) const {
  const std::size_t handOuts = static_cast<std::size_t>(Threads()) * 4;
  return std::max<std::size_t>(1, count / handOuts);
}

std::size_t WorkerPool::WakeupsSent() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_wakeupsSent;
}

void WorkerPool::ParallelFor(std::size_t count, const std::function<void(std::size_t)>& body) {
  if (count == 0) return;
  if (m_workers.empty() || count == 1) {
    for (std::size_t i = 0; i < count; ++i) body(i);
    return;
  }
  Loop loop{&body, count, ChunkSize(count)};
  const std::size_t chunks = (count + loop.chunk - 1) / loop.chunk;
  int wake = 0;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_loops.push_back(&loop);
    // The caller takes one chunk itself; workers already awake take chunks without a call.
    const int asleep = m_idleWorkers - m_wakesPending;
    wake = static_cast<int>(std::min<std::size_t>(chunks - 1, static_cast<std::size_t>(std::max(0, asleep))));
    m_wakesPending += wake;
    m_wakeupsSent += static_cast<std::size_t>(wake);
  }
  for (int i = 0; i < wake; ++i) m_workAvailable.notify_one();

  // The caller works on its own loop until every index is handed out...
  std::unique_lock<std::mutex> lock(m_mutex);
  while (loop.next < loop.count) {
    const std::size_t begin = loop.next;
    const std::size_t end = std::min(loop.count, begin + loop.chunk);
    loop.next = end;
    if (end == loop.count) std::erase(m_loops, &loop);
    lock.unlock();
    for (std::size_t i = begin; i < end; ++i) body(i);
    lock.lock();
    loop.finished += end - begin;
  }
  // ...then waits for the chunks still running elsewhere.
  if (loop.finished < loop.count) {
    loop.callerWaiting = true;
    m_loopFinished.wait(lock, [&] { return loop.finished == loop.count; });
  }
}

bool WorkerPool::TakeChunk(Loop*& loop, std::size_t& begin, std::size_t& end) {
  if (m_loops.empty()) return false;
  loop = m_loops.back();  // the newest: an inner loop whose caller is waiting for it
  begin = loop->next;
  end = std::min(loop->count, begin + loop->chunk);
  loop->next = end;
  if (end == loop->count) m_loops.pop_back();
  return true;
}

void WorkerPool::Finish(Loop& loop, std::size_t done) {
  // Under m_mutex: the caller may leave, and its loop end, as soon as the count is full.
  loop.finished += done;
  if (loop.finished == loop.count && loop.callerWaiting) m_loopFinished.notify_all();
}

void WorkerPool::WorkerMain() {
  std::unique_lock<std::mutex> lock(m_mutex);
  for (;;) {
    Loop* loop = nullptr;
    std::size_t begin = 0;
    std::size_t end = 0;
    if (TakeChunk(loop, begin, end)) {
      lock.unlock();
      for (std::size_t i = begin; i < end; ++i) (*loop->body)(i);
      lock.lock();
      Finish(*loop, end - begin);
      continue;
    }
    if (m_stopping) return;
    ++m_idleWorkers;
    m_workAvailable.wait(lock);
    --m_idleWorkers;
    if (m_wakesPending > 0) --m_wakesPending;
  }
}
