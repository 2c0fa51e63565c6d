// Faults found in play, each from the way it was found: a resume record that opens every word,
// coins paid again at each resume, hinted words lost on resume, a hint bought just before the
// completing word, and the win's button lock carried into the next level.
#include <gtest/gtest.h>

#include "dialogs/Dialog.h"
#include "dialogs/DialogTypes.h"
#include "gameplay/LevelScreenFixture.h"

namespace {

// Level 2: корт, крот (the coin word), рок, ток. The к of рок is letter 0 of крот.
constexpr int kKrot = 1;

int CoinsOn(CrosswordWord& word) {
  int coins = 0;
  for (const auto& cell : word.m_visualizedText)
    if (cell && cell->m_coin) ++coins;
  return coins;
}

// The app loses focus and comes back: the resume record is stored, then the level reloads.
void LeaveAndResume(LevelScreen& screen, int level) {
  screen.test.Get().QueueFocusChange(false);
  screen.Frame();
  screen.board->PlayLevelDirectly(level);
  screen.RunFor(2.0f);
}

TEST(ResumedLevel, ARecordThatOpensEveryWordGoesStraightToTheWin) {
  LevelScreen screen(0);
  screen.user->SetFlag("max_level", "1");
  screen.user->SetFlag("active_level", "1;10;кот ток;");
  screen.board->PlayLevelDirectly(1);
  EXPECT_TRUE(screen.board->m_gameplayFinished);
  screen.RunFor(5.0f);
  EXPECT_NE(Globals::gGameApp->GetDialog(WIN_DIALOG), nullptr);
  EXPECT_EQ(screen.user->GetMaxAvailableLevel(), 2);
  EXPECT_FALSE(screen.test.LogLines().Contains("tutorial hand"));
}

TEST(ResumedLevel, CoinLettersPayOncePerLevelHoweverOftenItIsResumed) {
  LevelScreen screen(2, 2.0f);
  screen.user->m_coins = 150;
  screen.Trace("рок");  // opens the first letter of the coin word: its coin pays once
  screen.RunFor(2.0f);
  const int paid = screen.user->m_coins;
  EXPECT_EQ(paid, 150 + Globals::gAdditionalWordCoinsCellCount);
  for (int resume = 0; resume < 3; ++resume) {
    SCOPED_TRACE(resume);
    LeaveAndResume(screen, 2);
    EXPECT_EQ(screen.user->m_coins, paid);
    EXPECT_EQ(screen.Word(kKrot).m_openedSymbols, std::vector<int>{0});
    EXPECT_EQ(CoinsOn(screen.Word(kKrot)), 3);  // the three letters still closed keep theirs
  }
}

TEST(ResumedLevel, AWordOpenedByHintsAloneComesBackOpen) {
  LevelScreen screen(2, 2.0f);
  screen.Trace("рок");
  screen.RunFor(1.0f);
  CrosswordWord& tok = screen.Word(3);
  while (!tok.m_opened) tok.ShowRandomLetter(0.5f, CrosswordWord::kRandomLetter);  // what hints do, letter by letter
  screen.RunFor(1.0f);
  LeaveAndResume(screen, 2);
  EXPECT_TRUE(screen.Word(3).m_opened);
  EXPECT_EQ(screen.board->m_collectedWords, std::vector<std::string>{"рок"});
  EXPECT_FALSE(screen.board->m_gameplayFinished);
}

TEST(Hint, PressedJustBeforeTheCompletingWordChargesNothing) {
  LevelScreen screen(1);
  screen.user->m_coins = 150;
  screen.Trace("кот");
  screen.RunFor(0.1f);
  screen.Click(screen.board->m_buttonHint.Get());  // acts 0.15 s later
  screen.Trace("ток");                             // completes the level within those 0.15 s
  ASSERT_TRUE(screen.board->m_gameplayFinished);
  screen.RunFor(0.5f);
  EXPECT_EQ(screen.user->m_coins, 150);
  EXPECT_FALSE(screen.test.LogLines().Contains("a hint with every crossword word open"));
}

TEST(EmptyDictionary, IsLoggedAtStartAndTheLevelIsWonWithItsOwnWords) {
  // The resources of the other tests with a Russian dictionary of no words.
  TempDir dir;
  namespace fs = std::filesystem;
  const fs::path base = fixture::ResourcesDir();
  for (const auto& entry : fs::directory_iterator(base))
    if (entry.path().filename() != "Data")
      fs::create_directory_symlink(fs::canonical(entry.path()), dir.Path() / entry.path().filename());
  fs::create_directories(dir.Path() / "Data");
  for (const auto& entry : fs::directory_iterator(base / "Data"))
    if (entry.path().filename() != "dictionary_ru.txt")
      fs::create_symlink(fs::canonical(entry.path()), dir.Path() / "Data" / entry.path().filename());
  dir.Write("Data/dictionary_ru.txt", "");
  TestEngineOptions options;
  options.resourcesDir = dir.Path().string();

  LevelScreen screen(1, 1.5f, options);
  EXPECT_TRUE(screen.test.LogLines().Contains("Data/dictionary_ru holds no words"));
  screen.Trace("кот");
  screen.RunFor(0.1f);
  screen.Trace("ток");
  EXPECT_TRUE(screen.board->m_gameplayFinished);
  EXPECT_EQ(screen.board->m_collectedWords, (std::vector<std::string>{"кот", "ток"}));
}

TEST(NextLevel, TheButtonLockOfTheWinDoesNotCarryOver) {
  LevelScreen screen(1);
  screen.user->m_coins = 150;
  screen.Trace("кот");
  screen.RunFor(0.1f);
  screen.Trace("ток");
  screen.RunFor(4.0f);  // the win dialog is open; the lock has about 2.5 s left
  ASSERT_GT(screen.board->m_ignoreInputTimeLeft, 1.0f);
  Dialog* win = Globals::gGameApp->GetDialog(WIN_DIALOG);
  ASSERT_NE(win, nullptr);
  win->Close();
  screen.RunFor(0.5f);
  ASSERT_EQ(Globals::gGameApp->GetDialogsCount(), 0);
  screen.board->PlayLevelDirectly(2);
  EXPECT_LE(screen.board->m_ignoreInputTimeLeft, 0.0f);
  screen.RunFor(1.5f);
  screen.Click(screen.board->m_buttonHint.Get());
  screen.RunFor(0.3f);
  EXPECT_EQ(screen.user->m_coins, 150 - Globals::gUseHintCost);
}

}  // namespace
