#pragma once
// A lock that keeps other copies of the game (a second window, a second browser tab) from
// writing the stored preferences while this copy reads, merges and writes them. Each platform
// gives its own; a store that no other process shares needs none.
namespace engine {

class IStoreLock {
 public:
  virtual ~IStoreLock() = default;
  // Waits a short while for the lock; false when another copy kept it all that time (or the
  // platform cannot lock): the caller goes on without it.
  virtual bool Acquire() = 0;
  virtual void Release() = 0;
};

}  // namespace engine
