#pragma once
// What one audio source has been asked to play, and the wait before it starts. Both
// outputs keep one per source and count the wait down by the engine's frame time.
#include "platform/audio/AudioOutput.h"

namespace engine {

// Frame times add up with rounding error (three frames of 0.1 s fall short of 0.3 s by a
// few ulps): times within this many seconds count as reached.
inline constexpr float kTimeTolerance = 1e-5f;

struct ScheduledPlay {
  IAudioOutput::ClipId clip = -1;
  float volume = 1;
  bool loop = false;
  bool waiting = false;  // asked to play, delay not over yet
  float delayLeft = 0;

  void Schedule(IAudioOutput::ClipId clipToPlay, float playVolume, bool looping, float delay) {
    clip = clipToPlay;
    volume = playVolume;
    loop = looping;
    waiting = true;
    delayLeft = delay > 0 ? delay : 0;
  }
  void Cancel() { waiting = false; }
  // Counts the wait down; true on the call at which it ends. *late is how far past the
  // start this frame has already run.
  bool Advance(float dt, float* late) {
    if (!waiting) return false;
    delayLeft -= dt;
    if (delayLeft > kTimeTolerance) return false;
    waiting = false;
    if (late) *late = delayLeft < 0 ? -delayLeft : 0;
    return true;
  }
};

}  // namespace engine
