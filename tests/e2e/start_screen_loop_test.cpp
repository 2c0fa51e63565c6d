// The loop a player goes round, through the real pointer path on the real scene: the start
// screen fades in, play enters level 1, the player spells its words, the level screen opens
// the win dialog, whose continue pays the reward and brings the start screen back with the
// next level on the play button and the fox commenting on the win.
#include <algorithm>
#include <string>
#include <vector>

#include "boards/Cell.h"
#include "boards/StartScreenScene.h"
#include "crossword/CrosswordWord.h"
#include "dialogs/Dialog.h"
#include "dialogs/WinDialog.h"
#include "platform/text/Utf8.h"

namespace {

using StartScreenLoop = StartScreenScene;

TEST(StartScreenLoopTest, PlayWinAndContinueBackToTheStartScreen) {
  StartScreenLoop game;
  EXPECT_FLOAT_EQ(game.FadeAlpha(), 1);
  game.RunFor(0.6f);
  EXPECT_FALSE(game.FadeShown());
  EXPECT_EQ(game.BubbleText(), game.Text(205));

  game.Click(game.Find("button_play"));
  ASSERT_TRUE(game.RunUntil([&] { return game.level->m_boardActive; }, 1.2f));
  EXPECT_EQ(game.level->LevelId(), 1);
  game.RunFor(1.5f);  // the letters fly in

  std::vector<std::string> words;
  for (const auto& word : *game.level->ActiveCrossword()) words.push_back(word->m_word);
  for (const std::string& word : words) {
    game.Spell(word);
    game.RunFor(0.3f);
  }
  ASSERT_TRUE(game.RunUntil([&] { return game.app->GetDialog(WIN_DIALOG) != nullptr; }, 15)) << "no win dialog";
  auto* win = dynamic_cast<WinDialog*>(game.app->GetDialog(WIN_DIALOG));
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(game.user->GetMaxAvailableLevel(), 2);
  EXPECT_EQ(game.level->ActiveCrossword(), nullptr);
  const int coinsAtTheWin = game.user->m_coins;

  game.RunFor(3);  // the reward counted up
  EXPECT_EQ(win->m_coinsRewardDrawCount, static_cast<float>(win->m_coinsRewardCount));
  const int reward = win->m_coinsRewardCount;
  engine::SceneObject* next = win->Owner()->FindPath("back/button_next");
  ASSERT_NE(next, nullptr);
  game.Click(next);
  ASSERT_TRUE(game.RunUntil([&] { return game.map->m_boardActive; }, 1)) << "continue did not return";
  EXPECT_FALSE(game.level->m_boardActive);

  game.RunFor(4);
  EXPECT_EQ(game.app->GetDialogsCount(), 0);
  EXPECT_EQ(game.app->GetDialog(WIN_DIALOG), nullptr);
  EXPECT_EQ(game.user->m_coins, coinsAtTheWin + reward);
  EXPECT_FALSE(Globals::gMapHudHided);
  EXPECT_EQ(game.map->m_userMaxAvailableLevel, 2);
  engine::SceneObject* play = game.Find("button_play");
  EXPECT_TRUE(play->ActiveSelf());
  EXPECT_EQ(game.PlayButtonText(), game.Text(6) + " 2");
  ExpectVecNear(game.Find("person")->localPosition, game.map->StoredPosition("person"));
  // The fox is back with its bubble up and a comment on the win.
  EXPECT_TRUE(game.Bubble()->ActiveSelf());
  std::vector<std::string> comments;
  for (int first : {20, 50, 80})
    for (int id = first; game.app->IsHaveGameText(id); ++id) comments.push_back(game.Text(id));
  EXPECT_NE(std::find(comments.begin(), comments.end(), game.BubbleText()), comments.end()) << game.BubbleText();
  // The first level is won: no more tutorial blink.
  float largest = 0;
  for (int i = 0; i < 300; ++i) {
    game.Frame();
    largest = std::max(largest, play->localScale.x);
  }
  EXPECT_LT(largest, 1.05f);

  // Round again: play enters level 2.
  game.Click(play);
  ASSERT_TRUE(game.RunUntil([&] { return game.level->m_boardActive; }, 1.2f));
  EXPECT_EQ(game.level->LevelId(), 2);
  EXPECT_FALSE(game.map->m_boardActive);
}

}  // namespace
