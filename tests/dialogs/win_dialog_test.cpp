// The win dialog: its reward, the count-up timeline, the layout without an ad, continue and
// the mascot's situation key.
#include <gtest/gtest.h>

#include <string>

#include "DialogTestScene.h"
#include "boards/BaseBoard.h"
#include "dialogs/WinDialog.h"
#include "shared/TextIds.h"

namespace {

// Opens win dialogs with a chosen number of bonus words and checks the reward, the texts at set
// moments, the layout and the way back to the start screen. The reward is fixed when the dialog is
// created, while the shown numbers climb towards it as the scene runs, so tests read
// m_coinsRewardCount for the one and the text labels for the other. A finished ad is played by
// calling the dialog or the app directly.
std::string Shown(const engine::Ref<engine::Text>& text) { return text ? text->text : "<none>"; }

// Searches the components beside the app for a board whose type name is MapBoard, and gives null
// if there is none.
BaseBoard* StartScreen(GameApp* app) {
  for (const auto& component : app->Owner()->Components())
    if (auto* board = dynamic_cast<BaseBoard*>(component.get()); board && std::string(board->TypeName()) == "MapBoard")
      return board;
  return nullptr;
}

TEST(WinDialog, TheRewardIsTheLevelsPlusTwoCoinsPerBonusWordAndAnAdDoublesIt) {
  struct Case {
    int bonusWords, coins, afterAd;
  };
  // The reward is 10 plus 2 a bonus word: 7 words give 10 + 14 = 24, and the ad makes it 48.
  const Case cases[] = {{0, 10, 20}, {1, 12, 24}, {7, 24, 48}};
  for (const Case& c : cases) {
    DialogTestScene s;
    WinDialog* win = s.app->CreateWinDialog(c.bonusWords);
    EXPECT_EQ(win->m_coinsRewardCount, c.coins) << c.bonusWords;
    win->WasFinishedRewardedAd();
    EXPECT_EQ(win->m_coinsRewardCount, c.afterAd) << c.bonusWords;
  }
}

TEST(WinDialog, BonusWordsCountUpAtOneAndAHalfSecondsThenTheCoinsFourTenthsLater) {
  DialogTestScene s;
  WinDialog* win = s.app->CreateWinDialog(7);
  EXPECT_EQ(Shown(win->m_bonusWordsCountText), "0");
  EXPECT_EQ(Shown(win->m_coinsRewardCountText), "0");
  // The checks fall at 1.45, 1.55, 1.75, 2.1 and 2.4 s. The words count from 1.5 to 1.7 s, the
  // coins from about 2.1 to 2.3 s, so changing one wait moves all the later checks.
  s.RunFor(1.45f);
  EXPECT_TRUE(win->m_dropCoinsAnimStarted) << "the chest drops its coins after 0.8 s";
  EXPECT_EQ(Shown(win->m_bonusWordsCountText), "0");
  s.RunFor(0.1f);
  EXPECT_NE(Shown(win->m_bonusWordsCountText), "0");
  EXPECT_NE(Shown(win->m_bonusWordsCountText), "7");
  s.RunFor(0.2f);  // 0.2 s for the whole count
  EXPECT_EQ(Shown(win->m_bonusWordsCountText), "7");
  EXPECT_EQ(Shown(win->m_coinsRewardCountText), "0");
  s.RunFor(0.35f);
  EXPECT_EQ(Shown(win->m_coinsRewardCountText), "0") << "waits 0.4 s after the bonus words";
  s.RunFor(0.3f);
  EXPECT_EQ(Shown(win->m_coinsRewardCountText), "24");

  // A later ad: the count goes on from 24 to 48 at the speed it had.
  win->WasFinishedRewardedAd();
  // 24 coins in 0.2 s are 120 a second, so the further 24 take another 0.2 s.
  s.RunFor(0.25f);
  EXPECT_EQ(Shown(win->m_coinsRewardCountText), "48");
}

TEST(WinDialog, WithoutBonusWordsTheCoinsCountAtOnce) {
  DialogTestScene s;
  WinDialog* win = s.app->CreateWinDialog(0);
  // With no words to count, the coins start at 1.5 s themselves, without the 0.4 s pause.
  s.RunFor(1.55f);
  EXPECT_EQ(Shown(win->m_bonusWordsCountText), "0");
  EXPECT_NE(Shown(win->m_coinsRewardCountText), "0");
  s.RunFor(0.2f);
  EXPECT_EQ(Shown(win->m_coinsRewardCountText), "10");
}

TEST(WinDialog, WithoutARewardedAdTheAdButtonGoesAndThePanelShortens) {
  DialogTestScene s;
  // The template's layout before Init changed it.
  engine::SceneObject* plain = s.test.Get().Templates().Instantiate("prefabs/dialogs/win_dialog");
  WinDialog* win = s.app->CreateWinDialog(0);
  engine::SceneObject* shown = win->Owner();
  auto at = [](engine::SceneObject* root, const char* path) { return root->FindPath(path); };

  EXPECT_FALSE(at(shown, "back/button_show_ad")->ActiveSelf());
  // The middle part loses 200 in height and its centre rises by 100, so its upper edge stays and
  // its lower edge comes up by 200. The bottom part and the continue button follow by the same
  // 200.
  EXPECT_FLOAT_EQ(at(shown, "back/back_middle")->localPosition.y, at(plain, "back/back_middle")->localPosition.y + 100);
  EXPECT_FLOAT_EQ(at(shown, "back/back_middle")->rectSize.y, at(plain, "back/back_middle")->rectSize.y - 200);
  EXPECT_FLOAT_EQ(at(shown, "back/back_middle")->rectSize.x, at(plain, "back/back_middle")->rectSize.x);
  EXPECT_FLOAT_EQ(at(shown, "back/back_down")->localPosition.y, at(plain, "back/back_down")->localPosition.y + 200);
  EXPECT_FLOAT_EQ(at(shown, "back/button_next")->localPosition.y, at(plain, "back/button_next")->localPosition.y + 200);
}

TEST(WinDialog, TheNumbersStandRightOfTheirLabelsAndTheCoinRightOfTheCoins) {
  DialogTestScene s;
  WinDialog* win = s.app->CreateWinDialog(7);
  engine::SceneObject* back = win->Owner()->FindChild("back");
  auto text = [&](const char* name) { return back->FindChild(name)->GetComponent<engine::Text>(); };
  auto x = [&](const char* name) { return back->FindChild(name)->localPosition.x; };
  // Placed for the final numbers' widths ("24", "7"), then reset to "0".
  auto widthOf = [&](const char* name, const char* shown) {
    engine::Text* t = text(name);
    const std::string was = t->text;
    t->text = shown;
    const float w = t->PreferredWidth();
    t->text = was;
    return w;
  };
  // Half of each width is added because positions are centres; 20 is the gap left between label
  // and number.
  EXPECT_FLOAT_EQ(x("reward_string_count"), x("reward_string") + text("reward_string")->PreferredWidth() / 2 +
                                                widthOf("reward_string_count", "24") / 2 + 20);
  EXPECT_FLOAT_EQ(x("bonus_words_count"), x("bonus_words") + text("bonus_words")->PreferredWidth() / 2 +
                                              widthOf("bonus_words_count", "7") / 2 + 24);
  EXPECT_FLOAT_EQ(x("coin_icon"), x("reward_string_count") + text("reward_string_count")->PreferredWidth() / 2 + 80);
  EXPECT_EQ(text("reward_string")->text, s.app->GetGameText(TextIds::kReward));
  EXPECT_EQ(text("bonus_words")->text, s.app->GetGameText(TextIds::kBonusWords));
  EXPECT_EQ(text("title")->text, s.app->GetGameText(TextIds::kLevelComplete));
}

TEST(WinDialog, ContinuePaysTheFullRewardOnceAndReturnsToTheStartScreen) {
  DialogTestScene s;
  GameBoard* level = s.app->m_gameBoard.Get();
  BaseBoard* start = StartScreen(s.app);
  ASSERT_NE(start, nullptr);
  // Set by hand because no level was played; continue has to turn both flags round.
  level->m_boardActive = true;
  start->m_boardActive = false;
  const int coins = s.app->m_user->m_coins;

  WinDialog* win = s.app->CreateWinDialog(7);
  // At 0.5 s the shown number is still 0, so the payment has to come from the full reward and not
  // from the count.
  s.RunFor(0.5f);  // long before the count has finished
  s.Click(win, "back/button_next");
  s.RunFor(0.05f);
  s.Click(win, "back/button_next");
  s.RunFor(0.15f);
  EXPECT_TRUE(win->IsOnClose());
  EXPECT_FALSE(level->m_boardActive);
  EXPECT_TRUE(start->m_boardActive);
  s.Click(win, "back/button_next");  // closing: ignored
  s.RunFor(1.2f);
  EXPECT_EQ(s.app->m_user->m_coins, coins + 24);
  EXPECT_EQ(s.app->GetDialog(WIN_DIALOG), nullptr);
  // Leaves time for a late second payment from the repeated presses.
  s.RunFor(2.0f);
  EXPECT_EQ(s.app->m_user->m_coins, coins + 24);
}

TEST(WinDialog, TheSituationKeyTellsHowTheLevelWent) {
  struct Case {
    int maxLevel;
    float playTime;
    int crosswordWords, offered, collected;
    const char* key;
  };
  // The order of the tests matters: the first case is also fast with every bonus word found, yet
  // game_complete wins, and the second has all ten words, yet speed wins. The limit for speed is
  // strict: 39 s for 4 words is 9.75 s each, while 40 s is exactly 10.
  const Case cases[] = {
      {100000, 5, 4, 10, 10, "game_complete"},       // no level after the highest one
      {5, 39, 4, 10, 10, "level_passed_fast"},       // under 10 s a crossword word
      {5, 40, 4, 10, 8, "level_passed_many_words"},  // more than 70 % of the bonus words
      {5, 40, 4, 10, 7, "level_passed"},             // exactly 70 % is not more
      {5, 40, 4, 1, 1, "level_passed"},              // fewer than two on offer
  };
  for (const Case& c : cases) {
    DialogTestScene s;
    s.app->m_user->SetFlag("max_level", std::to_string(c.maxLevel));
    Globals::gLastPassedLevelInfo.m_playTime = c.playTime;
    // Init takes the collected words before the offered ones, the reverse of their order in Case.
    Globals::gLastPassedLevelInfo.Init(c.crosswordWords, c.collected, c.offered);
    EXPECT_EQ(WinDialog::GetCurrentLevelSituationStr(), c.key) << c.key << " " << c.playTime;
  }
}

}  // namespace

namespace {

TEST(WinDialog, AFinishedRewardedAdDoublesTheOpenWinDialogsReward) {
  DialogTestScene s;
  WinDialog* win = s.app->CreateWinDialog(7);
  const float continueY = win->m_continueButton->localPosition.y;
  // Goes through the app, which has to find the open win dialog and double its 24 coins.
  s.app->AddUserRewardAfterAdWasShown();
  EXPECT_EQ(win->m_coinsRewardCount, 48);
  EXPECT_FALSE(win->m_showAdButton->ActiveSelf());
  // The button was already gone (no ad ready when the dialog opened): the panel is not shortened twice.
  EXPECT_FLOAT_EQ(win->m_continueButton->localPosition.y, continueY);
  EXPECT_EQ(s.app->GetDialogsCount(), 1) << "no other dialog opens";
}

}  // namespace
