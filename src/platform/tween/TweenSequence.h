#pragma once
// Tweens that run one after another: each step starts when the step before it ends, so a
// chain is written as its steps and their durations instead of as hand-added delays.
//
//   TweenSequence shake(0.5f);  // the first step starts 0.5 s from now
//   shake.Then(timer.RotateZ(object, 15, 0.2f));
//   shake.Then(timer.RotateZ(object, 0, 0.1f)).OnComplete(...);
//
// Steps are delayed the moment they are appended, so append them right after creating them.
// Delays add up in float seconds, as hand-written delays do.
#include "platform/tween/TweenHandle.h"

namespace engine {

class TweenSequence {
 public:
  explicit TweenSequence(float startDelay = 0) : m_nextStart(startDelay) {}

  // Delays the new tween until the steps before it have ended; returns it for easing and
  // callbacks. An empty handle (its object was missing) takes no time.
  TweenHandle& Then(TweenHandle& tween);
  TweenHandle Then(TweenHandle&& tween);
  // The next step starts this many seconds later.
  TweenSequence& Wait(float seconds);
  // Seconds from now until the last appended step ends.
  float End() const { return m_nextStart; }

 private:
  float m_nextStart;
};

}  // namespace engine
