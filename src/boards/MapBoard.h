#pragma once
// The start screen: the play button labelled with the next level, the settings button, the
// coin counter and the fox with its phrase. It opens dark and fades in, now and then offers
// the more-games dialog, blinks the play button for a first-time player, and turns a press on
// play into the start of a level: the next one, or a random earlier one once all are done.
#include "boards/BaseBoard.h"
#include "platform/core/Ref.h"

namespace engine {
class SceneObject;
}

class UserConsentController;

class MapBoard : public BaseBoard {
 public:
  MapBoard();
  ~MapBoard() override;

  // Seconds from the press on play to the level screen taking over.
  static constexpr float kStartLevelDelay = 0.85f;
  // Seconds between two blinks of the play button for a first-time player.
  static constexpr float kTutorialBlinkPeriod = 2.0f;
  // A blink: the play button swells to this share of its size and back, twice, each half this long.
  static constexpr float kTutorialBlinkScale = 1.1f;
  static constexpr float kTutorialBlinkHalfTime = 0.15f;
  static constexpr int kTutorialBlinkPulses = 2;

  // The consent flow, on the scene object "UserConsent".
  engine::Ref<UserConsentController> _userConsentController;
  // The one-time more-games check has run.
  bool m_wasFirstUpdate = false;
  float m_timeFromBlinkStartButton = 0;
  // The launch fade-in has been started.
  bool _wasUnfadeAfterStart = false;

  const char* TypeName() const override { return "MapBoard"; }
  void Start() override;
  void Update() override;
  void ShowMapHud() override;

  // Lowers the coin counter by Globals::gSafeAreaDelta once the safe area is known.
  void ApplaySafeArea();
  // Every eleventh launch from level 10 on opens the more-games dialog.
  void StartMoreGamesIfNeed();
  // At level 1 the play button pulses twice every two seconds.
  void UpdateTutorial();
  // Acts on a HUD button once its press delay has run out.
  void HandleDelayedButtonPress();

  // The level the play button starts: the highest available one, or, once every level is
  // done, a random earlier one (Globals::gLastRandomLevels keeps the recent picks).
  static int ChooseLevelToPlay(int maxAvailableLevel);
  // A level that could not be played (ILevelScreen::StartLoadCrossword said so) is never won:
  // the start screen takes over again with its HUD, tells the player, and passes the level
  // over, so that play goes on with the next one instead of the same broken level.
  void ReturnFromUnplayableLevel(int level);

  // A level from 1 to maxAvailableLevel - 1 (the last level, once every level is done) that
  // was not picked lately.
  static int ChooseRandomEarlierLevel(int maxAvailableLevel);
  // The fox's phrase for what play leads to: the level left unfinished, which play resumes;
  // else the next level, the end of the game, or the tutorial's greeting at level 1.
  void SetPhraseForTheNextLevel();

 private:
  void OnPlayPressed();
  // Loads the chosen level on the level screen and hands it the HUD and the input.
  void StartChosenLevel();
  // A level entered without the play button (the --level flag, the autoplay bot) takes the
  // HUD: the start screen steps back at once.
  void StepBackForActiveLevelScreen();
  void WriteDebugLevelText();
  void FindUserConsentController();
};
