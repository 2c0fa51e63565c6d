#include "editor/builder/WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <mutex>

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

WorkerPool::Found WorkerPool::FirstInOrder(std::size_t alone, const std::function<bool(std::size_t slot)>& draw,
                                           const std::function<bool(std::size_t slot)>& judge) {
  std::size_t drawnAlone = 0;
  for (; drawnAlone < alone || m_workers.empty(); ++drawnAlone) {
    if (!draw(0)) return {};
    if (judge(0)) return {drawnAlone, 0};
  }
  // Items go into free slots, in the order drawn. Every thread takes the next drawn item with
  // one atomic step and tests it; when few are ready, the one that gets the drawing's turn
  // (without waiting for it) draws more ahead, in order, while the others take them. Nobody
  // sleeps on a lock.
  const std::size_t ring = Slots();
  const std::size_t lead = static_cast<std::size_t>(Threads()) * kLeadPerThread;
  std::vector<std::atomic<bool>> busy(ring);           // drawn and not yet done with
  std::vector<std::atomic<std::size_t>> slotOf(ring);  // of item k, at k % ring while it waits
  std::atomic<std::size_t> drawn{0};                   // items drawn and ready
  std::atomic<bool> allDrawn{false};
  std::atomic<std::size_t> taken{0};  // items taken by a thread
  std::atomic<std::size_t> winner{kNone};
  std::size_t winnerSlot = kNone;  // under `winning`
  std::mutex drawing;
  std::mutex winning;
  const auto passedBefore = [&](std::size_t item) { return winner.load(std::memory_order_acquire) < item; };
  // Takes the next drawn item and its slot; false when there is none now. The slot is read
  // before the item is taken: once it is, the entry may serve a later item.
  const auto take = [&](std::size_t& item, std::size_t& slot) {
    item = taken.load();
    while (item < drawn.load(std::memory_order_acquire)) {
      slot = slotOf[item % ring].load(std::memory_order_relaxed);
      if (taken.compare_exchange_weak(item, item + 1)) return true;
    }
    return false;
  };
  const auto test = [&](std::size_t item, std::size_t slot) {
    if (!passedBefore(item) && judge(slot)) {
      std::lock_guard<std::mutex> lock(winning);
      if (item < winner.load()) {
        // Its slot keeps it; the one it comes before gives its slot back.
        if (winnerSlot != kNone) busy[winnerSlot].store(false, std::memory_order_release);
        winnerSlot = slot;
        winner.store(item, std::memory_order_release);
        return;
      }
    }
    busy[slot].store(false, std::memory_order_release);
  };
  // Under the drawing's turn: draws while fewer than `lead` items wait, each into a free slot
  // (a slow test holds its slot up, not the drawing). The stream is over once all are drawn
  // or one before the next has passed.
  bool over = false;
  std::size_t cursor = 0;  // where the search for a free slot goes on
  const auto drawAhead = [&] {
    std::size_t count = 0;
    for (;;) {
      const std::size_t next = drawn.load();
      if (allDrawn.load() || passedBefore(next)) {
        over = true;
        return count;
      }
      if (next - taken.load() >= lead) return count;
      std::size_t slot = kNone;
      for (std::size_t tried = 0; tried < ring && slot == kNone; ++tried, cursor = (cursor + 1) % ring)
        if (!busy[cursor].load(std::memory_order_acquire)) slot = cursor;
      if (slot == kNone) return count;
      if (!draw(slot)) {
        allDrawn.store(true);
        over = true;
        return count;
      }
      busy[slot].store(true);
      slotOf[next % ring].store(slot, std::memory_order_relaxed);
      drawn.store(next + 1, std::memory_order_release);
      ++count;
    }
  };
  constexpr int kIdleSpins = 512;
  constexpr int kPausesPerLook = 16;
  ParallelFor(static_cast<std::size_t>(Threads()), [&](std::size_t thread) {
    // A thread that finds nothing to do for long is one too many for this stream and leaves;
    // the caller's stays to the end, so every item is still tested.
    for (int idle = 0; thread == 0 || idle < kIdleSpins;) {
      // Fewer than half the lead waiting: whoever gets the turn draws more, so that a run of
      // items quick to test does not leave the others waiting for the drawing.
      if (drawn.load() - taken.load() < lead / 2 && drawing.try_lock()) {
        drawAhead();
        drawing.unlock();
      }
      std::size_t item = 0;
      std::size_t slot = 0;
      if (take(item, slot)) {
        idle = 0;
        test(item, slot);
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
      // Waits a little before looking again, so that the waiting threads leave the drawing
      // thread's memory alone.
      idle += kPausesPerLook;
      for (int pause = 0; pause < kPausesPerLook; ++pause) {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
      }
    }
  });
  const std::size_t found = winner.load();
  if (found == kNone) return {};
  return {drawnAlone + found, winnerSlot};
}
