#include "editor/WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <mutex>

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

WorkerPool::Found WorkerPool::FirstInOrder(std::size_t alone, const std::function<bool(std::size_t slot)>& draw,
                                           const std::function<bool(std::size_t slot)>& judge) {
  std::size_t drawnAlone = 0;
  for (; drawnAlone < alone || m_workers.empty(); ++drawnAlone) {
    if (!draw(0)) return {};
    if (judge(0)) return {drawnAlone, 0};
  }
  // Items go into a ring of slots (item k, counted from here, in slot k % Slots()). Every
  // thread takes the next drawn item with one atomic step and tests it; when none is ready,
  // the one that gets the drawing's turn (without waiting for it) draws a few ahead, in order,
  // while the others take them. Nobody sleeps on a lock.
  const std::size_t ring = Slots();
  const std::size_t lead = static_cast<std::size_t>(Threads());
  std::vector<std::atomic<bool>> busy(ring);  // drawn and not yet done with
  std::atomic<std::size_t> drawn{0};          // items drawn and ready
  std::atomic<bool> allDrawn{false};
  std::atomic<std::size_t> taken{0};  // items taken by a thread
  std::atomic<std::size_t> winner{kNone};
  std::mutex drawing;
  const auto passedBefore = [&](std::size_t item) { return winner.load(std::memory_order_acquire) < item; };
  // Takes the next drawn item; false when there is none now.
  const auto take = [&](std::size_t& item) {
    item = taken.load();
    while (item < drawn.load(std::memory_order_acquire))
      if (taken.compare_exchange_weak(item, item + 1)) return true;
    return false;
  };
  const auto test = [&](std::size_t item) {
    const std::size_t slot = item % ring;
    if (!passedBefore(item) && judge(slot)) {
      std::size_t best = winner.load();
      while (item < best && !winner.compare_exchange_weak(best, item)) {
      }
      if (winner.load() == item) return;  // its slot keeps it
    }
    busy[slot].store(false, std::memory_order_release);
  };
  // Under the drawing's turn: draws while fewer than `lead` items wait and the next slot is
  // free. The stream is over once all are drawn or one before the next has passed.
  bool over = false;
  const auto drawAhead = [&] {
    std::size_t count = 0;
    for (;;) {
      const std::size_t next = drawn.load();
      if (allDrawn.load() || passedBefore(next)) {
        over = true;
        return count;
      }
      if (next - taken.load() >= lead || busy[next % ring].load(std::memory_order_acquire)) return count;
      if (!draw(next % ring)) {
        allDrawn.store(true);
        over = true;
        return count;
      }
      busy[next % ring].store(true);
      drawn.store(next + 1, std::memory_order_release);
      ++count;
    }
  };
  constexpr int kIdleSpins = 1024;
  ParallelFor(static_cast<std::size_t>(Threads()), [&](std::size_t thread) {
    // A thread that finds nothing to do for long is one too many for this stream and leaves;
    // the caller's stays to the end, so every item is still tested.
    for (int idle = 0; thread == 0 || idle < kIdleSpins;) {
      std::size_t item = 0;
      if (take(item)) {
        idle = 0;
        test(item);
        continue;
      }
      if (drawing.try_lock()) {
        const std::size_t count = drawAhead();
        const bool ended = over;
        drawing.unlock();
        if (count > 0) continue;
        // Over, and every item drawn is taken: nothing is left for this thread.
        if (ended && taken.load() >= drawn.load()) return;
      }
      ++idle;
#if defined(__x86_64__) || defined(__i386__)
      __builtin_ia32_pause();
#endif
    }
  });
  const std::size_t found = winner.load();
  if (found == kNone) return {};
  return {drawnAlone + found, found % ring};
}
