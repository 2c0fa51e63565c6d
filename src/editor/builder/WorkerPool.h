#pragma once
// A fixed set of worker threads for the level generator's independent searches. ParallelFor
// runs body(0) .. body(count - 1), each exactly once, and returns when all have finished; the
// calling thread takes part, so a body may itself call ParallelFor (the inner loop is then
// served first by whoever is free). With one thread everything runs on the caller, in order.
// Indices are handed out in chunks (ChunkSize), each chunk run in order on one thread, and a
// loop wakes only as many sleeping workers as it has chunks for beyond the caller's: waking a
// thread costs more than a short search, so a loop of two never disturbs the other twelve.
// FirstInOrder finds the first item of a stream, drawn one after another, that passes a test
// run on every thread.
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
  // How many consecutive indices of a loop of `count` one hand-out gives: about four chunks
  // per thread, so that uneven bodies still spread, and one index for short loops.
  std::size_t ChunkSize(std::size_t count) const;
  // Sleeping workers woken so far (each wake is one system call).
  std::size_t WakeupsSent() const;

  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  struct Found {
    std::size_t m_index = kNone;  // in draw order
    std::size_t m_slot = kNone;
  };
  // Items held at once, each in its own slot 0 .. Slots() - 1.
  std::size_t Slots() const { return static_cast<std::size_t>(Threads()) * kSlotsPerThread; }
  // draw(slot) puts the next item of a stream into the slot, false when there is none left;
  // judge(slot) tests the item in it. Returns the first item in draw order that passes, as if
  // they were tested one by one: the first `alone` on the caller alone (most streams end in
  // a few), then on every thread, each drawing a few ahead when it finds none ready (one
  // thread at a time, in order); items drawn after the one that passes may be tested too,
  // their results unused. None when no item passes. The slot of the item found keeps it.
  Found FirstInOrder(std::size_t alone, const std::function<bool(std::size_t slot)>& draw,
                     const std::function<bool(std::size_t slot)>& judge);

 private:
  struct Loop {
    const std::function<void(std::size_t)>* body;
    std::size_t count;
    std::size_t chunk;
    std::size_t next = 0;      // the next index to hand out (under m_mutex)
    std::size_t finished = 0;  // bodies that have returned (under m_mutex)
    bool callerWaiting = false;
  };

  // Items drawn ahead per thread, and slots: room for those and the ones being tested.
  static constexpr std::size_t kLeadPerThread = 8;
  static constexpr std::size_t kSlotsPerThread = kLeadPerThread + 1;

  void WorkerMain();
  // Takes the next chunk [begin, end) of the newest loop that has one left; false when none has.
  bool TakeChunk(Loop*& loop, std::size_t& begin, std::size_t& end);
  void Finish(Loop& loop, std::size_t done);

  mutable std::mutex m_mutex;
  std::condition_variable m_workAvailable;
  std::condition_variable m_loopFinished;
  std::vector<Loop*> m_loops;  // loops with indices left, oldest first
  int m_idleWorkers = 0;       // workers asleep, or about to be, on m_workAvailable
  int m_wakesPending = 0;      // of them, woken and not yet up
  std::size_t m_wakeupsSent = 0;
  bool m_stopping = false;
  std::vector<std::thread> m_workers;
};
