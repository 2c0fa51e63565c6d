#pragma once
// A clock that only moves when told to: tests and headless runs.
#include <cstdint>

#include "platform/services/Services.h"

namespace engine {

class FixedClock final : public IClock {
 public:
  explicit FixedClock(std::int64_t milliseconds = 0) : m_now(milliseconds) {}
  std::int64_t NowMilliseconds() override { return m_now; }
  int LocalOffsetMinutes(std::int64_t /*milliseconds*/) override { return m_offsetMinutes; }
  void Set(std::int64_t milliseconds) { m_now = milliseconds; }
  void Advance(std::int64_t milliseconds) { m_now += milliseconds; }
  void SetLocalOffsetMinutes(int minutes) { m_offsetMinutes = minutes; }

 private:
  std::int64_t m_now;
  int m_offsetMinutes = 0;
};

}  // namespace engine
