#pragma once
// The back key (Escape on a keyboard, the phone's back button). In a dialog it presses the
// dialog's close button, if it has one; on the level screen it leaves the level for the start
// screen, its progress stored as on a focus loss; on the start screen a first press shows a
// short notice to press again, and a second one within kSecondPressTime quits the game, the
// profile saved. While the consent question waits for an answer, an ad or the store's
// confirmation is shown, or a screen or dialog is still on its way, the key is ignored, so a
// double press never leaves half a screen.
#include "platform/core/Ref.h"

class GameApp;

class BackKey {
 public:
  // Seconds after the back key has changed the screen during which it is ignored: the start
  // screen's HUD is back after ShowMapHud's 1.1 s delay and 0.5 s pop.
  static constexpr float kSettleTime = 1.6f;

  // How long the start screen's notice waits for the press that quits.
  static constexpr float kSecondPressTime = 2.0f;
  // The notice's text, and its object while it is shown.
  static constexpr int kPressAgainTextId = 460;
  static constexpr const char* kNoticeName = "press_again_notice";

  // What one press did.
  enum class Outcome { Ignored, PressedDialogButton, CancelledSquareHint, LeftLevel, AskedToPressAgain, Quit };

  // Once a frame: acts when the key was pressed this frame.
  void Update(GameApp& app, float deltaTime);
  // One press of the key.
  Outcome Press(GameApp& app);

 private:
  void ShowPressAgainNotice(GameApp& app);
  void HidePressAgainNotice();

  float m_settleTimeLeft = 0;
  float m_quitArmedTimeLeft = 0;
  engine::ObjectRef m_notice;
};
