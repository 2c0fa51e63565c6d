// The win dialog's festive moment: its title, the chest centred above it, the confetti and the
// chest's coins flying into the counter, while the reward is paid exactly as before.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/WinCelebration.h"
#include "dialogs/WinDialog.h"
#include "gameplay/LevelScreenFixture.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/ui/Components.h"
#include "shared/TextIds.h"

namespace {

int ChildrenNamed(const engine::SceneObject* parent, const std::string& name) {
  int count = 0;
  for (const auto& child : parent->Children()) count += child->Name() == name ? 1 : 0;
  return count;
}

int LiveParticles(const engine::SceneObject* root) {
  int count = 0;
  for (const engine::ParticleSystem* system : root->GetComponentsInChildren<engine::ParticleSystem>())
    count += system->ParticleCount();
  return count;
}

float TextWidth(engine::SceneObject* object) { return object->GetComponent<engine::Text>()->PreferredWidth(); }

// Level 2 with its bonus word кот found first: the dialog pays 10 + 2 coins.
WinDialog* WinLevel2WithOneBonusWord(LevelScreen& screen) {
  for (const char* word : {"кот", "корт", "крот", "рок", "ток"}) {
    screen.Trace(word);
    screen.RunFor(0.1f);
  }
  screen.RunFor(4.0f);
  return dynamic_cast<WinDialog*>(Globals::gGameApp->GetDialog(WIN_DIALOG));
}

TEST(WinMoment, TitleChestConfettiAndCoinBurstLeaveTheRewardAsItWas) {
  LevelScreen screen(2);
  WinDialog* win = WinLevel2WithOneBonusWord(screen);
  ASSERT_NE(win, nullptr);
  ASSERT_EQ(win->m_collectedBounsWordsCount, 1);
  engine::SceneObject* dialog = win->Owner();
  GameBoard& board = *screen.board;

  EXPECT_EQ(dialog->FindPath("back/title")->GetComponent<engine::Text>()->text,
            Globals::gGameApp->GetGameText(TextIds::kLevelComplete));
  EXPECT_FALSE(Globals::gGameApp->GetGameText(TextIds::kLevelComplete).empty());
  // The chest has landed on the dialog's middle line.
  EXPECT_NEAR(board.m_chestIcon->WorldPosition().x, dialog->WorldPosition().x, 0.5f);
  // The bonus count stands clear of its label's colon, as far as the reward's from its label.
  engine::SceneObject* label = dialog->FindPath("back/bonus_words");
  engine::SceneObject* count = dialog->FindPath("back/bonus_words_count");
  const float gap = (count->localPosition.x - TextWidth(count) / 2) - (label->localPosition.x + TextWidth(label) / 2);
  EXPECT_GE(gap, 20.0f);
  // Confetti falls in front of the dialog.
  engine::SceneObject* confetti = dialog->FindChild("win_confetti");
  ASSERT_NE(confetti, nullptr);
  EXPECT_GT(LiveParticles(confetti), 0);

  const int coinsBefore = screen.user->m_coins;
  engine::SceneObject* layer = board.m_dialogsLayer.Get();
  EXPECT_EQ(ChildrenNamed(layer, "win_coin"), 0);
  screen.RunFor(0.85f - win->m_time);
  EXPECT_EQ(win->m_burstCoins, WinCelebration::kBurstCoins);
  EXPECT_EQ(ChildrenNamed(layer, "win_coin"), WinCelebration::kBurstCoins);
  // Every burst coin reaches the counter and is gone; the counter's number has not moved.
  screen.RunFor(WinCelebration::kLastCoinLands + 0.3f);
  EXPECT_EQ(ChildrenNamed(layer, "win_coin"), 0);
  EXPECT_EQ(screen.user->m_coins, coinsBefore);
  EXPECT_NEAR(board.m_coinsButton->localScale.x, Globals::gNeedHudScale, 1e-4f);

  // Continue pays the reward when its coin arrives, 1 s after the press.
  screen.Click(win->m_continueButton.Get());
  screen.RunFor(0.15f + 0.9f);
  EXPECT_EQ(screen.user->m_coins, coinsBefore);
  screen.RunFor(0.2f);
  EXPECT_EQ(screen.user->m_coins, coinsBefore + Globals::gLevelCompleteReward + Globals::gBonusWordReward);
}

}  // namespace
