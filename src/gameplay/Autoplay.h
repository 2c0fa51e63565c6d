#pragma once
// A bot that plays the level screen like a person, through the real pointer path only: it
// presses on the cell of a word's first letter, moves over the cells of the following letters
// and releases. It traces the crossword words in order, and now and then a bonus word (a word
// the ring spells that the crossword does not hold); it buys a hint with the hint button and
// shuffles the ring with the shuffle button from time to time. A tap hurries the win sequence.
// When the win dialog is due it enters the next level directly, until it has won its quota or
// there is no next level, and then asks the program to end.
#include <set>
#include <string>
#include <vector>

#include "platform/backend/InputEvent.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {
class HeadlessBackend;
}

class GameBoard;

// When the bot does more than trace the crossword. A value of 0 turns that habit off.
struct AutoplayHabits {
  // One bonus word after every this many crossword words, while the level offers any.
  int bonusWordEvery = 2;
  // One hint per level from this level on, when the profile has the coins.
  int hintFromLevel = 3;
  // One shuffle on the levels whose number is a multiple of this.
  int shuffleEveryLevels = 4;
};

class Autoplay {
 public:
  // levelsToWin: levels to win before quitting; 0 plays on to the last level.
  explicit Autoplay(int levelsToWin, AutoplayHabits habits = {});

  // The headless loop calls this before each frame's input is fed.
  void BeforeFrame(engine::HeadlessBackend& backend, int frame);

  // What the game confirmed: levels won, bonus words it took, hints it sold, shuffles it made.
  int m_levelsWon = 0;
  int m_bonusWordsCollected = 0;
  int m_hintsUsed = 0;
  int m_shuffles = 0;

 private:
  enum class Action { None, CrosswordWord, BonusWord, Hint, Shuffle };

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
  // The board takes a button press only when no press is pending and no ignore time runs.
  static bool ButtonsTakePresses(const GameBoard& board);

  void QueueStroke(engine::HeadlessBackend& backend, int frame, const std::vector<engine::Vec2>& stroke);
  void TapButton(engine::HeadlessBackend& backend, int frame, GameBoard& board, Action action);
  // Checks what the last stroke or press did; false while its outcome is not known yet.
  bool SettleLastAction(const GameBoard& board, int frame);
  void StartLevel(int levelId);
  void Finish(int frame);

  int m_levelsToWin;
  AutoplayHabits m_habits;
  int m_busyUntilFrame = -1;  // frames of a queued stroke or tap
  int m_nextLevel = 0;        // set when a level was won
  int m_tappedLevel = 0;      // the level whose win sequence was hurried
  bool m_listening = false;
  bool m_finished = false;

  // The level being played and what the bot has done in it.
  int m_level = 0;
  int m_crosswordWordsTraced = 0;
  int m_bonusWordsOwed = 0;
  std::set<std::string> m_bonusWordsTried;
  bool m_hintDone = false;
  bool m_shuffleDone = false;
  int m_pressAttempts = 0;

  // The stroke or press whose outcome is still to be checked.
  Action m_lastAction = Action::None;
  std::string m_lastWord;
  engine::ObjectRef m_lastButton;
  int m_lastTapFrame = 0;
  int m_coinsBeforeHint = 0;
  engine::Vec3 m_firstCellPlaceBeforeShuffle{0, 0, 0};
};
