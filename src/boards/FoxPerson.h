#pragma once
// The fox on the start screen: picks its idle clips, starts an action clip when the start
// screen comes up, and pops the speech bubble up when its animation asks for it. Lives on
// "person/character_root/ferret", next to the fox's animator.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class FoxPerson : public engine::Behaviour {
 public:
  // The idle variant chosen last; -1 before the first.
  int m_prevRandomStay = -1;
  // "character_bubble", a sibling of the fox's object; found on first use.
  engine::ObjectRef m_bubble;
  // The bubble has popped up since it was last hidden.
  bool m_buubleWasShown = false;

  const char* TypeName() const override { return "FoxPerson"; }
  // The animation's events "ShowBubble" and "StayAnimFinished".
  void OnAnimationEvent(const std::string& function) override;

  // Fires "action_1", "action_2" or "action_3" and hides the bubble.
  void StartActionAnim();
  // End of an idle clip: fires "stay_2" or "stay_3", never the one fired last.
  void StayAnimFinished();
  // Pops the bubble up, once until it is hidden again.
  void ShowBubble();
  void HideBubble();
  void InitBubbleObj();
  // Behind an open dialog the fox stands still in its pose and goes on where it stopped once
  // the dialog has gone: a still dialog is a still screen, not one redrawn for a fox no one
  // is watching.
  void HoldStill(bool hold);

 private:
  void FireTrigger(const std::string& trigger);

  bool m_holdingStill = false;
  float m_speedBeforeHold = 1;
};
