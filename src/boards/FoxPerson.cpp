/*
 * Drives the fox's animator through triggers and answers the events its animation sends back. The
 * end of one idle clip picks the next, and another event pops up the speech bubble, which an
 * action clip hides again.
 */
#include "boards/FoxPerson.h"

#include "platform/anim/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenTimer.h"
#include "shared/CommonFunctions.h"

using engine::Engine;
using engine::SceneObject;

void FoxPerson::OnAnimationEvent(const std::string& function) {
  if (function == "ShowBubble")
    ShowBubble();
  else if (function == "StayAnimFinished")
    StayAnimFinished();
}

void FoxPerson::FireTrigger(const std::string& trigger) {
  engine::Animator* animator = Owner() ? Owner()->GetComponent<engine::Animator>() : nullptr;
  if (CommonFunctions::myassert(animator != nullptr, "FoxPerson: the fox has no animator"))
    animator->SetTrigger(trigger);
}

void FoxPerson::StartActionAnim() {
  const int variant = Engine::Get().Random().Range(1, 4);
  FireTrigger("action_" + std::to_string(variant));
  HideBubble();
}

void FoxPerson::StayAnimFinished() {
  engine::IRandom& random = Engine::Get().Random();
  // The upper bound is exclusive. After 2, draws of 1 and 2 are thrown away until 3 comes.
  int variant = random.Range(1, 4);
  // Variant 1 only opens the idle chain; after it 2 and 3 take turns.
  while (variant == 1 || variant == m_prevRandomStay) variant = random.Range(1, 4);
  m_prevRandomStay = variant;
  FireTrigger("stay_" + std::to_string(variant));
}

void FoxPerson::InitBubbleObj() {
  if (m_bubble) return;
  SceneObject* parent = Owner() ? Owner()->Parent() : nullptr;
  m_bubble = parent ? parent->FindChild("character_bubble") : nullptr;
  CommonFunctions::myassert(static_cast<bool>(m_bubble), "FoxPerson: no character_bubble beside the fox");
}

void FoxPerson::ShowBubble() {
  if (m_buubleWasShown) return;
  InitBubbleObj();
  SceneObject* bubble = m_bubble.Get();
  if (!bubble) return;
  // Set only once the bubble is found, so a failed lookup is tried again at the next event.
  m_buubleWasShown = true;
  bubble->SetActive(true);
  bubble->localScale = {0, 0, 0};
  Engine::Get().Tweens().Scale(bubble, {1, 1, 1}, 0.4f).SetEase(engine::Ease::OutBack);
}

void FoxPerson::HideBubble() {
  // Hiding may come before the first pop-up, so the bubble is looked up here too.
  InitBubbleObj();
  if (SceneObject* bubble = m_bubble.Get()) {
    // A pop-up still running would bring the hidden bubble back to full size.
    Engine::Get().Tweens().CancelAll(bubble);
    bubble->SetActive(false);
  }
  m_buubleWasShown = false;
}

void FoxPerson::HoldStill(bool hold) {
  engine::Animator* animator = Owner() ? Owner()->GetComponent<engine::Animator>() : nullptr;
  // MapBoard calls this every frame. Without the equality test a second hold would store the speed
  // 0, and the fox would stay frozen after release.
  if (!animator || hold == m_holdingStill) return;
  m_holdingStill = hold;
  if (hold) {
    m_speedBeforeHold = animator->speed;
    animator->speed = 0;
  } else {
    animator->speed = m_speedBeforeHold;
  }
}
