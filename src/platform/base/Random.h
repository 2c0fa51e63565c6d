#pragma once
// The random stream: the engine's, seeded by --seed, or a test's own. Code below the engine
// (the crossword model, the dictionary) takes one passed in.

namespace engine {

class IRandom {
 public:
  virtual ~IRandom() = default;
  // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  virtual int Range(int minInclusive, int maxExclusive) = 0;
  // Uniform float in [minInclusive, maxInclusive].
  virtual float Range(float minInclusive, float maxInclusive) = 0;
  // Uniform float in [0, 1].
  float Value() { return Range(0.0f, 1.0f); }
};

}  // namespace engine
