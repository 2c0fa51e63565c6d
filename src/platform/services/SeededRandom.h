#pragma once
// Random draws that a seed fixes on every platform: the Mersenne Twister is specified by the
// standard, but the standard distributions are not, so the mapping to ranges is our own.
#include <cstdint>
#include <random>

#include "platform/services/Services.h"

namespace engine {

class SeededRandom final : public IRandom {
 public:
  explicit SeededRandom(std::uint32_t seed) : m_engine(seed), m_seed(seed) {}

  // Uniform in [minInclusive, maxExclusive) by masked rejection: exact, no modulo bias.
  int Range(int minInclusive, int maxExclusive) override;
  // minInclusive + (maxInclusive - minInclusive) * u, u uniform on the 2^24 + 1 points k / 2^24.
  float Range(float minInclusive, float maxInclusive) override;

  std::uint32_t Seed() const { return m_seed; }
  // The next raw 32-bit draw.
  std::uint32_t NextBits() { return static_cast<std::uint32_t>(m_engine()); }

 private:
  std::mt19937 m_engine;
  std::uint32_t m_seed;
};

}  // namespace engine
