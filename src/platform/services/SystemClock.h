/*
 * Reads the system clock afresh on each call, so results can jump backwards when the time is
 * adjusted.
 */
#pragma once
// The real wall clock.
#include <chrono>
#include <cstdint>

#include "platform/services/Services.h"

namespace engine {

class SystemClock final : public IClock {
 public:
  std::int64_t NowMilliseconds() override {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  }
};

}  // namespace engine
