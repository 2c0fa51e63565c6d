#pragma once
// A bot that plays the game like a person, through the real pointer path only: every press is
// a queued pointer down and up (or a drag) at the screen position of what it touches. Once in
// a run it opens a square of its choice with the square hint (the button, then a tap on a
// closed square), and for part of a run it plays with calmer motion, switched on and off again
// in the options dialog of the start screen.
// On the start screen it presses play once the screen has faded in and the button names the
// next level. On the level screen it presses on the cell of a word's first letter, moves over
// the cells of the following letters and releases: it traces the crossword words in order, now
// and then a bonus word (a word the ring spells that the crossword does not hold), buys a hint
// with the hint button and shuffles the ring with the shuffle button from time to time, and
// taps once to hurry the win sequence. When the win dialog has counted up its reward it presses
// continue and waits for the coins to land; now and then it first watches a rewarded ad to the
// end to double the reward. Once it buys a coin pack (or, told so, the no-ads pack): coin
// counter, the pack's buy button, buy on the store's panel. It agrees to the consent question, closes ad cards as soon
// as they let it (a rewarded one once it has paid), and closes any other dialog. It quits when it has won its quota, or
// when every level is done (the play button would pick earlier levels).
#include <set>
#include <string>
#include <vector>

#include "platform/backend/InputEvent.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {
class HeadlessBackend;
class SceneObject;
}  // namespace engine

class GameApp;
class GameBoard;
class MapBoard;
class WinDialog;

// When the bot does more than trace the crossword. A value of 0 turns that habit off.
struct AutoplayHabits {
  // One bonus word after every this many crossword words, while the level offers any.
  int bonusWordEvery = 2;
  // One hint per level from this level on, when the profile has the coins.
  int hintFromLevel = 3;
  // The square hint, once a run: on the first level from this one on with the coins for it.
  int squareHintFromLevel = 4;
  // One shuffle on the levels whose number is a multiple of this.
  int shuffleEveryLevels = 4;
  // Calmer motion is switched on in the options once this many levels are won, and off again
  // at calmMotionUntilWins (0: left on); calmMotionFromWins 0 leaves the switch alone.
  int calmMotionFromWins = 2;
  int calmMotionUntilWins = 5;
  // On every this many-th win dialog, the reward is doubled with a rewarded ad when one is offered.
  int doubleRewardEvery = 3;
  // Once this many levels are won, one coin pack is bought in the store (from the coin counter).
  int buyPackAfterWins = 4;
  // That purchase is the no-ads pack instead of coin pack 1.
  bool buyNoAdsPack = false;
  // Once this many levels are won, today's daily puzzle is played (button, calendar, play) when
  // it is not solved yet.
  int dailyAfterWins = 2;
};

class Autoplay {
 public:
  // levelsToWin: levels to win before quitting; 0 plays on to the last level.
  explicit Autoplay(int levelsToWin, AutoplayHabits habits = {});

  // The headless loop calls this before each frame's input is fed.
  void BeforeFrame(engine::HeadlessBackend& backend, int frame);

  // What the game confirmed: levels won (win dialogs seen), continue presses the game took,
  // coins those presses paid, bonus words it took, hints it sold, shuffles it made.
  int m_levelsWon = 0;
  int m_continues = 0;
  int m_coinsRewarded = 0;
  int m_bonusWordsCollected = 0;
  int m_hintsUsed = 0;
  int m_squareHintsUsed = 0;
  int m_calmMotionSwitches = 0;
  int m_shuffles = 0;
  int m_rewardsDoubled = 0;
  int m_packsBought = 0;
  int m_dailyPuzzlesWon = 0;

 private:
  enum class Action { None, CrosswordWord, BonusWord, Hint, Shuffle, SquareHint, SquareHintTap };

  // --- The screens ---
  void PlayLevelScreen(engine::HeadlessBackend& backend, int frame, GameBoard& board);
  void OnWinDialog(engine::HeadlessBackend& backend, int frame, WinDialog& dialog, const GameBoard* board);
  void OnStartScreen(engine::HeadlessBackend& backend, int frame, GameApp& app, MapBoard& map);
  // Closes a listed dialog other than the win dialog (or buys in the store); true while one is listed.
  bool HandleOtherDialogs(engine::HeadlessBackend& backend, int frame, GameApp& app);
  bool WantsPack() const;
  bool WantsDaily() const;
  // Taps the press once, or again after a while when it did nothing; false when not reachable.
  bool PressOnce(engine::HeadlessBackend& backend, int frame, const engine::SceneObject& object);
  // Reports a purchase once its coins are in.
  void SettlePurchase();
  // Answers what lies above the game (the consent question, an ad card, the local store's
  // panel); true while one is there.
  bool HandleOverlays(engine::HeadlessBackend& backend, int frame);
  // Waits for the coins of the last continue to land; true while they are on their way.
  bool AwaitReward(int frame);

  // --- Pointer ---
  // Whether a press at the object's screen position would land on it (nothing drawn above it).
  static bool Reachable(const engine::SceneObject& object);
  void Tap(engine::HeadlessBackend& backend, int frame, const engine::SceneObject& object);

  // --- The level screen ---
  // Screen positions of the cells that spell a word, each cell used once; empty when the
  // ring cannot spell it.
  std::vector<engine::Vec2> PlanStroke(const GameBoard& board, const std::string& word) const;
  // The first closed crossword word, or "".
  static std::string NextCrosswordWord(const GameBoard& board);
  static int ClosedCrosswordWords(const GameBoard& board);
  // A bonus word not yet found or tried on this level, drawn with the engine's random; or "".
  std::string PickBonusWord(const GameBoard& board);
  bool WantsHint(const GameBoard& board) const;
  bool WantsShuffle(const GameBoard& board) const;
  bool WantsSquareHint(const GameBoard& board) const;
  // The square the armed square hint is to open: the first closed letter of the first closed word.
  static const engine::SceneObject* ClosedSquare(const GameBoard& board);
  // Whether the calmer-motion switch is to be pressed now (its state is not the one the habit
  // wants after this many wins).
  bool WantsCalmMotionSwitch() const;
  // The board takes a button press only when no press is pending and no ignore time runs.
  static bool ButtonsTakePresses(const GameBoard& board);

  void QueueStroke(engine::HeadlessBackend& backend, int frame, const std::vector<engine::Vec2>& stroke);
  void TapButton(engine::HeadlessBackend& backend, int frame, GameBoard& board, Action action);
  // Checks what the last stroke or press did; false while its outcome is not known yet.
  bool SettleLastAction(const GameBoard& board, int frame);
  void StartLevel(const GameBoard& board);
  // "level 4", or "daily puzzle" for the day's.
  std::string WonLabel() const;
  void Finish(int frame);

  int m_levelsToWin;
  AutoplayHabits m_habits;
  int m_busyUntilFrame = -1;  // frames of a queued stroke or tap
  bool m_finished = false;

  // The win dialog being answered and the continue press made on it.
  engine::ObjectRef m_winDialog;
  int m_wonLevel = 0;
  bool m_wonDaily = false;
  int m_continueTapFrame = -1;
  int m_continueReward = 0;
  int m_coinsBeforeContinue = 0;
  bool m_rewardOnItsWay = false;
  int m_rewardDeadline = 0;
  // The start screen's play press.
  int m_playTapFrame = -1;
  int m_startScreenSince = -1;
  // The dialog other than the win dialog that the bot last pressed close on.
  engine::ObjectRef m_closingDialog;
  int m_closeTapFrame = -1;

  // The win dialog whose reward the bot doubles, and the reward before.
  engine::ObjectRef m_doubleDialog;
  int m_doubleTapFrame = -1;
  int m_rewardBeforeDouble = 0;
  // The purchase under way: coins before it and the frame it started.
  bool m_buyingPack = false;
  int m_coinsBeforePack = 0;
  // The credited purchases when the buy was pressed: another copy of the game may have set
  // "was_purchase" already, so a new credited id tells that this purchase went through.
  std::string m_creditedBeforePack;
  int m_packStartFrame = 0;
  int m_packAttempts = 0;
  // The last object pressed by PressOnce.
  engine::ObjectRef m_pressed;
  int m_pressedFrame = -1000;

  // The overlay last pressed on.
  engine::ObjectRef m_overlayTapped;
  int m_overlayTapFrame = -1000;
  // The last frame an ad card was on screen.
  int m_lastCardFrame = -1000;

  // The level being played and what the bot has done in it (m_level 0: none yet).
  int m_level = 0;
  // The level's identity (its number, or the daily puzzle's own); "" before the next level.
  std::string m_levelKey;
  bool m_hurried = false;
  int m_crosswordWordsTraced = 0;
  int m_bonusWordsOwed = 0;
  std::set<std::string> m_bonusWordsTried;
  bool m_hintDone = false;
  bool m_shuffleDone = false;
  int m_pressAttempts = 0;
  int m_calmMotionAttempts = 0;
  // The switch as the bot last saw it (a profile that starts with it on counts no switch).
  bool m_calmMotionKnown = false;
  bool m_calmMotionSeen = false;

  // The stroke or press whose outcome is still to be checked.
  Action m_lastAction = Action::None;
  std::string m_lastWord;
  engine::ObjectRef m_lastButton;
  int m_lastTapFrame = 0;
  int m_coinsBeforeHint = 0;
  engine::Vec3 m_firstCellPlaceBeforeShuffle{0, 0, 0};
};
