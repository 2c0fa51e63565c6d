/*
 * Plays levels unattended by looking at the board before a frame and queueing pointer events in
 * the headless backend, as a finger would make them. BeforeFrame is the entry point: it first
 * settles the previous action against the board's state, then handles a won level, and otherwise
 * queues at most one button tap or word stroke. The frame until which the queued events run is
 * remembered, so no new decision falls in the middle of a gesture. Counters for the current level
 * restart with it, while the totals run on to the final log line.
 */
#include "gameplay/Autoplay.h"

#include <algorithm>
#include <string>

#include "app/GameApp.h"
#include "app/Globals.h"
#include "gameplay/Cell.h"
#include "gameplay/GameBoard.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "profile/User.h"
#include "words/CommonFunctions.h"
#include "words/Utf8.h"

using engine::Engine;
using engine::InputEvent;

namespace {

// Null while there is no app or the app has no user yet; callers check for it.
User* Profile() { return Globals::gGameApp ? Globals::gGameApp->m_user.get() : nullptr; }

bool Collected(const GameBoard& board, const std::string& word) {
  return std::find(board.m_collectedWords.begin(), board.m_collectedWords.end(), word) != board.m_collectedWords.end();
}

// Queued pointer events are placed in screen coordinates, so world positions go through the main
// camera first.
engine::Vec2 ScreenOf(const engine::SceneObject& object) {
  Engine& engine = Engine::Get();
  const engine::Screen& screen = engine.GetScreen();
  const engine::Vec3 p = engine.MainCamera().WorldToScreen(object.WorldPosition(), screen.Width(), screen.Height());
  return {p.x, p.y};
}

// A press the board has not taken is tried again this many times per level, then dropped.
constexpr int kPressAttemptsPerLevel = 3;
// A press whose effect has not shown after this many frames is given up.
constexpr int kPressPatienceFrames = 200;

}  // namespace

// A levelsToWin of 0 or less sets no target: play then goes on until the next level doesn't exist.
Autoplay::Autoplay(int levelsToWin, AutoplayHabits habits) : m_levelsToWin(levelsToWin), m_habits(habits) {}

// Gives one screen point per letter, in the word's order, or an empty stroke when a letter has no
// cell left; a partial stroke is not returned.
std::vector<engine::Vec2> Autoplay::PlanStroke(const GameBoard& board, const std::string& word) const {
  std::vector<const Cell*> used;
  std::vector<engine::Vec2> stroke;
  for (const std::string& letter : utf8::Letters(word)) {
    const Cell* found = nullptr;
    for (const auto& ref : board.m_cells) {
      const Cell* cell = ref.Get();
      // A cell serves one letter only, so "noon" needs two cells with n and two with o. Letters
      // are compared as strings because a UTF-8 letter can take several bytes.
      if (cell && cell->m_char == letter && std::find(used.begin(), used.end(), cell) == used.end()) {
        found = cell;
        break;
      }
    }
    if (!found) {
      engine::LogWarning("autoplay: no cell left for letter " + letter + " of " + word);
      return {};
    }
    used.push_back(found);
    stroke.push_back(ScreenOf(*found->Owner()));
  }
  return stroke;
}

// Takes the first closed word in list order, so a word that was not taken comes up again on a
// later call. An empty string means there is none left.
std::string Autoplay::NextCrosswordWord(const GameBoard& board) {
  if (!board.m_activeUserCrosswordWords) return "";
  for (const auto& word : *board.m_activeUserCrosswordWords)
    if (!word->m_opened) return word->m_word;
  return "";
}

int Autoplay::ClosedCrosswordWords(const GameBoard& board) {
  if (!board.m_activeUserCrosswordWords) return 0;
  return static_cast<int>(std::count_if(board.m_activeUserCrosswordWords->begin(), board.m_activeUserCrosswordWords->end(),
                                        [](const auto& word) { return !word->m_opened; }));
}

std::string Autoplay::PickBonusWord(const GameBoard& board) {
  std::vector<const std::string*> left;
  // Words already tried are left out even if the board refused them, so one refused word can't be
  // picked over and over.
  for (const std::string& word : board.m_allPossibleWords)
    if (!board.IsCrosswordWord(word) && !Collected(board, word) && m_bonusWordsTried.count(word) == 0) left.push_back(&word);
  if (left.empty()) return "";
  return *left[static_cast<std::size_t>(Engine::Get().Random().Range(0, static_cast<int>(left.size())))];
}

// With hintFromLevel at 5, levels 5 and up want one hint each; 0 turns hints off. The count of
// failed presses is shared with the shuffle, so three failures in a level end both.
bool Autoplay::WantsHint(const GameBoard& board) const {
  const User* user = Profile();
  return m_habits.hintFromLevel > 0 && board.m_levelId >= m_habits.hintFromLevel && !m_hintDone &&
         m_pressAttempts < kPressAttemptsPerLevel && user && user->IsHaveCoins(Globals::gUseHintCost);
}

bool Autoplay::WantsShuffle(const GameBoard& board) const {
  // The test above zero comes first and protects the remainder from a zero divisor. With a value
  // of 3, levels 3, 6 and 9 are shuffled.
  return m_habits.shuffleEveryLevels > 0 && board.m_levelId % m_habits.shuffleEveryLevels == 0 && !m_shuffleDone &&
         m_pressAttempts < kPressAttemptsPerLevel && board.m_cells.size() >= 2;
}

bool Autoplay::ButtonsTakePresses(const GameBoard& board) {
  return board.m_boardActive && board.m_ignoreInputTimeLeft <= 0 && board.m_timeToHandleDelayedButtonPress <= 0;
}

// The stroke must not be empty, as its first and last points are read directly.
void Autoplay::QueueStroke(engine::HeadlessBackend& backend, int frame, const std::vector<engine::Vec2>& stroke) {
  // One frame per letter: press on the first cell, move onto each next one, release on the last.
  backend.QueueAt(frame, InputEvent::Down(stroke[0]));
  for (std::size_t i = 1; i < stroke.size(); ++i) backend.QueueAt(frame + static_cast<int>(i), InputEvent::Move(stroke[i]));
  const int release = frame + static_cast<int>(stroke.size());
  backend.QueueAt(release, InputEvent::Up(stroke.back()));
  // Four letters from frame 100 press at 100, move at 101 to 103 and release at 104; the next
  // decision waits until 106, giving the board time to react to the release.
  m_busyUntilFrame = release + 2;
}

void Autoplay::TapButton(engine::HeadlessBackend& backend, int frame, GameBoard& board, Action action) {
  engine::SceneObject* button = action == Action::Hint ? board.m_buttonHint.Get() : board.m_buttonShuffle.Get();
  if (!button) {
    engine::LogWarning("autoplay: the level screen has no button to press");
    // Uses up all attempts at once, so neither button is tried again in this level and play goes
    // on with words.
    m_pressAttempts = kPressAttemptsPerLevel;
    return;
  }
  const engine::Vec2 p = ScreenOf(*button);
  backend.QueueAt(frame, InputEvent::Down(p));
  backend.QueueAt(frame + 1, InputEvent::Up(p));
  m_busyUntilFrame = frame + 2;
  m_lastAction = action;
  m_lastButton = button;
  m_lastTapFrame = frame;
  const User* user = Profile();
  // The coins and the first cell's target place are noted before the tap lands; SettleLastAction
  // compares them with the later values to see whether the press worked.
  m_coinsBeforeHint = user ? user->m_coins : 0;
  const Cell* first = board.m_cells.empty() ? nullptr : board.m_cells.front().Get();
  m_firstCellPlaceBeforeShuffle = first ? first->m_needPosition : engine::Vec3{0, 0, 0};
}

// Compares the board with what the last action should have changed. Returns false only while a
// button press is still counting down; otherwise it books the result, forgets the action and lets
// the caller go on.
bool Autoplay::SettleLastAction(const GameBoard& board, int frame) {
  const Action action = m_lastAction;
  const std::string level = "autoplay: level " + std::to_string(m_level) + ": ";
  switch (action) {
    case Action::None:
      return true;
    case Action::CrosswordWord:
      if (Collected(board, m_lastWord)) {
        ++m_crosswordWordsTraced;
        // With bonusWordEvery at 2, the 2nd, 4th and 6th crossword words of a level each add one
        // bonus word to trace.
        if (m_habits.bonusWordEvery > 0 && m_crosswordWordsTraced % m_habits.bonusWordEvery == 0) ++m_bonusWordsOwed;
      } else {
        engine::LogWarning(level + "the crossword word " + m_lastWord + " was not taken");
      }
      break;
    case Action::BonusWord:
      m_bonusWordsTried.insert(m_lastWord);
      // The debt goes down even when the word was refused, so a refused bonus word doesn't hold up
      // the crossword.
      m_bonusWordsOwed = std::max(0, m_bonusWordsOwed - 1);
      if (Collected(board, m_lastWord)) {
        ++m_bonusWordsCollected;
        engine::Log(level + "bonus word " + m_lastWord);
      } else {
        engine::LogWarning(level + "the bonus word " + m_lastWord + " was not taken");
      }
      break;
    case Action::Hint:
    case Action::Shuffle: {
      const User* user = Profile();
      const Cell* first = board.m_cells.empty() ? nullptr : board.m_cells.front().Get();
      // The hint's price is the sure sign of a hint (a coin flying in meanwhile only adds to
      // the coins); every cell takes a new place in a shuffle.
      const bool hintPaid = user && user->m_coins < m_coinsBeforeHint;
      const bool cellsMoved = first && !engine::Vec3::NearlyEqual(first->m_needPosition, m_firstCellPlaceBeforeShuffle);
      const bool done = action == Action::Hint ? hintPaid : cellsMoved;
      if (done) {
        if (action == Action::Hint) {
          m_hintDone = true;
          ++m_hintsUsed;
          // The user is not null here, because hintPaid is true only with a user.
          engine::Log(level + "hint bought, coins " + std::to_string(m_coinsBeforeHint) + " -> " + std::to_string(user->m_coins));
        } else {
          m_shuffleDone = true;
          ++m_shuffles;
          engine::Log(level + "letters shuffled");
        }
        break;
      }
      // Taken and counting down to its delayed handling: wait for it.
      const bool pending = board.m_timeToHandleDelayedButtonPress > 0 && board.m_delayedButtonPressObject.Get() == m_lastButton.Get();
      // A tap at frame 500 is waited for through frame 699; from 700 on it counts as failed even
      // if it is still pending.
      if (pending && frame < m_lastTapFrame + kPressPatienceFrames) return false;
      // The done flag stays false, so the same button is wanted again until the attempts run out.
      ++m_pressAttempts;
      engine::LogWarning(level + (action == Action::Hint ? "the hint" : "the shuffle") + " press was not taken");
      break;
    }
  }
  m_lastAction = Action::None;
  m_lastWord.clear();
  m_lastButton = {};
  return true;
}

// Resets only what belongs to one level. The totals of wins, bonus words, hints and shuffles are
// left alone for Finish.
void Autoplay::StartLevel(int levelId) {
  m_level = levelId;
  m_crosswordWordsTraced = 0;
  m_bonusWordsOwed = 0;
  m_bonusWordsTried.clear();
  m_hintDone = false;
  m_shuffleDone = false;
  m_pressAttempts = 0;
  m_lastAction = Action::None;
}

// The profile is saved before quitting is requested, and m_finished makes later BeforeFrame calls
// return at once.
void Autoplay::Finish(int frame) {
  m_finished = true;
  if (User* user = Profile()) {
    user->Save(false);
    engine::Log("autoplay: won " + std::to_string(m_levelsWon) + " levels in " + std::to_string(frame) + " frames; " +
                std::to_string(m_bonusWordsCollected) + " bonus words, " + std::to_string(m_hintsUsed) + " hints, " +
                std::to_string(m_shuffles) + " shuffles; coins " + std::to_string(user->m_coins) + "; max_level " +
                user->GetFlag("max_level"));
  }
  Engine::Get().RequestQuit();
}

void Autoplay::BeforeFrame(engine::HeadlessBackend& backend, int frame) {
  if (m_finished || frame < m_busyUntilFrame) return;
  GameBoard* board = Globals::gGameApp ? Globals::gGameApp->m_gameBoard.Get() : nullptr;
  if (!board || !board->m_boardActive) return;
  if (!m_listening) {
    m_listening = true;
    // Set once, on the first active board. The callback just notes the win and the next level; the
    // change of level is left to a later BeforeFrame, outside the board's own call. It holds a
    // plain this, so the autoplay must outlive the board's use of it.
    board->m_onWinDialogDue = [this](int levelId) {
      ++m_levelsWon;
      m_nextLevel = levelId + 1;
    };
  }
  if (!SettleLastAction(*board, frame)) return;

  if (m_nextLevel > 0) {
    const int next = m_nextLevel;
    // Zero means that no win is waiting, so the number is taken out before it is acted on.
    m_nextLevel = 0;
    // With a target of 3 the run ends after the third win; it also ends when the next level
    // doesn't exist.
    if ((m_levelsToWin > 0 && m_levelsWon >= m_levelsToWin) || !CommonFunctions::IsHaveLevel(next)) {
      Finish(frame);
      return;
    }
    engine::Log("autoplay: level " + std::to_string(next));
    board->PlayLevelDirectly(next);
    return;
  }

  if (board->m_gameplayFinished) {
    // One tap per level hurries the wait for the chest and the dialog.
    if (m_tappedLevel != board->m_levelId && board->m_timeToStartChestFlyToWinDialog > 0) {
      m_tappedLevel = board->m_levelId;
      const engine::Screen& screen = Engine::Get().GetScreen();
      const engine::Vec2 centre(static_cast<float>(screen.Width()) / 2, static_cast<float>(screen.Height()) / 2);
      backend.QueueAt(frame, InputEvent::Down(centre));
      backend.QueueAt(frame + 1, InputEvent::Up(centre));
      m_busyUntilFrame = frame + 2;
    }
    return;
  }
  // Cells flying in or being shuffled are not where a finger would find them.
  if (!board->m_symbolCellsWasShown || !board->m_selectedWord.empty() || !board->m_activeUserCrosswordWords) return;
  if (m_level != board->m_levelId) StartLevel(board->m_levelId);

  // The buttons wait for the first word, but never for the last: the level ends with it.
  const bool buttonsNow = m_crosswordWordsTraced >= 1 || ClosedCrosswordWords(*board) <= 1;
  for (const Action press : {Action::Hint, Action::Shuffle}) {
    const bool wanted = press == Action::Hint ? WantsHint(*board) : WantsShuffle(*board);
    if (!wanted || !buttonsNow) continue;
    // A press during the ignore time or beside a pending one is dropped: hold the word until then.
    if (ButtonsTakePresses(*board)) TapButton(backend, frame, *board, press);
    // Returns even when no tap was made, so a wanted press goes ahead of the next word and a hint
    // goes ahead of a shuffle.
    return;
  }

  std::string word;
  Action action = Action::CrosswordWord;
  if (m_bonusWordsOwed > 0) {
    word = PickBonusWord(*board);
    if (word.empty())
      m_bonusWordsOwed = 0;  // the board offers no more
    else
      action = Action::BonusWord;
  }
  // Reached when no bonus word is owed or none is left, in which case the action is still
  // CrosswordWord.
  if (word.empty()) word = NextCrosswordWord(*board);
  if (word.empty()) return;
  const std::vector<engine::Vec2> stroke = PlanStroke(*board, word);
  if (stroke.empty()) {
    // A bonus word that can't be laid out is marked as tried while the debt stays, so the next
    // frame picks a different one.
    if (action == Action::BonusWord) m_bonusWordsTried.insert(word);
    return;
  }
  QueueStroke(backend, frame, stroke);
  // Remembered for SettleLastAction, which checks the word once the stroke has played out.
  m_lastAction = action;
  m_lastWord = word;
}
