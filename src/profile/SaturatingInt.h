#pragma once
// Sums of the profile's coins and counters stop at the ends of the 32-bit range instead of
// wrapping round: a balance near the top that earns more stays at the top.
#include <algorithm>
#include <cstdint>
#include <limits>

inline int SaturatingAdd(int a, int b) {
  const std::int64_t sum = std::int64_t{a} + std::int64_t{b};
  return static_cast<int>(
      std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

inline int SaturatingSub(int a, int b) {
  const std::int64_t difference = std::int64_t{a} - std::int64_t{b};
  return static_cast<int>(
      std::clamp<std::int64_t>(difference, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
