#pragma once
// The real wall clock, with the device's time zone.
#include <chrono>
#include <cstdint>
#include <ctime>

#include "platform/services/Services.h"

namespace engine {

class SystemClock final : public IClock {
 public:
  std::int64_t NowMilliseconds() override {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  }
  int LocalOffsetMinutes(std::int64_t milliseconds) override {
    const std::time_t seconds = static_cast<std::time_t>(milliseconds / 1000);
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return 0;
    return static_cast<int>(local.tm_gmtoff / 60);
  }
};

// The system clock moved by a fixed number of milliseconds: a run on another date (--date).
class ShiftedClock final : public IClock {
 public:
  explicit ShiftedClock(std::int64_t shiftMilliseconds) : m_shift(shiftMilliseconds) {}
  std::int64_t NowMilliseconds() override { return m_clock.NowMilliseconds() + m_shift; }
  int LocalOffsetMinutes(std::int64_t milliseconds) override { return m_clock.LocalOffsetMinutes(milliseconds); }

 private:
  SystemClock m_clock;
  std::int64_t m_shift;
};

}  // namespace engine
