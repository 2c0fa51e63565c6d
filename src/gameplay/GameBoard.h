#pragma once
// The level screen: loads a level onto the letter ring and the crossword grid, turns the
// pointer into a selection of letters, judges released words, sells hints, shuffles the ring,
// saves and restores an unfinished level, runs the win sequence and the tutorial of level 1.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "boards/BaseBoard.h"
#include "boards/LevelScreen.h"
#include "crossword/CrosswordWord.h"
#include "gameplay/LevelInfoLine.h"
#include "gameplay/NotANounReason.h"
#include "gameplay/SideLevel.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/tween/TweenHandle.h"

namespace engine {
class SceneObject;
}

class Cell;
class CrosswordWordCell;

class GameBoard : public BaseBoard, public ILevelScreen {
 public:
  GameBoard();
  ~GameBoard() override;

  const char* TypeName() const override { return "GameBoard"; }
  void Start() override;
  void Update() override;
  void HideGameHud(bool smooth, bool fromWinDialog) override;
  void UpdateGameTexts() override;

  // Every word is open: input is closed and the win sequence runs.
  bool m_gameplayFinished = false;

  // --- What the rest of the game reads of the level being played ---
  // The cells of the word being spelled, in order.
  const std::vector<engine::Ref<Cell>>& SelectedWord() const { return m_selectedWord; }
  // The words found in this level, in the order found.
  const std::vector<std::string>& CollectedWords() const { return m_collectedWords; }
  // The level's crossword, in file order; none between levels.
  const std::shared_ptr<CrosswordList>& ActiveCrossword() const { return m_activeUserCrosswordWords; }
  int LevelId() const { return m_levelId; }
  // The side level being played (the daily puzzle); none for a numbered level.
  const std::optional<SideLevel>& PlayedSideLevel() const { return m_sideLevel; }
  // The letter cells stand at their places on the ring, no move running.
  bool SymbolCellsShown() const { return m_symbolCellsWasShown; }
  // The level was resumed from its saved progress.
  bool LevelResumed() const { return m_levelResumed; }
  // Seconds until the chest flies to the win dialog; below 0 when no win sequence waits.
  float TimeToChestFlight() const { return m_timeToStartChestFlyToWinDialog; }

 private:
  // Tests read and set the state below through their own seam.
  friend struct GameBoardTestAccess;

  // Templates the screen instantiates.
  std::string m_flyParticleObj = "Prefabs/particles/fly_board_pt";
  std::string m_flyParticleRingObj = "Prefabs/particles/particles_ring";
  std::string m_wordTrailObj = "Prefabs/word_trail";
  std::string m_wordFieldRedObj = "Prefabs/word_field_red";
  std::string m_tutorialHandObj = "Prefabs/tutorial_hand";
  std::string m_debugBigTextLabelObj = "Prefabs/debug_big_text_label";

  // --- State of the level ---
  std::vector<engine::Ref<Cell>> m_selectedWord;
  std::vector<std::string> m_collectedWords;
  engine::ObjectRef m_playerCrosswordVisualization;
  std::vector<std::shared_ptr<CrosswordWordCell>> m_allCreatedCells;
  float m_timeFromCoinsJumpAnim = 0;
  float m_timeFromLastTutorHand = 2;
  float m_timeFromLastCollectedWord = 0;
  engine::ObjectRef m_handToturialObj;
  bool m_symbolCellsWasShown = false;
  float m_timeToStartChestFlyToWinDialog = -1;
  float m_timeToCreateWinDialog = -1;
  bool m_winDialogShouldBeAccelerated = false;
  std::vector<engine::ObjectRef> m_selectedWordTrail;
  // The word being spelled was typed: its trail ends on its last cell, not at the pointer.
  bool m_wordTyped = false;
  // A press that answered the armed square hint: the ring ignores it until it is released.
  bool m_pointerTakenBySquareHint = false;
  int m_levelId = 1;
  // The level being played was resumed from its saved progress: the player came back to it,
  // which is not a new level start.
  bool m_levelResumed = false;
  // When the last forced interstitial was shown (the clock's milliseconds); none yet this run.
  std::optional<std::int64_t> m_lastForcedAdAt;
  // The level's number and its open words, above the grid.
  LevelInfoLine m_levelInfo;
  bool m_tutorialTextLableShown = false;
  std::shared_ptr<CrosswordList> m_activeUserCrosswordWords;
  NotANounReason m_notANounReason;

  // The level outside the numbered run being played (the daily puzzle); none for a numbered one.
  std::optional<SideLevel> m_sideLevel;

 public:
  // --- Loading ---
  bool StartLoadCrossword(int levelId) override;
  // Loads a level outside the numbered run; false (logged) when it cannot be played.
  bool StartLoadSideLevel(SideLevel level);
  // The identity of the level in its resume record: its number, or the side level's own.
  std::string ProgressId() const;
  BaseBoard& Board() override { return *this; }
  void BuildActiveUserCrosswordVisualization(const std::string& hash);
  void ShowSymbolCells();
  void ShowCrossword();
  void AddCoinsToAdditionalWord();
  // Makes the level screen the active one with its HUD shown and loads the level: the start
  // of a level without the start screen (the --level flag, tests, benchmarks). A level that
  // cannot be played hands the player back to the start screen, as play would.
  void PlayLevelDirectly(int levelId);

  // --- Letter selection ---
  void UpdateMouseInput();
  void WasMouseMove();
  Cell* GetCellOverMouse() const;
  // A new word from this cell; the tutorial's invitation and hand step aside.
  void StartWordAt(Cell* cell);
  void AddCellToWord(Cell* cell);
  // Takes letters off the end of the word until keepCount are left.
  void ShortenWordTo(std::size_t keepCount);
  // The end of a word, by a release or Enter: judged, then the ring is free again.
  void JudgeSelectedWord();
  std::string GetSelectedWord() const;
  void ClearWord(bool wordWasCollected);
  static void SetWorldFiledWord(engine::SceneObject* worldFiled, const std::string& word, bool needSmooth);
  static void SetWordFiledWidth(engine::SceneObject* worldFiled, float needWidth);
  void UpdateWordTrail(engine::Vec3 pos);
  void SetIgnoreInputTime(float ignoreTime);

  // --- Keyboard (GameBoardKeyboard.cpp) ---
  // Typed letters select ring cells, Backspace takes the last one off, Enter judges the
  // word, Space presses the shuffle button.
  void UpdateKeyboardInput();
  // Whether the keyboard may play now: the ring settled, no dialog or platform screen over
  // the level, no drag, no button press pending, the level not won.
  bool KeyboardMayPlay() const;
  void TypeLetter(char32_t letter);

  // --- Collecting words (GameBoardWords.cpp; the bonus words: GameBoardBonusWords.cpp) ---
  bool TryCollectSelectedWord();
  bool IsCrosswordWord(const std::string& word) const;
  int GetCollectedNotInCrosswordWordsCount() const;
  // The bonus words found, in the order found.
  std::vector<std::string> GetCollectedBonusWords() const;
  // A tap on the chest: the list of the bonus words found so far.
  void ShowBonusWordsList();
  bool IsCrosswordFullyOpened() const;
  void BlinkCollectedAdditionalWordsCount();
  // Every bonus word on offer has been found.
  bool IsChestFull() const;
  // The moment the last bonus word lands in the chest: its own badge, sound and pulses. The
  // coins stay those of the bonus words, paid with the win.
  void CelebrateFullChest();
  void SpawnAndFlyParticleObj(engine::Vec3 globalPosStart, engine::Vec3 globalPosEnd, float flyTime);
  // Bonus words the board offers: the words it can spell that are not crossword words.
  int GetBonusWordsOnOffer() const;

  // --- Coins ---
  void UpdateStartCoinsJumpAnim();

  // --- Buttons ---
  void HandleDelayedButtonPress();
  void UseHint();
  void ShuffleCells();
  // The forced interstitial of a level start (GameBoardForcedAd.cpp): not when the level was
  // resumed, and never sooner than the build's minimum time after the last one.
  void StarForceAdIfNeed();
  void DrawCrosswordDebugInfo();

  // --- The hint on a chosen square (GameBoardSquareHint.cpp) ---
  // Pressed with the coins for it, the square-hint button waits for a tap on the grid: a
  // closed square opens its letter for gUseSquareHintCost; an open square does nothing; a tap
  // elsewhere, the back key or the button again cancels, free of charge.
  bool m_squareHintArmed = false;
  void PressSquareHint();
  void ArmSquareHint();
  // Ends the waiting without a charge; false when it was not waiting.
  bool CancelSquareHint();
  // The pointer while the hint waits; true when it took this frame's pointer from the ring.
  bool UpdateSquareHintInput();
  // The grid's cell under a world point, within half the square pitch of its centre; or nullptr.
  CrosswordWordCell* GridCellAt(engine::Vec3 worldPoint) const;
  // Opens the closed letter of that square (and the crossing words' letter there) for the
  // hint's price; false, charging nothing, for a square that is open or not on the grid.
  bool OpenSquareByHint(const CrosswordWordCell& cell);

  // "Level 4 · 3/7": the level's number and how many of its crossword words are open.
  std::string LevelInfoText() const;

  // --- Saved progress ---
  // The resume record of the level being played; "" when nothing is to be kept (no word
  // found and no letter open, the level won, the screen not active).
  std::string GetSerializationStr() const;
  // Applies the stored progress of this level, if any; sets m_levelResumed when it did.
  void TryApplaySavedProgress();

  // --- Back key (GameBoardBackKey.cpp) ---
  // Whether the back key may leave the level now: a level is being played and nothing is on
  // its way (the ring still arriving, a button press pending, the win sequence running).
  bool CanLeaveByBackKey() const;
  // Leaves the level for the start screen: the ring and the grid slide out, the level HUD
  // goes and the start screen takes over. The caller stores the level's progress first.
  void LeaveLevelForStartScreen(BaseBoard& startScreen);

  // --- Completion ---
  void CheckCrosswordFullyOpened(float addVisualDelay);
  void HideSymbolCells();
  void HideCrossword();
  void StartFlyChestToWinDialog();
  void UpdateTimeStartChestFlyToWinDialog();
  void UpdateTimeToCreateWinDialog();
  void AccelerateWinDialog();
  void StartChestDropCoinsAnim() override;

  // --- Tutorial (level 1) ---
  void UpdateTutorial();
  void ShowTutorialHand();
  void ShowTutorialTextLabel();
  void HideTutorialTextLabel();

  // Passes an opened square on to every word of the crossword, in list order.
  static void WasOpenedLetter(const CrosswordList& crossword, int posx, int posy);

  // Plays a sound effect when the sound player is running.
  static void PlayBoardSound(const std::string& soundName);

 private:
  // Delayed steps of the level being played (the cells' arrival, the slide-out of a won
  // level); a new level load cancels them so they never act on the next level.
  std::vector<engine::TweenHandle> m_levelCalls;
  // A copy of the word field under its parent, at its place, for the word's flight.
  engine::SceneObject* CloneWordField(float scaleFactor) const;
  void ShakeAboutZ(engine::SceneObject* object) const;
  // The red copy of the word field of a refused word, at the field's place, showing `text`.
  engine::SceneObject* SpawnRedWordField(const std::string& text) const;
  void EndTutorialHandEarly();
  engine::SceneObject* InstantiateUnder(const std::string& path, engine::SceneObject* parent) const;
  void DestroyLater(engine::SceneObject* object, float seconds) const;
  // The load shared by numbered and side levels, from the level's crossword.
  bool LoadCrossword(int levelId, std::shared_ptr<CrosswordList> crossword);
};
