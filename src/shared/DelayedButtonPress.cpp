/*
 * Holds one button press back while its animation plays, then hands it to the owner. A start
 * method stores the button and the countdown, and the owner calls TakeDelayedButtonPress with each
 * frame's time until it returns the button.
 */
#include "shared/DelayedButtonPress.h"

#include <limits>

#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/ui/EventSystem.h"
#include "shared/CommonFunctions.h"
#include "shared/Globals.h"

void DelayedButtonPress::StartDelayedButtonPress() {
  StartDelayedButtonPressOf(engine::Engine::Get().Events().CurrentSelectedObject());
}

void DelayedButtonPress::StartDelayedButtonPressOf(engine::SceneObject* pressed) {
  if (IsDelayedButtonPressPending()) return;
  m_timeToHandleDelayedButtonPress = Globals::gHandleDelayedButtonPressTime;
  m_delayedButtonPressObject = pressed;
  CommonFunctions::PlayButtonPressAnim(pressed);
}

void DelayedButtonPress::StartButtonPressForNextFrame(engine::SceneObject* pressed) {
  // Checked here as well as in the call below: otherwise the write after it would cut short a
  // press already counting down.
  if (IsDelayedButtonPressPending()) return;
  StartDelayedButtonPressOf(pressed);
  // Pending, and over after any frame's time.
  m_timeToHandleDelayedButtonPress = std::numeric_limits<float>::min();
}

engine::SceneObject* DelayedButtonPress::TakeDelayedButtonPress(float deltaTime) {
  if (!IsDelayedButtonPressPending()) return nullptr;
  if (!m_delayedButtonPressObject) {
    m_timeToHandleDelayedButtonPress = 0;
    return nullptr;
  }
  // With 0.15 s to wait and frames of 0.1 s, the second call returns the button.
  m_timeToHandleDelayedButtonPress -= deltaTime;
  if (IsDelayedButtonPressPending()) return nullptr;
  m_timeToHandleDelayedButtonPress = 0;
  engine::SceneObject* pressed = m_delayedButtonPressObject.Get();
  m_delayedButtonPressObject = {};
  return pressed;
}
