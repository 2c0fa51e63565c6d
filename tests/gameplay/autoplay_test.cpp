// The autoplay bot through the headless pointer queue: on a small level it wins, takes a
// bonus word, shuffles, and buys a hint only when the coins are there and the board takes the
// press; it goes on through the win dialog's continue; and from launch it presses play on the
// start screen, closes a dialog in its way and plays every level there is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "app/Autoplay.h"
#include "boards/MapBoard.h"
#include "dialogs/DialogTypes.h"
#include "gameplay/LevelScreenFixture.h"
#include "platform/sdl/HeadlessBackend.h"

namespace {

struct HabitCase {
  const char* name;
  int coins;              // the coin word pays 12 more on its way
  float ignoreInputTime;  // left over from an earlier level: the buttons ignore presses
  int hints;
  int hintFromLevel = 2;
};

void PrintTo(const HabitCase& c, std::ostream* out) { *out << c.name; }

class AutoplayHabitsTest : public ::testing::TestWithParam<HabitCase> {};

TEST_P(AutoplayHabitsTest, WinsTheLevelWithItsExtras) {
  const HabitCase& c = GetParam();
  LevelScreen screen(2, 0);
  GameBoard& board = *screen.board;
  screen.user->m_coins = c.coins;
  screen.user->SetFlag("max_level", "2");  // the player has reached the level
  board.m_ignoreInputTimeLeft = c.ignoreInputTime;

  AutoplayHabits habits;
  habits.hintFromLevel = c.hintFromLevel;
  habits.shuffleEveryLevels = 2;
  habits.bonusWordEvery = 2;
  Autoplay bot(0, habits);
  engine::HeadlessBackend backend(screen.test.Get(), engine::RunOptions{});
  backend.beforeFrame = [&bot](engine::HeadlessBackend& b, int frame) { bot.BeforeFrame(b, frame); };
  // There is no level 3: the bot quits on the start screen after this one.
  while (backend.FramesRun() < 3000 && !screen.test.Get().QuitRequested()) backend.StepFrame();

  ASSERT_TRUE(screen.test.Get().QuitRequested());
  EXPECT_EQ(bot.m_levelsWon, 1);
  EXPECT_EQ(bot.m_shuffles, 1);
  EXPECT_EQ(bot.m_hintsUsed, c.hints);
  const engine::MemoryLogSink& log = screen.test.LogLines();
  // кот is the level's bonus word; the game counted at the win what the bot saw taken.
  EXPECT_GE(bot.m_bonusWordsCollected, 1);
  EXPECT_TRUE(log.Contains("win dialog opened with " + std::to_string(bot.m_bonusWordsCollected) + " bonus words"));
  EXPECT_EQ(log.CountContaining("win dialog opened"), 1);
  // Continue paid the dialog's reward and brought the start screen back.
  EXPECT_EQ(bot.m_continues, 1);
  EXPECT_EQ(bot.m_coinsRewarded, Globals::gLevelCompleteReward + bot.m_bonusWordsCollected * Globals::gBonusWordReward);
  EXPECT_TRUE(Globals::gGameApp->m_mapBoard->m_boardActive);
  EXPECT_FALSE(screen.board->m_boardActive);
  EXPECT_TRUE(log.Contains("every level is done"));
  const std::int64_t unspent = std::int64_t{c.coins} + bot.m_coinsRewarded;
  if (c.hints > 0)
    EXPECT_LT(screen.user->m_coins, unspent);
  else
    EXPECT_GE(screen.user->m_coins, std::min<std::int64_t>(unspent, std::numeric_limits<int>::max()));
  EXPECT_FALSE(log.Contains("not taken"));
  EXPECT_FALSE(log.Contains("did not land"));
  EXPECT_FALSE(log.Contains("store comes later"));
}

INSTANTIATE_TEST_SUITE_P(Cases, AutoplayHabitsTest,
                         ::testing::Values(HabitCase{"PaysForAHint", 150, 0, 1}, HabitCase{"CannotPay", 80, 0, 0},
                                           HabitCase{"WaitsOutTheIgnoreTime", 150, 1.5f, 1},
                                           // No hint spends from the top: the balance stays there, and the
                                           // reward counts as landed.
                                           HabitCase{"HoldsTheMostCoinsThereAre", std::numeric_limits<int>::max(), 0, 0,
                                                     3}),
                         [](const ::testing::TestParamInfo<HabitCase>& test) { return std::string(test.param.name); });

TEST(AutoplayLoop, FromLaunchThroughTheStartScreenAndTheWinDialogToTheLastLevel) {
  LevelScreen screen(0);
  // A dialog is open at launch: the bot closes it before it presses play.
  ASSERT_NE(Globals::gGameApp->CreateOptionsDialog(), nullptr);
  Autoplay bot(0);
  engine::HeadlessBackend backend(screen.test.Get(), engine::RunOptions{});
  backend.beforeFrame = [&bot](engine::HeadlessBackend& b, int frame) { bot.BeforeFrame(b, frame); };
  while (backend.FramesRun() < 6000 && !screen.test.Get().QuitRequested()) backend.StepFrame();

  ASSERT_TRUE(screen.test.Get().QuitRequested());
  const engine::MemoryLogSink& log = screen.test.LogLines();
  EXPECT_TRUE(log.Contains("closing the options_dialog"));
  EXPECT_EQ(Globals::gGameApp->GetDialog(OPTIONS_DIALOG), nullptr);
  // Play started levels 1 and 2, continue ended both; no level was entered any other way.
  EXPECT_TRUE(log.Contains("autoplay: play, level 1"));
  EXPECT_TRUE(log.Contains("autoplay: play, level 2"));
  EXPECT_EQ(log.CountContaining("autoplay: play, level"), 2);
  EXPECT_EQ(bot.m_levelsWon, 2);
  EXPECT_EQ(bot.m_continues, 2);
  EXPECT_EQ(log.CountContaining("win dialog opened"), 2);
  EXPECT_EQ(screen.user->GetMaxAvailableLevel(), 3);
  EXPECT_TRUE(log.Contains("every level is done"));
  EXPECT_FALSE(log.Contains("pressing again"));
  EXPECT_FALSE(log.Contains("did not land"));
}

// What the bot ends a run of the shipped levels with, habits and switch as given.
struct RunResult {
  int coins, maxLevel, bonusWords, hints, squareHints, calmSwitches, coinsRewarded;
  bool operator==(const RunResult&) const = default;
};

RunResult PlayShippedLevels(const AutoplayHabits& habits, bool calmFromTheStart) {
  LevelScreen screen(0, 0, TestEngineOptions{});
  screen.user->SetCalmMotion(calmFromTheStart);
  // Coins for a letter hint on every level from the third: where the random letters fall
  // (on a coin square or not) shows in the end balance.
  screen.user->m_coins = 1000;
  Autoplay bot(8, habits);
  engine::HeadlessBackend backend(screen.test.Get(), engine::RunOptions{});
  backend.beforeFrame = [&bot](engine::HeadlessBackend& b, int frame) { bot.BeforeFrame(b, frame); };
  while (backend.FramesRun() < 20000 && !screen.test.Get().QuitRequested()) backend.StepFrame();
  EXPECT_TRUE(screen.test.Get().QuitRequested());
  EXPECT_FALSE(screen.test.LogLines().Contains("not taken"));
  EXPECT_FALSE(screen.test.LogLines().Contains("opened nothing"));
  return {screen.user->m_coins,      screen.user->GetMaxAvailableLevel(),
          bot.m_bonusWordsCollected, bot.m_hintsUsed,
          bot.m_squareHintsUsed,     bot.m_calmMotionSwitches,
          bot.m_coinsRewarded};
}

TEST(AutoplayCalmMotion, TheSameCoinsAndLevelWithTheSwitchOffOnAndSwitchedMidRun) {
  AutoplayHabits habits;
  // The stand-in store sells nothing and the scripted ads load nothing: no pack, no doubled reward.
  habits.buyPackAfterWins = 0;
  habits.doubleRewardEvery = 0;
  habits.calmMotionFromWins = 0;
  const RunResult off = PlayShippedLevels(habits, false);
  const RunResult on = PlayShippedLevels(habits, true);
  habits.calmMotionFromWins = 2;
  habits.calmMotionUntilWins = 5;
  RunResult switched = PlayShippedLevels(habits, false);

  EXPECT_EQ(off.maxLevel, 9);
  EXPECT_EQ(off.squareHints, 1);
  EXPECT_EQ(off.hints, 6);
  EXPECT_GE(off.bonusWords, 1);
  EXPECT_EQ(off.calmSwitches, 0);
  EXPECT_EQ(on, off);
  EXPECT_EQ(switched.calmSwitches, 2);  // on after the second win, off after the fifth
  switched.calmSwitches = 0;
  EXPECT_EQ(switched, off);
}

}  // namespace
