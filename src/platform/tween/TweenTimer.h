#pragma once
// Placeholder until the tweening timer lands: the engine only needs these two calls.
namespace engine {
class TweenTimer {
 public:
  void Advance(float) {}
  void Clear() {}
};
}  // namespace engine
