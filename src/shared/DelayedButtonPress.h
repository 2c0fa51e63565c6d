#pragma once
// The delayed press shared by the boards and the dialogs: a pressed button plays its press
// animation first, and its owner acts on it gHandleDelayedButtonPressTime later. While a press
// is pending, further presses are ignored.
#include "platform/core/Ref.h"

namespace engine {
class SceneObject;
}

class DelayedButtonPress {
 public:
  // Seconds left until the pending press is handled; 0 when none is pending.
  float m_timeToHandleDelayedButtonPress = 0;
  // The pressed button while its press is pending.
  engine::ObjectRef m_delayedButtonPressObject;

  bool IsDelayedButtonPressPending() const { return m_timeToHandleDelayedButtonPress > 0; }
  // Remembers the currently selected object (the pressed button), plays its press animation
  // and starts the countdown; ignored while a press is pending.
  void StartDelayedButtonPress();
  // The same for a given button, pressed by other means than a tap (the back key).
  void StartDelayedButtonPressOf(engine::SceneObject* pressed);
  // The same, handled on the next frame instead of after the delay: a close button, whose
  // dialog starts to leave at once while the press animation plays.
  void StartButtonPressForNextFrame(engine::SceneObject* pressed);
  // Counts the pending press down by deltaTime; returns the pressed button once its time is up
  // (and forgets it), else nullptr. A press whose button is gone ends at once, so that it does
  // not lock out the next one.
  engine::SceneObject* TakeDelayedButtonPress(float deltaTime);
};
