/*
 * Plays the game by itself through queued pointer input, one decision at a time. BeforeFrame is
 * the entry point: once the input already queued has run out, it looks at what is on the screen
 * and hands over to the handler for an overlay, a dialog, the level or the start screen. The
 * handlers queue presses and strokes for this and later frames and remember what the game looked
 * like before them. Later calls compare that memory with the board and the profile to tell whether
 * a press worked, and then retry, count or give up. The frame number is the only clock, so every
 * wait and retry is measured in frames.
 */
#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/GameApp.h"
#include "boards/Cell.h"
#include "boards/CrosswordWordCell.h"
#include "boards/MapBoard.h"
#include "daily/DailyPuzzle.h"
#include "dialogs/Dialog.h"
#include "dialogs/WinDialog.h"
#include "gameplay/GameBoard.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/sdl/HeadlessBackend.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Components.h"
#include "platform/ui/EventSystem.h"
#include "profile/ProfileSource.h"
#include "profile/SaturatingInt.h"
#include "profile/User.h"
#include "shared/CommonFunctions.h"
#include "shared/Globals.h"
#include "shared/TextIds.h"
#include "store/Purchaser.h"
#include "store/catalogue/NoAdsPack.h"

using engine::Engine;
using engine::InputEvent;

namespace {

bool Collected(const GameBoard& board, const std::string& word) {
  return std::find(board.CollectedWords().begin(), board.CollectedWords().end(), word) != board.CollectedWords().end();
}

// Projects the object's world position through the main camera at the current screen size. The
// result holds for this moment only: once the object or the camera moves it must be worked out
// again, so callers ask for it just before queuing input.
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
// A press on play, continue or a close button that has not changed the screen after this many
// frames is made again (the game answers within 0.15 s + 0.85 s).
constexpr int kScreenPressRetryFrames = 150;
// The coins of the win dialog land within a second; a reward missing this long is reported.
constexpr int kRewardPatienceFrames = 300;
// On the start screen play is pressed once its label names the next level, or after this long.
constexpr int kStartScreenPatienceFrames = 600;

// A button without the label child or without a Text on it gives an empty string. That never
// equals the label OnStartScreen looks for, so play is then pressed only after the start screen
// patience has run out.
std::string LabelOf(const engine::SceneObject& button) {
  const engine::SceneObject* label = button.FindChild("text_label");
  const engine::Text* text = label ? label->GetComponent<engine::Text>() : nullptr;
  return text ? text->text : "";
}

}  // namespace

// With levelsToWin at 0 or below the number of wins does not end the run; it then goes on until
// the next level does not exist or a button it cannot do without is missing.
Autoplay::Autoplay(int levelsToWin, AutoplayHabits habits) : m_levelsToWin(levelsToWin), m_habits(habits) {}

// Turns a word into one screen point per letter, taking for each letter the first cell that shows
// it and is not used yet. A word with a repeated letter needs as many cells: ANNA takes two
// different A cells and two different N cells. An empty result means the word cannot be traced,
// and callers must check for it because QueueStroke reads the first point.
std::vector<engine::Vec2> Autoplay::PlanStroke(const GameBoard& board, const std::string& word) const {
  std::vector<const Cell*> used;
  std::vector<engine::Vec2> stroke;
  for (const std::string& letter : utf8::Letters(word)) {
    const Cell* found = nullptr;
    for (const auto& ref : board.m_cells) {
      const Cell* cell = ref.Get();
      if (cell && cell->m_char == letter && std::find(used.begin(), used.end(), cell) == used.end()) {
        found = cell;
        break;
      }
    }
    // One missing letter drops the whole stroke, since the points found so far would spell another
    // word.
    if (!found) {
      engine::LogWarning("autoplay: no cell left for letter " + letter + " of " + word);
      return {};
    }
    used.push_back(found);
    stroke.push_back(ScreenOf(*found->Owner()));
  }
  return stroke;
}

// Goes by the crossword's own order. The empty string stands both for no crossword and for every
// word being open, and PlayLevelScreen queues nothing in either case.
std::string Autoplay::NextCrosswordWord(const GameBoard& board) {
  if (!board.ActiveCrossword()) return "";
  for (const auto& word : *board.ActiveCrossword())
    if (!word->m_opened) return word->m_word;
  return "";
}

// PlayLevelScreen uses this to press the buttons before the last word. In a crossword of a single
// word the count is 1 from the start, so there the buttons do not wait for a first word.
int Autoplay::ClosedCrosswordWords(const GameBoard& board) {
  if (!board.ActiveCrossword()) return 0;
  return static_cast<int>(std::count_if(board.ActiveCrossword()->begin(), board.ActiveCrossword()->end(),
                                        [](const auto& word) { return !word->m_opened; }));
}

// Draws at random from the possible words that are not in the crossword, not collected and not
// tried on this level. The tried set matters: without it a word the board refuses could be drawn
// again and again.
std::string Autoplay::PickBonusWord(const GameBoard& board) {
  std::vector<const std::string*> left;
  for (const std::string& word : board.m_allPossibleWords)
    if (!board.IsCrosswordWord(word) && !Collected(board, word) && m_bonusWordsTried.count(word) == 0)
      left.push_back(&word);
  if (left.empty()) return "";
  return *left[static_cast<std::size_t>(Engine::Get().Random().Range(0, static_cast<int>(left.size())))];
}

// At most one hint is bought per level, and hintFromLevel at 0 turns the habit off. The attempts
// are shared by the hint, square hint and shuffle buttons, so three failed presses of any mix end
// all of them until StartLevel resets the count.
bool Autoplay::WantsHint(const GameBoard& board) const {
  const User* user = RootProfile();
  return m_habits.hintFromLevel > 0 && board.LevelId() >= m_habits.hintFromLevel && !m_hintDone &&
         m_pressAttempts < kPressAttemptsPerLevel && user && user->IsHaveCoins(Globals::gUseHintCost);
}

// With shuffleEveryLevels at 3 the letters are shuffled on levels 3, 6, 9 and so on. The test for
// a positive value has to come first, as it keeps the remainder from dividing by zero.
bool Autoplay::WantsShuffle(const GameBoard& board) const {
  return m_habits.shuffleEveryLevels > 0 && board.LevelId() % m_habits.shuffleEveryLevels == 0 && !m_shuffleDone &&
         m_pressAttempts < kPressAttemptsPerLevel && board.m_cells.size() >= 2;
}

// Unlike the plain hint this one is used once per run, because StartLevel does not reset
// m_squareHintsUsed. The failed attempts are reset, so a square hint that did not work on one
// level is wanted again on the next.
bool Autoplay::WantsSquareHint(const GameBoard& board) const {
  const User* user = RootProfile();
  return m_habits.squareHintFromLevel > 0 && board.LevelId() >= m_habits.squareHintFromLevel &&
         m_squareHintsUsed == 0 && m_pressAttempts < kPressAttemptsPerLevel && user &&
         user->IsHaveCoins(Globals::gUseSquareHintCost);
}

// Takes the first square, in crossword order, that is still closed and has a scene object to tap.
const engine::SceneObject* Autoplay::ClosedSquare(const GameBoard& board) {
  if (!board.ActiveCrossword()) return nullptr;
  for (const auto& word : *board.ActiveCrossword())
    for (const auto& cell : word->m_visualizedText)
      if (cell && !cell->m_opened && cell->m_object) return cell->m_object.Get();
  return nullptr;
}

bool Autoplay::WantsCalmMotionSwitch() const {
  const User* user = RootProfile();
  // Two switches a run (on, then off), each retried at most as often as a level's presses.
  if (m_habits.calmMotionFromWins <= 0 || !user || m_calmMotionAttempts >= 2 * kPressAttemptsPerLevel) return false;
  // Before calmMotionFromWins wins the switch is left as it is; then it is on, and from
  // calmMotionUntilWins wins off again.
  if (m_levelsWon < m_habits.calmMotionFromWins) return false;
  // With calmMotionFromWins at 2 and calmMotionUntilWins at 5 the switch is wanted on after 2, 3
  // and 4 wins and off from the fifth. With calmMotionUntilWins at 0 it stays on. A profile that
  // already has the wanted setting needs no press.
  const bool wanted = m_habits.calmMotionUntilWins <= 0 || m_levelsWon < m_habits.calmMotionUntilWins;
  return wanted != user->IsCalmMotion();
}

bool Autoplay::ButtonsTakePresses(const GameBoard& board) {
  return board.m_boardActive && board.m_ignoreInputTimeLeft <= 0 && board.m_timeToHandleDelayedButtonPress <= 0;
}

// The stroke must not be empty. Three letters queued at frame 10 give a press at 10, moves at 11
// and 12 and the release at 13; BeforeFrame then does nothing until frame 15, so the board has
// handled the release before the result is judged.
void Autoplay::QueueStroke(engine::HeadlessBackend& backend, int frame, const std::vector<engine::Vec2>& stroke) {
  // One frame per letter: press on the first cell, move onto each next one, release on the last.
  backend.QueueAt(frame, InputEvent::Down(stroke[0]));
  for (std::size_t i = 1; i < stroke.size(); ++i)
    backend.QueueAt(frame + static_cast<int>(i), InputEvent::Move(stroke[i]));
  const int release = frame + static_cast<int>(stroke.size());
  backend.QueueAt(release, InputEvent::Up(stroke.back()));
  m_busyUntilFrame = release + 2;
}

// Besides pressing, this saves what SettleLastAction compares afterwards: the coins for a hint and
// the place of the first cell for a shuffle. Both are read before the queued press reaches the
// board.
void Autoplay::TapButton(engine::HeadlessBackend& backend, int frame, GameBoard& board, Action action) {
  engine::SceneObject* button = action == Action::Hint         ? board.m_buttonHint.Get()
                                : action == Action::SquareHint ? board.m_buttonSquareHint.Get()
                                                               : board.m_buttonShuffle.Get();
  if (!button) {
    engine::LogWarning("autoplay: the level screen has no button to press");
    // Using up all attempts at once turns the button habits off for this level. Otherwise
    // PlayLevelScreen would come back here on every call and never trace a word.
    m_pressAttempts = kPressAttemptsPerLevel;
    return;
  }
  Tap(backend, frame, *button);
  m_lastAction = action;
  m_lastButton = button;
  m_lastTapFrame = frame;
  const User* user = RootProfile();
  m_coinsBeforeHint = user ? user->m_coins : 0;
  const Cell* first = board.m_cells.empty() ? nullptr : board.m_cells.front().Get();
  m_firstCellPlaceBeforeShuffle = first ? first->m_needPosition : engine::Vec3{0, 0, 0};
}

// Judges the last action by its effect on the board and the profile. It returns false while the
// outcome is still open, which makes BeforeFrame stop there, and true once there is nothing left
// to wait for. Every settled action ends with m_lastAction at None, so it is counted once.
bool Autoplay::SettleLastAction(const GameBoard& board, int frame) {
  const Action action = m_lastAction;
  const std::string level =
      "autoplay: " + (board.PlayedSideLevel() ? std::string("daily puzzle") : "level " + std::to_string(m_level)) +
      ": ";
  switch (action) {
    case Action::None:
      return true;
    case Action::CrosswordWord:
      if (Collected(board, m_lastWord)) {
        ++m_crosswordWordsTraced;
        // With bonusWordEvery at 2 the second, fourth and sixth crossword words taken on a level
        // each add one bonus word to trace.
        if (m_habits.bonusWordEvery > 0 && m_crosswordWordsTraced % m_habits.bonusWordEvery == 0) ++m_bonusWordsOwed;
      } else {
        engine::LogWarning(level + "the crossword word " + m_lastWord + " was not taken");
      }
      break;
    case Action::BonusWord:
      // Marked as tried whether it was taken or not, and the debt is paid either way, so a refused
      // word cannot hold up the level.
      m_bonusWordsTried.insert(m_lastWord);
      m_bonusWordsOwed = std::max(0, m_bonusWordsOwed - 1);
      if (Collected(board, m_lastWord)) {
        ++m_bonusWordsCollected;
        engine::Log(level + "bonus word " + m_lastWord);
      } else {
        engine::LogWarning(level + "the bonus word " + m_lastWord + " was not taken");
      }
      break;
    case Action::SquareHint: {
      // Armed: the tap on a closed square comes next.
      if (board.m_squareHintArmed) {
        // The press did its part, so no attempt is counted. PlayLevelScreen sees the same armed
        // flag on its next call and taps a square.
        m_lastAction = Action::None;
        return true;
      }
      const bool pending = board.m_timeToHandleDelayedButtonPress > 0;
      // While the board counts down to the delayed press the outcome is unknown. A press at frame
      // 1000 may stay pending up to frame 1199; from 1200 on it counts as a failed attempt, so a
      // countdown that does not end cannot stop the run.
      if (pending && frame < m_lastTapFrame + kPressPatienceFrames) return false;
      ++m_pressAttempts;
      engine::LogWarning(level + "the square hint press was not taken");
      break;
    }
    case Action::SquareHintTap: {
      const User* user = RootProfile();
      // At least the full price must be gone: with a price of 50 and 200 coins before the tap, 150
      // or fewer now means the square was paid for.
      if (user && user->m_coins <= m_coinsBeforeHint - Globals::gUseSquareHintCost) {
        ++m_squareHintsUsed;
        engine::Log(level + "square hint used, coins " + std::to_string(m_coinsBeforeHint) + " -> " +
                    std::to_string(user->m_coins));
      } else {
        ++m_pressAttempts;
        engine::LogWarning(level + "the square hint opened nothing");
      }
      break;
    }
    case Action::Hint:
    case Action::Shuffle: {
      const User* user = RootProfile();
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
          // The profile is known to exist here, because hintPaid is true only with one.
          engine::Log(level + "hint bought, coins " + std::to_string(m_coinsBeforeHint) + " -> " +
                      std::to_string(user->m_coins));
        } else {
          m_shuffleDone = true;
          ++m_shuffles;
          engine::Log(level + "letters shuffled");
        }
        break;
      }
      // Taken and counting down to its delayed handling: wait for it.
      const bool pending =
          board.m_timeToHandleDelayedButtonPress > 0 && board.m_delayedButtonPressObject.Get() == m_lastButton.Get();
      if (pending && frame < m_lastTapFrame + kPressPatienceFrames) return false;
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

// Uses the values saved when the win dialog was first seen, since m_level has already been set
// back to 0 by then.
std::string Autoplay::WonLabel() const { return m_wonDaily ? "daily puzzle" : "level " + std::to_string(m_wonLevel); }

// At most one daily puzzle is won per run, and none is started if today's is already solved, for
// instance in an earlier run.
bool Autoplay::WantsDaily() const {
  const DailyPuzzle* daily = DailyPuzzle::Find();
  return m_habits.dailyAfterWins > 0 && m_levelsWon >= m_habits.dailyAfterWins && m_dailyPuzzlesWon == 0 && daily &&
         !daily->IsTodaySolved();
}

// Resets what is counted per level and leaves the totals of the run alone. The progress id is kept
// as the key by which PlayLevelScreen notices another level, while the level number drives the
// habits and the log.
void Autoplay::StartLevel(const GameBoard& board) {
  m_levelKey = board.ProgressId();
  engine::Log(board.PlayedSideLevel() ? "autoplay: " + board.PlayedSideLevel()->m_title
                                      : "autoplay: level " + m_levelKey);
  m_level = board.LevelId();
  m_hurried = false;
  m_crosswordWordsTraced = 0;
  m_bonusWordsOwed = 0;
  m_bonusWordsTried.clear();
  m_hintDone = false;
  m_shuffleDone = false;
  m_pressAttempts = 0;
  m_lastAction = Action::None;
}

// Ends the run: from here on BeforeFrame returns at once. The profile is saved before the engine
// is asked to quit; without a profile there are no totals and no save, but the quit is still
// requested.
void Autoplay::Finish(int frame) {
  m_finished = true;
  if (User* user = RootProfile()) {
    engine::Log("autoplay: " + std::to_string(m_squareHintsUsed) + " square hints, " +
                std::to_string(m_calmMotionSwitches) + " calmer-motion switches");
    user->Save(false);
    engine::Log("autoplay: won " + std::to_string(m_levelsWon) + " levels in " + std::to_string(frame) + " frames; " +
                std::to_string(m_bonusWordsCollected) + " bonus words, " + std::to_string(m_hintsUsed) + " hints, " +
                std::to_string(m_shuffles) + " shuffles, " + std::to_string(m_rewardsDoubled) + " rewards doubled, " +
                std::to_string(m_packsBought) + " packs bought, " + std::to_string(m_dailyPuzzlesWon) +
                " daily puzzles; coins " + std::to_string(user->m_coins) + "; max_level " + user->GetFlag("max_level") +
                "; " + std::to_string(m_continues) + " continues paid " + std::to_string(m_coinsRewarded) + " coins");
  }
  Engine::Get().RequestQuit();
}

// Tells whether a press at the object's position would land on it. It runs the event system's hit
// test there and climbs from the object hit through its parents, so a hit on a button's label
// counts for the button, while something else lying on top makes it false.
bool Autoplay::Reachable(const engine::SceneObject& object) {
  if (!object.ActiveInHierarchy()) return false;
  Engine& engine = Engine::Get();
  const engine::Screen& screen = engine.GetScreen();
  const engine::Vec2 p = ScreenOf(object);
  // Back to the world the way the event system reads the pointer.
  const engine::Vec3 world = engine.MainCamera().ScreenToWorld({p.x, p.y, 0}, screen.Width(), screen.Height());
  for (const engine::SceneObject* hit = engine.Events().HitTest(engine, world); hit; hit = hit->Parent())
    if (hit == &object) return true;
  return false;
}

// A tap queued at frame 100 presses at 100, releases at 101 and lets the bot act again at 102.
// Whether the object can be hit is not checked here, so that is up to the caller.
void Autoplay::Tap(engine::HeadlessBackend& backend, int frame, const engine::SceneObject& object) {
  const engine::Vec2 p = ScreenOf(object);
  backend.QueueAt(frame, InputEvent::Down(p));
  backend.QueueAt(frame + 1, InputEvent::Up(p));
  m_busyUntilFrame = frame + 2;
}

// Returns true while the coins of a pressed continue button are still awaited, and BeforeFrame
// does nothing further in that time. This keeps other changes to the balance, such as a purchase,
// out of the comparison.
bool Autoplay::AwaitReward(int frame) {
  if (!m_rewardOnItsWay) return false;
  const User* user = RootProfile();
  const int coins = user ? user->m_coins : 0;
  // The balance stops at the top of int: a reward on a full purse lands as the top itself.
  const bool landed = coins >= SaturatingAdd(m_coinsBeforeContinue, m_continueReward);
  // With 120 coins before and a reward of 30, a balance of 150 or more counts as landed. After the
  // deadline the missing reward is logged and the run goes on.
  if (!landed && frame < m_rewardDeadline) return true;
  m_rewardOnItsWay = false;
  const std::string change = "coins " + std::to_string(m_coinsBeforeContinue) + " -> " + std::to_string(coins);
  if (landed) {
    m_coinsRewarded = SaturatingAdd(m_coinsRewarded, m_continueReward);
    engine::Log("autoplay: " + WonLabel() + ": continue paid " + std::to_string(m_continueReward) + " coins, " +
                change);
  } else {
    engine::LogWarning("autoplay: " + WonLabel() + ": the reward of " + std::to_string(m_continueReward) +
                       " coins did not land, " + change);
  }
  return false;
}

// Called on every free frame while the win dialog exists, and takes it through its stages: count
// the win once, wait for the numbers, perhaps double the reward by an ad, press continue, and
// start waiting for the coins when the dialog closes.
void Autoplay::OnWinDialog(engine::HeadlessBackend& backend, int frame, WinDialog& dialog, const GameBoard* board) {
  // The dialog's object tells a new win from one already counted, so the many calls for one dialog
  // raise the totals only once.
  if (m_winDialog.Get() != dialog.Owner()) {
    m_winDialog = dialog.Owner();
    m_continueTapFrame = -1;
    m_wonLevel = board ? board->LevelId() : 0;
    m_wonDaily = board && board->PlayedSideLevel();
    // The daily puzzle is played beside the levels: it is not one of the levels to win.
    if (m_wonDaily)
      ++m_dailyPuzzlesWon;
    else
      ++m_levelsWon;
    m_level = 0;  // whatever loads next is a new level
    // With the key emptied StartLevel also runs when the next board has the same progress id as
    // the one just won.
    m_levelKey.clear();
    engine::Log("autoplay: " + WonLabel() + " won, the win dialog counts " +
                std::to_string(dialog.m_collectedBounsWordsCount) + " bonus words and " +
                std::to_string(dialog.m_coinsRewardCount) + " coins");
  }
  if (dialog.IsOnClose()) {
    // Continue was taken: the dialog slides out, the coin flies to the counter.
    if (m_continueTapFrame >= 0 && !m_rewardOnItsWay) {
      ++m_continues;
      m_rewardOnItsWay = true;
      m_rewardDeadline = frame + kRewardPatienceFrames;
      // The dialog is seen closing over several frames. Without a press on record this branch is
      // not entered again, even after AwaitReward has cleared its flag, so the continue is counted
      // once.
      m_continueTapFrame = -1;
    }
    return;
  }
  // A person reads the numbers before going on.
  const bool countedUp =
      dialog.m_collectedBounsWordsDrawCount == static_cast<float>(dialog.m_collectedBounsWordsCount) &&
      dialog.m_coinsRewardDrawCount == static_cast<float>(dialog.m_coinsRewardCount);
  // The drawn numbers are still running up to the real ones, or an earlier press on this dialog is
  // waiting to be handled.
  if (!countedUp || dialog.m_timeToHandleDelayedButtonPress > 0) return;
  // Now and then the reward is doubled first: the ad button, then the card watched to its end.
  engine::SceneObject* adButton = dialog.m_showAdButton.Get();
  const bool offered = adButton && adButton->ActiveInHierarchy();
  // The ad button vanishing after it was tapped in this dialog is taken as the sign that the
  // reward was doubled. Clearing the tap frame keeps it from being counted again.
  if (m_doubleDialog.Get() == dialog.Owner() && !offered && m_doubleTapFrame >= 0) {
    m_doubleTapFrame = -1;
    ++m_rewardsDoubled;
    engine::Log("autoplay: " + WonLabel() + ": reward doubled by an ad, " + std::to_string(m_rewardBeforeDouble) +
                " -> " + std::to_string(dialog.m_coinsRewardCount) + " coins");
  }
  // With doubleRewardEvery at 3 this holds after 3, 6 and 9 levels won. A daily puzzle does not
  // raise that count, so its dialog goes by the levels won so far.
  const bool wantsDouble = m_habits.doubleRewardEvery > 0 && m_levelsWon % m_habits.doubleRewardEvery == 0;
  if (wantsDouble && offered && m_doubleDialog.Get() != dialog.Owner()) {
    // Returning while the button is covered keeps continue from being pressed before the ad. The
    // dialog is remembered only with the tap itself, which allows one try per dialog. If the
    // button then stays, the patience below runs from the tap or from the last frame with a card,
    // whichever is later: a tap at 1000 and a card last seen at 1450 hold continue back until
    // 1650.
    if (!Reachable(*adButton)) return;
    m_doubleDialog = dialog.Owner();
    m_doubleTapFrame = frame;
    m_rewardBeforeDouble = dialog.m_coinsRewardCount;
    Tap(backend, frame, *adButton);
    return;
  }
  // The reward reaches the dialog a moment after the card has gone (and moves continue up).
  if (m_doubleDialog.Get() == dialog.Owner() && offered &&
      frame < std::max(m_doubleTapFrame, m_lastCardFrame) + kPressPatienceFrames)
    return;
  if (m_continueTapFrame >= 0 && frame < m_continueTapFrame + kScreenPressRetryFrames) return;
  const engine::SceneObject* next = dialog.m_continueButton.Get();
  if (!next) {
    engine::LogError("autoplay: the win dialog has no continue button");
    Finish(frame);
    return;
  }
  if (!Reachable(*next)) return;
  if (m_continueTapFrame >= 0) engine::LogWarning("autoplay: the continue press was not taken, pressing again");
  const User* user = RootProfile();
  // Taken together at the press, after any doubling, so that AwaitReward compares the balance with
  // the reward the dialog is about to pay. A repeated press takes both anew.
  m_coinsBeforeContinue = user ? user->m_coins : 0;
  m_continueReward = dialog.m_coinsRewardCount;
  m_continueTapFrame = frame;
  Tap(backend, frame, *next);
}

// Deals with whichever dialog other than the win dialog is open. It returns true as long as there
// is one, even when nothing was pressed, so that the start screen and the level beneath get no
// input.
bool Autoplay::HandleOtherDialogs(engine::HeadlessBackend& backend, int frame, GameApp& app) {
  Dialog* open = nullptr;
  // The first dialog that is not closing is chosen. One that is closing is kept only when there is
  // no other, and then the bot waits for it to go.
  for (const engine::Ref<Dialog>& ref : app.m_dialogs)
    if (Dialog* dialog = ref.Get(); dialog && dialog->Type() != WIN_DIALOG) {
      open = dialog;
      if (!dialog->IsOnClose()) break;
    }
  if (!open) return false;
  // Closing, still sliding in, or a press on it pending: wait.
  if (open->IsOnClose() || open->m_timeToHandleDelayedButtonPress > 0) return true;
  // A dialog at rest lies within one unit of its parent's origin on both axes. At (0, 240) it is
  // still sliding and a press could miss its buttons.
  const engine::Vec3 place = open->Owner()->localPosition;
  if (std::fabs(place.x) > 1 || std::fabs(place.y) > 1) return true;
  if (open->Type() == WAIT_DIALOG) return true;  // the purchase is on its way
  if (open->Type() == OPTIONS_DIALOG && WantsCalmMotionSwitch()) {
    engine::SceneObject* calm = open->Owner()->FindPath("back/button_calm_motion");
    const User* user = RootProfile();
    if (calm && user && Reachable(*calm)) {
      if (m_pressed.Get() != calm) {
        ++m_calmMotionAttempts;
        engine::Log(std::string("autoplay: switching calmer motion ") + (user->IsCalmMotion() ? "off" : "on"));
      }
      PressOnce(backend, frame, *calm);
    }
    return true;
  }
  if (open->Type() == STORE_DIALOG) {
    // Pack 1 is the second row, the no-ads pack the last; the store's close button is at its top.
    engine::SceneObject* buy =
        open->Owner()->FindPath(m_habits.buyNoAdsPack ? "back_no_ads/buy_button" : "back_2/buy_button");
    if (WantsPack() && buy && Reachable(*buy)) {
      // The flag is set before the tap because HandleOverlays reads it to choose between buy and
      // cancel when the local store asks. The coins and the credited flag are saved here for
      // SettlePurchase.
      if (!m_buyingPack) {
        const User* user = RootProfile();
        m_buyingPack = true;
        ++m_packAttempts;
        m_coinsBeforePack = user ? user->m_coins : 0;
        m_creditedBeforePack = user ? user->GetFlag(Purchaser::kCreditedFlag) : "";
        m_packStartFrame = frame;
        engine::Log(m_habits.buyNoAdsPack ? "autoplay: buying the no-ads pack" : "autoplay: buying pack 1");
        Tap(backend, frame, *buy);
      } else if (frame > m_packStartFrame + kScreenPressRetryFrames * 4) {
        // Four retry periods are 600 frames, so a purchase begun at frame 1000 is given up after
        // frame 1600. Clearing the flag lets a later frame start another one if WantsPack still
        // allows it.
        engine::LogWarning("autoplay: the purchase did not go through");
        m_buyingPack = false;
      }
      return true;
    }
    if (engine::SceneObject* close = open->Owner()->FindChild("close_button")) PressOnce(backend, frame, *close);
    return true;
  }
  if (open->Type() == CALENDAR_DIALOG && WantsDaily()) {
    if (engine::SceneObject* play = open->Owner()->FindPath("back/button_play")) {
      if (m_pressed.Get() != play) engine::Log("autoplay: play, today's daily puzzle");
      PressOnce(backend, frame, *play);
    }
    return true;
  }
  // The same close button is pressed again only after 150 frames, which gives the dialog time to
  // react and slide away. A dialog whose close button is missing or covered is simply waited for.
  if (m_closingDialog.Get() == open->Owner() && frame < m_closeTapFrame + kScreenPressRetryFrames) return true;
  const engine::SceneObject* close = open->Owner()->FindPath("back/button_close");
  if (!close || !Reachable(*close)) return true;
  if (m_closingDialog.Get() != open->Owner())
    engine::Log(std::string("autoplay: closing the ") + open->Owner()->Name() + " that opened");
  m_closingDialog = open->Owner();
  m_closeTapFrame = frame;
  Tap(backend, frame, *close);
  return true;
}

// Works through the start screen in a fixed order: end the run, wait until the screen takes
// presses, then the daily puzzle, the pack and the calmer-motion switch, and play last. Each side
// trip returns even if its press could not be made, so play is held back until that wish is gone.
void Autoplay::OnStartScreen(engine::HeadlessBackend& backend, int frame, GameApp& app, MapBoard& map) {
  User* user = app.m_user.get();
  const int next = user ? user->GetMaxAvailableLevel() : 1;
  // Daily puzzles are not part of m_levelsWon, so they do not bring the end of the run nearer.
  if (m_levelsToWin > 0 && m_levelsWon >= m_levelsToWin) {
    Finish(frame);
    return;
  }
  if (!CommonFunctions::IsHaveLevel(next)) {
    // Play would pick an earlier level at random from here on.
    engine::Log("autoplay: every level is done");
    Finish(frame);
    return;
  }
  // Remembers the first frame on this screen for the patience below. BeforeFrame sets it back to
  // -1 while a level is on, so each return to the start screen counts from its own beginning.
  if (m_startScreenSince < 0) m_startScreenSince = frame;
  if (!map._wasUnfadeAfterStart || app.m_needUpdateFadeColor || map.m_ignoreInputTimeLeft > 0 ||
      map.m_timeToHandleDelayedButtonPress > 0)
    return;
  if (m_playTapFrame >= 0 && frame < m_playTapFrame + kScreenPressRetryFrames) return;
  if (const DailyPuzzle* daily = DailyPuzzle::Find(); daily && WantsDaily()) {
    // To the calendar, whose play button starts today's puzzle.
    PressOnce(backend, frame, *daily->Owner());
    return;
  }
  if (WantsPack() && !m_buyingPack && map.m_coinsButton) {
    // To the store through the coin counter.
    PressOnce(backend, frame, *map.m_coinsButton.Get());
    return;
  }
  if (WantsCalmMotionSwitch() && map.m_optionsButton) {
    // To the calmer-motion switch through the settings button.
    PressOnce(backend, frame, *map.m_optionsButton.Get());
    return;
  }
  const engine::SceneObject* play = map.m_buttonPlay.Get();
  if (!play) {
    engine::LogError("autoplay: the start screen has no play button");
    Finish(frame);
    return;
  }
  // The button names the level it starts once it is back in place.
  const bool namesNext = LabelOf(*play) == app.GetGameText(TextIds::kLevel) + " " + std::to_string(next);
  // If the screen was first seen at frame 2000 and level 7 is next, play waits until the label
  // ends in 7 after the level word, or until frame 2600.
  if (!namesNext && frame < m_startScreenSince + kStartScreenPatienceFrames) return;
  if (!Reachable(*play)) return;
  if (m_playTapFrame >= 0) engine::LogWarning("autoplay: the play press was not taken, pressing again");
  engine::Log("autoplay: play, level " + std::to_string(next));
  m_playTapFrame = frame;
  Tap(backend, frame, *play);
}

// Does at most one thing per call: hurry a finished level, tap a square, press a button or trace a
// word. The next call comes after the queued input is over and SettleLastAction has judged it.
void Autoplay::PlayLevelScreen(engine::HeadlessBackend& backend, int frame, GameBoard& board) {
  if (board.m_gameplayFinished) {
    // One tap per level hurries the wait for the chest and the dialog.
    if (!m_hurried && board.TimeToChestFlight() > 0) {
      m_hurried = true;
      const engine::Screen& screen = Engine::Get().GetScreen();
      const engine::Vec2 centre(static_cast<float>(screen.Width()) / 2, static_cast<float>(screen.Height()) / 2);
      backend.QueueAt(frame, InputEvent::Down(centre));
      backend.QueueAt(frame + 1, InputEvent::Up(centre));
      m_busyUntilFrame = frame + 2;
    }
    return;
  }
  // Cells flying in or being shuffled are not where a finger would find them.
  if (!board.SymbolCellsShown() || !board.SelectedWord().empty() || !board.ActiveCrossword()) return;
  // Has to run before anything below, as the button habits and the bonus words rely on counters
  // that would otherwise still belong to the previous level.
  if (m_levelKey != board.ProgressId()) StartLevel(board);

  // The buttons wait for the first word, but never for the last: the level ends with it.
  const bool buttonsNow = m_crosswordWordsTraced >= 1 || ClosedCrosswordWords(board) <= 1;
  if (board.m_squareHintArmed) {
    // The square hint waits: a tap on a closed square.
    const engine::SceneObject* square = ClosedSquare(board);
    if (!square) return;
    const User* user = RootProfile();
    // Read again just before the tap, because the balance may have changed since the square hint
    // button was pressed and SettleLastAction measures the price from this value.
    m_coinsBeforeHint = user ? user->m_coins : 0;
    Tap(backend, frame, *square);
    m_lastAction = Action::SquareHintTap;
    m_lastTapFrame = frame;
    return;
  }
  // The order sets the priority when several presses are wanted. Only the first wanted one is
  // handled per call, and the others get their turn once it has been done or its attempts have run
  // out.
  for (const Action press : {Action::SquareHint, Action::Hint, Action::Shuffle}) {
    const bool wanted = press == Action::SquareHint ? WantsSquareHint(board)
                        : press == Action::Hint     ? WantsHint(board)
                                                    : WantsShuffle(board);
    if (!wanted || !buttonsNow) continue;
    // A press during the ignore time or beside a pending one is dropped: hold the word until then.
    if (ButtonsTakePresses(board)) TapButton(backend, frame, board, press);
    // Returns even when the button could not be pressed yet. Tracing a word instead could finish
    // the level before the press is made.
    return;
  }

  std::string word;
  Action action = Action::CrosswordWord;
  if (m_bonusWordsOwed > 0) {
    word = PickBonusWord(board);
    if (word.empty())
      m_bonusWordsOwed = 0;  // the board offers no more
    else
      action = Action::BonusWord;
  }
  // Reached with an empty word both when no bonus word is owed and when the board has none left,
  // so the crossword goes on in either case.
  if (word.empty()) word = NextCrosswordWord(board);
  if (word.empty()) return;
  const std::vector<engine::Vec2> stroke = PlanStroke(board, word);
  if (stroke.empty()) {
    // The debt stays, but this word is not drawn again, so the next call tries another bonus word.
    if (action == Action::BonusWord) m_bonusWordsTried.insert(word);
    return;
  }
  QueueStroke(backend, frame, stroke);
  m_lastAction = action;
  m_lastWord = word;
}

// Presses an object and then leaves it alone for 150 frames, so callers may ask on every frame.
// False means only that it cannot be hit now; true also covers a press still waiting for its
// effect. One object is remembered at a time, so pressing another starts the wait afresh.
bool Autoplay::PressOnce(engine::HeadlessBackend& backend, int frame, const engine::SceneObject& object) {
  if (!Reachable(object)) return false;
  if (m_pressed.Get() == &object && frame < m_pressedFrame + kScreenPressRetryFrames) return true;
  if (m_pressed.Get() == &object) engine::LogWarning(std::string("autoplay: pressing ") + object.Name() + " again");
  m_pressed = &object;
  m_pressedFrame = frame;
  Tap(backend, frame, object);
  return true;
}

// One pack per run is wanted, after enough wins and while fewer than three purchases have been
// started. The check for an owned no-ads pack is skipped while a purchase is running.
bool Autoplay::WantsPack() const {
  // A no-ads pack the player owns already (an earlier run) is not bought again.
  if (const User* user = RootProfile();
      m_habits.buyNoAdsPack && user && user->GetFlag(NoAdsPack::kProfileFlag) == "yes" && !m_buyingPack)
    return false;
  return m_habits.buyPackAfterWins > 0 && m_packsBought == 0 && m_levelsWon >= m_habits.buyPackAfterWins &&
         m_packAttempts < kPressAttemptsPerLevel;
}

// Looks for a purchase's result in the profile flags on each call and ends the purchase when it
// shows up. It has to run before the dialogs are handled, because m_packsBought is what makes
// WantsPack false and lets the store be closed.
void Autoplay::SettlePurchase() {
  if (!m_buyingPack) return;
  const User* user = RootProfile();
  if (m_habits.buyNoAdsPack) {
    // WantsPack does not start this purchase when the flag is already set, so a set flag here
    // comes from the running one.
    if (!user || user->GetFlag(NoAdsPack::kProfileFlag) != "yes") return;
    m_buyingPack = false;
    ++m_packsBought;
    engine::Log("autoplay: no-ads pack bought, coins " + std::to_string(m_coinsBeforePack) + " -> " +
                std::to_string(user->m_coins));
    return;
  }
  if (!user || user->GetFlag("was_purchase") != "yes") return;
  // The purchase flag may be left over from an earlier run, so the credited flag must also differ
  // from the value saved when the buy button was pressed.
  if (user->GetFlag(Purchaser::kCreditedFlag) == m_creditedBeforePack) return;
  m_buyingPack = false;
  ++m_packsBought;
  engine::Log("autoplay: pack bought, coins " + std::to_string(m_coinsBeforePack) + " -> " +
              std::to_string(user->m_coins));
}

// Looks for the panels that lie over every screen, by name in the scene. While one is there the
// result is true, pressed or not, and BeforeFrame goes no further.
bool Autoplay::HandleOverlays(engine::HeadlessBackend& backend, int frame) {
  engine::Scene& scene = Engine::Get().GetScene();
  // The consent question comes before anything else: the bot agrees.
  for (const char* name : {"GDPRVertical", "GDPRHorizontal"}) {
    engine::SceneObject* dialog = scene.Find(name);
    if (!dialog) continue;
    engine::SceneObject* agree = dialog->FindPath("android_tab/agree_button");
    if (agree && Reachable(*agree) && frame >= m_overlayTapFrame + kScreenPressRetryFrames) {
      if (m_overlayTapFrame < 0 || m_overlayTapped.Get() != dialog) engine::Log("autoplay: consent agreed");
      m_overlayTapped = dialog;
      m_overlayTapFrame = frame;
      Tap(backend, frame, *agree);
    }
    return true;
  }
  // The local store asks to confirm: the bot buys what it chose, and nothing else.
  if (engine::SceneObject* panel = scene.Find("local_store_panel")) {
    engine::SceneObject* button = panel->FindPath(m_buyingPack ? "panel/buy_button" : "panel/cancel_button");
    if (button) PressOnce(backend, frame, *button);
    return true;
  }
  // A house ad card: closed as soon as it can be (a rewarded one once it has paid).
  if (engine::SceneObject* card = scene.Find("house_ad_card")) {
    // Noted on every call with a card on the screen, as OnWinDialog counts its patience for the
    // doubled reward from the last one.
    m_lastCardFrame = frame;
    engine::SceneObject* close = card->FindPath("card/close_button");
    const engine::SceneObject* countdown = card->FindPath("card/countdown");
    const engine::Text* countdownText = countdown ? countdown->GetComponent<engine::Text>() : nullptr;
    // A search limited to position 0 tests how the text begins: "Reward in 5" keeps the card open,
    // while an empty or different text lets it be closed.
    const bool rewardPending = countdownText && countdownText->text.rfind("Reward in", 0) == 0;
    // A card not tapped before is closed as soon as its button can be hit; the same card gets
    // another tap only after 150 frames.
    if (close && !rewardPending && Reachable(*close) &&
        (m_overlayTapped.Get() != card || frame >= m_overlayTapFrame + kScreenPressRetryFrames)) {
      if (m_overlayTapped.Get() != card)
        engine::Log(std::string("autoplay: closing an ad card, ") + (countdownText && !countdownText->text.empty()
                                                                         ? "rewarded (" + countdownText->text + ")"
                                                                         : "interstitial"));
      m_overlayTapped = card;
      m_overlayTapFrame = frame;
      Tap(backend, frame, *close);
    }
    return true;
  }
  return false;
}

void Autoplay::BeforeFrame(engine::HeadlessBackend& backend, int frame) {
  // While a queued stroke or tap is still playing nothing is looked at, since a second press in
  // the middle would break it.
  if (m_finished || frame < m_busyUntilFrame) return;
  GameApp* app = Globals::gGameApp;
  if (!app) return;
  SettlePurchase();
  if (const User* user = RootProfile()) {
    const bool calm = user->IsCalmMotion();
    // The first look only records the setting, so calmer motion that was already on when the run
    // began does not count as a switch. After that each change seen in the profile counts once.
    if (m_calmMotionKnown && m_calmMotionSeen != calm) {
      ++m_calmMotionSwitches;
      engine::Log(std::string("autoplay: calmer motion is ") + (calm ? "on" : "off"));
    }
    m_calmMotionKnown = true;
    m_calmMotionSeen = calm;
  }
  // The order from here on matters: an overlay hides what lies below, the last action must be
  // judged before a new one is queued, and coins on their way must land before anything else
  // changes the balance.
  if (HandleOverlays(backend, frame)) return;
  GameBoard* board = app->m_gameBoard.Get();
  MapBoard* map = app->m_mapBoard.Get();
  // An action is judged only on an active board; on any other screen it stays open and does not
  // hold up the dialogs.
  if (board && board->m_boardActive && !SettleLastAction(*board, frame)) return;
  if (AwaitReward(frame)) return;

  if (auto* win = dynamic_cast<WinDialog*>(app->GetDialog(WIN_DIALOG))) {
    OnWinDialog(backend, frame, *win, board);
    return;
  }
  if (HandleOtherDialogs(backend, frame, *app)) return;
  if (board && board->m_boardActive) {
    // Forgets the start screen's timers, so the next visit neither inherits an old wait nor takes
    // its first play press for a repeated one.
    m_startScreenSince = -1;
    m_playTapFrame = -1;
    PlayLevelScreen(backend, frame, *board);
  } else if (map && map->m_boardActive) {
    OnStartScreen(backend, frame, *app, *map);
  }
}
