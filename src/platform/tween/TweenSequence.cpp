/*
 * Keeps a running start time: each appended tween is delayed to it, then its duration moves it
 * forward.
 */
#include "platform/tween/TweenSequence.h"

namespace engine {

TweenHandle& TweenSequence::Then(TweenHandle& tween) {
  tween.SetDelay(m_nextStart);
  m_nextStart += tween.Duration();
  return tween;
}

TweenHandle TweenSequence::Then(TweenHandle&& tween) { return Then(tween); }

TweenSequence& TweenSequence::Wait(float seconds) {
  m_nextStart += seconds;
  return *this;
}

}  // namespace engine
