// Hints, the shuffle and the settings button through the real buttons, and the resume record
// of an unfinished level.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "dialogs/Dialog.h"
#include "dialogs/DialogTypes.h"
#include "gameplay/LevelScreenFixture.h"
#include "gameplay/LevelScreenLayout.h"

namespace {

// Plays the fixture's small levels through hints, the shuffle and the settings button, then saves
// and reloads unfinished levels. Most presses go through the on-screen buttons and need some
// frames to act, after which the tests read the board and the user directly. The resume tests
// share one path: a focus loss writes the active_level flag, and the next load of a level applies
// what it can and clears the flag. This helper adds up the opened letters word by word, so a
// letter shared by two words can count twice.
int OpenedLetters(LevelScreen& screen) {
  int n = 0;
  for (const auto& word : *screen.board->m_activeUserCrosswordWords)
    n += static_cast<int>(word->m_openedSymbols.size());
  return n;
}

TEST(Hint, CostsCoinsOrSendsToTheStore) {
  LevelScreen screen(2);
  GameBoard& board = *screen.board;
  // One coin short of the price: the press must open the store and leave both coins and letters
  // alone.
  screen.user->m_coins = 99;
  screen.Click(board.m_buttonHint.Get());
  screen.RunFor(0.3f);
  EXPECT_EQ(screen.user->m_coins, 99);
  EXPECT_EQ(OpenedLetters(screen), 0);
  Dialog* store = Globals::gGameApp->GetDialog(STORE_DIALOG);
  ASSERT_NE(store, nullptr);
  store->Close();
  // Slid out and the dark layer gone.
  screen.RunFor(1.5f);

  // Exactly the price, so a balance equal to the cost is enough and ends at 0.
  screen.user->m_coins = 100;
  screen.Click(board.m_buttonHint.Get());
  screen.RunFor(0.3f);
  EXPECT_EQ(screen.user->m_coins, 0);
  EXPECT_GE(OpenedLetters(screen), 1);
}

TEST(Hint, TheLastClosedLetterWinsTheLevelOneSecondLater) {
  LevelScreen screen(1);
  screen.Trace("кот");
  screen.RunFor(0.1f);
  CrosswordWord& tok = screen.Word(1);
  // Stops with one letter closed: for the three letters of ток, at two opened, counting any that
  // кот has already opened. The loop ends only because each call opens another letter.
  while (tok.m_openedSymbols.size() + 1 < static_cast<std::size_t>(tok.Length()))
    tok.ShowRandomLetter(0, CrosswordWord::kRandomLetter, engine::Engine::Get().Random());
  ASSERT_FALSE(tok.m_opened);
  // Called directly, with no frame before the checks, so the countdown is still at its full
  // starting value.
  screen.board->UseHint();
  EXPECT_TRUE(tok.m_opened);
  EXPECT_TRUE(screen.board->m_gameplayFinished);
  EXPECT_NEAR(screen.board->m_timeToStartChestFlyToWinDialog,
              LevelScreenLayout::kHintRevealTime + LevelScreenLayout::kWinChestFlyDelay, 1e-4f);
}

TEST(Settings, OpensTheOptionsDialogAboveTheLevel) {
  LevelScreen screen(2);
  GameBoard& board = *screen.board;
  screen.Click(board.m_optionsButton.Get());
  EXPECT_EQ(Globals::gGameApp->GetDialog(OPTIONS_DIALOG), nullptr);  // the press waits 0.15 s
  screen.RunFor(0.2f);
  EXPECT_NE(Globals::gGameApp->GetDialog(OPTIONS_DIALOG), nullptr);
  EXPECT_EQ(Globals::gGameApp->GetDialogsCount(), 1);
  EXPECT_TRUE(board.m_boardActive);
}

TEST(Shuffle, EveryCellMovesAndARepeatWaitsForTheCellsToSettle) {
  LevelScreen screen(2);
  GameBoard& board = *screen.board;
  std::vector<engine::Vec3> before;
  // Targets are compared rather than current positions, so the new layout can be checked while the
  // cells are still on their way.
  for (const auto& cell : board.m_cells) before.push_back(cell->m_needPosition);
  screen.Click(board.m_buttonShuffle.Get());
  screen.RunFor(0.2f);
  EXPECT_TRUE(screen.SoundAskedFor("shuffle"));
  EXPECT_FALSE(board.m_symbolCellsWasShown);
  std::vector<engine::Vec3> after;
  for (std::size_t i = 0; i < board.m_cells.size(); ++i) {
    after.push_back(board.m_cells[i]->m_needPosition);
    EXPECT_FALSE(engine::Vec3::NearlyEqual(after[i], before[i])) << i;
    // Each new target is one of the old ones: the cells trade places and the layout keeps its
    // shape.
    EXPECT_NE(std::find(before.begin(), before.end(), after[i]), before.end()) << i;
  }
  board.ShuffleCells();  // still moving: nothing happens
  for (std::size_t i = 0; i < board.m_cells.size(); ++i) EXPECT_EQ(board.m_cells[i]->m_needPosition, after[i]);
  screen.RunFor(1.0f);
  EXPECT_TRUE(board.m_symbolCellsWasShown);
  EXPECT_EQ(board.m_cells[0]->Owner()->localPosition, after[0]);
}

TEST(SavedProgress, AFocusLossStoresTheLevelAndTheNextLoadRestoresIt) {
  LevelScreen screen(2);
  GameBoard& board = *screen.board;
  screen.Trace("ток");
  screen.RunFor(0.1f);
  screen.Trace("кот");
  screen.RunFor(0.1f);
  screen.Word(0).ShowRandomLetter(0, 1, engine::Engine::Get().Random());  // корт stays closed but for one hinted letter
  screen.RunFor(2.0f);
  // The change is only queued here; the frame that follows delivers it and the record is written.
  screen.test.Get().QueueFocusChange(false);
  screen.Frame();
  const std::string saved = screen.user->GetFlag("active_level");
  EXPECT_EQ(saved.substr(0, 2), "2;");
  EXPECT_NE(saved.find(";ток кот;"), std::string::npos) << saved;
  EXPECT_NE(saved.find("0_1"), std::string::npos) << saved;

  board.PlayLevelDirectly(2);
  // Loading uses the record up, so a later load cannot apply it again.
  EXPECT_EQ(screen.user->GetFlag("active_level"), "");
  EXPECT_EQ(board.m_collectedWords, (std::vector<std::string>{"ток", "кот"}));
  EXPECT_TRUE(screen.Word(3).m_opened);
  // Of the two words found, only кот is outside the crossword.
  EXPECT_EQ(board.GetCollectedNotInCrosswordWordsCount(), 1);
  const auto& hinted = screen.Word(0).m_openedSymbols;
  EXPECT_NE(std::find(hinted.begin(), hinted.end(), 1), hinted.end());
  // The runs before the save add up to about 3.7 s (1.5 + 0.1 + 0.1 + 2.0). No frame has run since
  // the reload, so this time can only come from the record.
  EXPECT_GE(Globals::gLastPassedLevelInfo.m_playTime, 3.0f);
}

TEST(SavedProgress, HintedLettersBeforeTheFirstWordAreKept) {
  LevelScreen screen(2);
  screen.user->m_coins = 150;
  screen.Click(screen.board->m_buttonHint.Get());
  screen.RunFor(1.5f);
  ASSERT_EQ(screen.user->m_coins, 150 - Globals::gUseHintCost);
  std::vector<std::pair<int, int>> bought;
  // Level 2 has four words. Each opened letter is noted as a word and letter pair, the same
  // numbering the record uses.
  for (int w = 0; w < 4; ++w)
    for (int letter : screen.Word(w).m_openedSymbols) bought.emplace_back(w, letter);
  ASSERT_FALSE(bought.empty());
  screen.test.Get().QueueFocusChange(false);
  screen.Frame();
  const std::string saved = screen.user->GetFlag("active_level");
  EXPECT_EQ(saved.rfind("2;", 0), 0u) << saved;
  // The list of found words lies between the second and third semicolons, so an empty one leaves
  // two in a row.
  EXPECT_NE(saved.find(";;"), std::string::npos) << saved;  // no word found

  screen.board->PlayLevelDirectly(2);
  std::vector<std::pair<int, int>> restored;
  for (int w = 0; w < 4; ++w)
    for (int letter : screen.Word(w).m_openedSymbols) restored.emplace_back(w, letter);
  // Sorted because the order in which letters were opened need not survive the reload.
  std::sort(bought.begin(), bought.end());
  std::sort(restored.begin(), restored.end());
  EXPECT_EQ(restored, bought);
  EXPECT_TRUE(screen.board->m_collectedWords.empty());
}

TEST(SavedProgress, NothingIsStoredForALevelUntouched) {
  LevelScreen screen(2);
  screen.test.Get().QueueFocusChange(false);
  screen.Frame();
  EXPECT_EQ(screen.user->GetFlag("active_level"), "");
}

// Each record reads level;number;words;pairs, where a pair such as 2_1 means letter 1 of word 2,
// both counted from zero.
TEST(SavedProgress, MalformedRecordsAreRemovedAndApplyWhatIsUsable) {
  struct Case {
    const char* saved;
    std::vector<std::string> words;
    // A negative number skips the count, as for ток, whose letters may also open in the words that
    // cross it.
    int openedLetters;
    bool logged;
  };
  // Level 2: корт, крот, рок, ток; letter 1 of рок lies on no other word.
  const Case cases[] = {
      {"1;5;ток;", {}, 0, false},         // another level: dropped silently
      {"2;95;ток", {}, 0, true},          // three fields
      {"2;95;ток;", {"ток"}, -1, true},   // the empty pair is logged
      {"2;5;;4_0 2_1 2_1", {}, 1, true},  // word 4 does not exist; a repeated pair is skipped
      // Saved before the level's words changed: кит cannot be spelled here, nothing is applied.
      {"2;40;рок кит;0_1 3_0", {}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    // No level is entered yet, so the record is in place before the first load looks for it.
    LevelScreen screen(0);
    screen.user->SetFlag("active_level", c.saved);
    // Drops the lines logged during start-up, so the last check sees only what this load reports.
    screen.test.LogLines().entries.clear();
    screen.board->PlayLevelDirectly(2);
    // The record is cleared in every case, whether it was applied, partly applied or refused.
    EXPECT_EQ(screen.user->GetFlag("active_level"), "");
    EXPECT_EQ(screen.board->m_collectedWords, c.words);
    if (c.openedLetters >= 0) {
      EXPECT_EQ(OpenedLetters(screen), c.openedLetters);
    }
    EXPECT_EQ(screen.test.LogLines().Contains("saved level progress"), c.logged);
  }
}

}  // namespace
