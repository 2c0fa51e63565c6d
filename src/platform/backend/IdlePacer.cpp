/*
 * Turns a running count of quiet frames into the time the loop may wait for input.
 */
#include "platform/backend/IdlePacer.h"

#include <algorithm>

namespace engine {

void IdlePacer::FrameDone(bool drew, double secondsToNextEvent) {
  const bool moving = secondsToNextEvent <= 0;
  m_quietFrames = drew || moving ? 0 : m_quietFrames + 1;
  m_nextEvent = secondsToNextEvent;
}

double IdlePacer::IdleWait() const {
  if (m_quietFrames < kQuietFramesBeforeIdle) return 0;
  // An event 2 s away still gives 0.09.
  return std::clamp(m_nextEvent, 0.0, kMaxIdleWait);
}

}  // namespace engine
