#include "platform/services/SeededRandom.h"

#include <algorithm>

namespace engine {

int SeededRandom::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // The span fits 32 unsigned bits even for the whole int range.
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  std::uint32_t mask = span - 1;
  mask |= mask >> 1;
  mask |= mask >> 2;
  mask |= mask >> 4;
  mask |= mask >> 8;
  mask |= mask >> 16;
  std::uint32_t draw = 0;
  do {
    draw = NextBits() & mask;
  } while (draw >= span);  // accepted with probability above one half per try
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) + draw);
}

float SeededRandom::Range(float minInclusive, float maxInclusive) {
  // 25 bits select one of 2^24 + 1 equally likely points, so both ends can be drawn.
  std::uint32_t k = 0;
  do {
    k = NextBits() >> 7;
  } while (k > (1u << 24));
  const float u = static_cast<float>(k) / static_cast<float>(1u << 24);
  const float value = minInclusive + (maxInclusive - minInclusive) * u;
  const float low = std::min(minInclusive, maxInclusive), high = std::max(minInclusive, maxInclusive);
  return std::clamp(value, low, high);
}

}  // namespace engine
