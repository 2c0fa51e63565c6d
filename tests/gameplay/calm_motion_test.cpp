// Calmer motion on the level screen and at the win: the shake, the confetti, the chest's coin
// burst and the background's parallax are left out, flights are shorter, and what the player
// earns is the same. Each case runs with the switch off and on.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "dialogs/DialogTypes.h"
#include "dialogs/WinDialog.h"
#include "gameplay/LevelScreenFixture.h"
#include "gameplay/LevelScreenLayout.h"
#include "platform/services/FixedGyroscope.h"
#include "profile/CalmMotion.h"

namespace {

class CalmMotionEffects : public ::testing::TestWithParam<bool> {};

TEST_P(CalmMotionEffects, ShakeParallaxAndFlight) {
  const bool calm = GetParam();
  LevelScreen screen(2);
  screen.user->SetCalmMotion(calm);
  ASSERT_EQ(CalmMotion::On(), calm);
  GameBoard& board = *screen.board;

  // A bonus word found again shakes the chest button, unless the motion is calm.
  screen.Trace("кот");
  screen.RunFor(1.0f);
  screen.Trace("кот");
  screen.RunFor(0.1f);
  EXPECT_EQ(std::fabs(board.m_chestButton->localRotationZ) > 1, !calm) << board.m_chestButton->localRotationZ;
  screen.RunFor(1.0f);

  // The background follows a tilt, unless the motion is calm.
  auto& gyro = dynamic_cast<engine::FixedGyroscope&>(screen.test.Get().Gyroscope());
  const float half = std::sqrt(0.5f);
  gyro.m_attitude = {half, 0, 0, half};
  screen.Frame();
  EXPECT_EQ(std::fabs(board.m_backImage->localPosition.y) > 1, !calm) << board.m_backImage->localPosition.y;

  // A hint's letter shows as its sparks arrive: sooner with calmer motion.
  screen.user->m_coins = Globals::gUseHintCost;
  board.UseHint();
  engine::Text* text = nullptr;
  for (int w = 0; w < 4 && !text; ++w)
    if (!screen.Word(w).m_openedSymbols.empty()) {
      const auto& cell = screen.Word(w).m_visualizedText[static_cast<std::size_t>(screen.Word(w).m_openedSymbols[0])];
      text = cell->m_object->FindChild("text")->GetComponent<engine::Text>();
    }
  ASSERT_NE(text, nullptr);
  ASSERT_EQ(text->text, " ");
  screen.RunFor(0.4f);
  EXPECT_EQ(text->text != " ", calm) << text->text;
  screen.RunFor(0.6f);
  EXPECT_NE(text->text, " ") << "the letter shows either way";
}

TEST_P(CalmMotionEffects, TheWinGoesWithoutConfettiAndCoinBurstAndPaysTheSame) {
  const bool calm = GetParam();
  LevelScreen screen(1);
  screen.user->SetCalmMotion(calm);
  screen.Trace("кот");
  screen.RunFor(0.1f);
  screen.Trace("ток");
  screen.RunFor(6.0f);
  auto* win = dynamic_cast<WinDialog*>(Globals::gGameApp->GetDialog(WIN_DIALOG));
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(win->Owner()->FindChild("win_confetti") != nullptr, !calm);
  EXPECT_EQ(win->m_burstCoins > 0, !calm);
  EXPECT_EQ(win->m_coinsRewardCount, Globals::gLevelCompleteReward);
  screen.Click(win->m_continueButton.Get());
  screen.RunFor(3.0f);
  EXPECT_EQ(screen.user->m_coins, 150 + Globals::gLevelCompleteReward);
  EXPECT_EQ(screen.user->GetMaxAvailableLevel(), 2);
}

INSTANTIATE_TEST_SUITE_P(Switch, CalmMotionEffects, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& test) { return test.param ? "Calm" : "Usual"; });

}  // namespace
