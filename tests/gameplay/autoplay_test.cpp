// The autoplay bot on a small level through the headless pointer queue: it wins, takes a
// bonus word, shuffles, and buys a hint only when the coins are there and the board takes
// the press.
#include <gtest/gtest.h>

#include "gameplay/Autoplay.h"
#include "gameplay/LevelScreenFixture.h"
#include "platform/backend/HeadlessBackend.h"

namespace {

struct HabitCase {
  const char* name;
  int coins;  // the coin word pays 12 more on its way
  float ignoreInputTime;  // left over from an earlier level: the buttons ignore presses
  int hints;
};

void PrintTo(const HabitCase& c, std::ostream* out) { *out << c.name; }

class AutoplayHabitsTest : public ::testing::TestWithParam<HabitCase> {};

TEST_P(AutoplayHabitsTest, WinsTheLevelWithItsExtras) {
  const HabitCase& c = GetParam();
  LevelScreen screen(2, 0);
  GameBoard& board = *screen.board;
  screen.user->m_coins = c.coins;
  board.m_ignoreInputTimeLeft = c.ignoreInputTime;

  AutoplayHabits habits;
  habits.hintFromLevel = 2;
  habits.shuffleEveryLevels = 2;
  habits.bonusWordEvery = 2;
  Autoplay bot(0, habits);
  engine::HeadlessBackend backend(screen.test.Get(), engine::RunOptions{});
  backend.beforeFrame = [&bot](engine::HeadlessBackend& b, int frame) { bot.BeforeFrame(b, frame); };
  // There is no level 3: the bot quits after this one.
  while (backend.FramesRun() < 3000 && !screen.test.Get().QuitRequested()) backend.StepFrame();

  ASSERT_TRUE(screen.test.Get().QuitRequested());
  EXPECT_EQ(bot.m_levelsWon, 1);
  EXPECT_EQ(bot.m_shuffles, 1);
  EXPECT_EQ(bot.m_hintsUsed, c.hints);
  const engine::MemoryLogSink& log = screen.test.LogLines();
  // кот is the level's bonus word; the game counted at the win what the bot saw taken.
  EXPECT_GE(bot.m_bonusWordsCollected, 1);
  EXPECT_TRUE(log.Contains("with " + std::to_string(bot.m_bonusWordsCollected) + " bonus words"));
  if (c.hints > 0)
    EXPECT_LT(screen.user->m_coins, c.coins);
  else
    EXPECT_GE(screen.user->m_coins, c.coins);
  EXPECT_FALSE(log.Contains("not taken"));
  EXPECT_FALSE(log.Contains("store dialog"));
  EXPECT_EQ(log.CountContaining("won: the win dialog opens here"), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, AutoplayHabitsTest,
                         ::testing::Values(HabitCase{"PaysForAHint", 150, 0, 1}, HabitCase{"CannotPay", 80, 0, 0},
                                           HabitCase{"WaitsOutTheIgnoreTime", 150, 1.5f, 1}),
                         [](const ::testing::TestParamInfo<HabitCase>& info) { return std::string(info.param.name); });

}  // namespace
