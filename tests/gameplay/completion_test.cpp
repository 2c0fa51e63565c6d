// The win sequence after the last word: its timeline up to the win dialog, a tap that hurries
// it, and what it records.
#include <gtest/gtest.h>

#include "dialogs/WinDialog.h"
#include "gameplay/LevelScreenFixture.h"
#include "gameplay/LevelScreenLayout.h"
#include "platform/ui/Components.h"

namespace {

using namespace LevelScreenLayout;

// Traces every crossword word of level 1 but the last, then the last one; returns the time
// of the completing release.
float CompleteLevel1(LevelScreen& screen) {
  screen.Trace("кот");
  screen.RunFor(0.1f);
  screen.Trace("ток");
  return screen.time;
}

bool ChestHasFlown(LevelScreen& screen) {
  return screen.board->m_chestIcon->Parent() == screen.board->m_dialogsLayer.Get();
}

TEST(WinSequence, TimelineWithoutATap) {
  LevelScreen screen(1);
  GameBoard& board = *screen.board;
  screen.user->SetFlag("max_level", "1");
  const float t0 = CompleteLevel1(screen);
  EXPECT_TRUE(board.m_gameplayFinished);
  // One frame of 0.1 s has passed since the release.
  EXPECT_GE(board.m_ignoreInputTimeLeft, kTracedWordRevealTime + kWinInputLockTime - 0.1f);
  const float boardHidden = kTracedWordRevealTime + kWinHideBoardDelay;
  const float chestFlies = kTracedWordRevealTime + kWinChestFlyDelay;
  const float dialogOpens = chestFlies + kWinDialogAfterChestFlight;
  const struct {
    float at;
    bool cellsGone, chestFlown, won;
  } checks[] = {
      {boardHidden - 0.05f, false, false, false}, {boardHidden + 0.05f, true, false, false},
      {chestFlies - 0.05f, true, false, false},   {chestFlies + 0.05f, true, true, false},
      {dialogOpens - 0.05f, true, true, false},   {dialogOpens + 0.05f, true, true, true},
  };
  for (const auto& check : checks) {
    screen.RunFor(t0 + check.at - screen.time);
    SCOPED_TRACE(check.at);
    EXPECT_EQ(board.m_cells.empty(), check.cellsGone);
    EXPECT_EQ(ChestHasFlown(screen), check.chestFlown);
    EXPECT_EQ(board.ActiveCrossword() == nullptr, check.won);
    EXPECT_EQ(Globals::gGameApp->GetDialog(WIN_DIALOG) != nullptr, check.won);
  }
  EXPECT_EQ(screen.user->GetMaxAvailableLevel(), 2);
  EXPECT_EQ(Globals::gLastPassedLevelInfo.m_crosswordWordsCount, 2);
  // Level 1 has no bonus word: the dialog pays the level's reward alone. The chest flew in
  // the sorting layer above the dialogs.
  const auto* win = dynamic_cast<WinDialog*>(Globals::gGameApp->GetDialog(WIN_DIALOG));
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(win->m_collectedBounsWordsCount, 0);
  EXPECT_EQ(win->m_coinsRewardCount, Globals::gLevelCompleteReward);
  EXPECT_EQ(board.m_chestIcon->GetComponent<engine::Canvas>()->sortingLayerName, "DialogsLayer");
  EXPECT_TRUE(screen.test.LogLines().Contains("level 1 won: win dialog opened with 0 bonus words"));
}

TEST(WinSequence, ATapHurriesTheCountdowns) {
  LevelScreen screen(1);
  GameBoard& board = *screen.board;
  const float t0 = CompleteLevel1(screen);
  screen.RunFor(t0 + 0.98f - screen.time);
  screen.Tap({540, 1700});  // pressed at t = 1
  EXPECT_TRUE(GameBoardTestAccess::WinDialogAccelerated(board));
  // The 1.1 s left of the chest countdown run ten times faster: about 1.11 s.
  screen.RunFor(t0 + 1.09f - screen.time);
  EXPECT_FALSE(ChestHasFlown(screen));
  screen.RunFor(0.04f);
  EXPECT_TRUE(ChestHasFlown(screen));
  // The dialog is due 0.15 s after the chest flight starts.
  screen.RunFor(0.1f);
  EXPECT_NE(board.ActiveCrossword(), nullptr);
  screen.RunFor(0.06f);
  EXPECT_EQ(board.ActiveCrossword(), nullptr);
}

TEST(WinSequence, AWordThatLeavesLettersClosedChangesNothing) {
  LevelScreen screen(1);
  screen.Trace("кот");
  screen.RunFor(2.0f);
  EXPECT_FALSE(screen.board->m_gameplayFinished);
  EXPECT_LT(screen.board->TimeToChestFlight(), 0);
}

}  // namespace
