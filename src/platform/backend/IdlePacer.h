#pragma once
// When the window loop may rest: while the picture changes or a tween moves something, every
// frame runs at the frame rate; once several frames in a row drew nothing, the loop waits for
// input, but wakes in time for the next tween or delayed call and at least every
// kMaxIdleWait seconds, so the game's own countdowns still run on real time.
namespace engine {

class IdlePacer {
 public:
  // Frames that drew nothing before the loop starts to wait: a short still moment inside an
  // animation keeps the full rate.
  static constexpr int kQuietFramesBeforeIdle = 10;
  // Below the 0.1 s cap of a frame's time, so no time is lost while waiting.
  static constexpr double kMaxIdleWait = 0.09;

  // After a frame: whether it drew, and the tweening timer's seconds to its next event.
  void FrameDone(bool drew, double secondsToNextEvent);
  // Seconds the loop may wait for input before the next frame; 0: run it at the frame rate.
  double IdleWait() const;
  // Input or a window change: the next frames run at the frame rate.
  void Wake() { m_quietFrames = 0; }

 private:
  int m_quietFrames = 0;
  double m_nextEvent = 0;
};

}  // namespace engine
