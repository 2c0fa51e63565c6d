// What the level screen tells the player about the level: its number and how many crossword
// words are open, in a line above the grid; the chest's count on every level; and the moment
// the last bonus word on offer lands in the chest.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gameplay/LevelInfoLine.h"
#include "gameplay/LevelScreenFixture.h"
#include "gameplay/LevelScreenLayout.h"
#include "platform/ui/Components.h"
#include "platform/ui/DrawList.h"
#include "shared/TextIds.h"

namespace {

using namespace LevelScreenLayout;

std::string TextOf(const engine::SceneObject* object) {
  const engine::SceneObject* label = object ? object->FindChild("text") : nullptr;
  const engine::Text* text = label ? label->GetComponent<engine::Text>() : nullptr;
  return text ? text->text : "";
}

std::string ChestCount(LevelScreen& screen) {
  return screen.board->m_chestButton->FindChild("text_label")->GetComponent<engine::Text>()->text;
}

TEST(LevelInfoLineTest, ShowsTheLevelAndItsOpenWordsAboveTheGridUntilTheLevelIsWon) {
  struct Case {
    int level;
    std::vector<std::string> words;  // traced one after another, each opening one word
  };
  for (const Case& c : {Case{1, {"кот", "ток"}}, Case{2, {"ток", "рок", "корт", "крот"}}}) {
    SCOPED_TRACE(c.level);
    LevelScreen screen(c.level, 2.5f);
    const engine::SceneObject* line = screen.test.Scene().Find(LevelInfoLine::kObjectName);
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->ActiveInHierarchy());
    const std::string level = Globals::gGameApp->GetGameText(TextIds::kLevel);
    const std::string total = std::to_string(c.words.size());
    EXPECT_EQ(TextOf(line), level + " " + std::to_string(c.level) + "  \u00b7  0/" + total);
    // Above every square of the grid, and below the coin counter.
    const engine::RectF lineRect = engine::WorldRect(*line->FindChild("text"));
    for (const auto& cell : GameBoardTestAccess::GridCells(*screen.board))
      EXPECT_LT(engine::WorldRect(*cell->m_object.Get()).yMax, lineRect.yMin);
    EXPECT_LT(lineRect.yMax, engine::WorldRect(*screen.board->m_coinsButton.Get()).yMin);

    for (std::size_t i = 0; i + 1 < c.words.size(); ++i) {
      screen.Trace(c.words[i]);
      screen.RunFor(1.5f);
      EXPECT_EQ(TextOf(line),
                level + " " + std::to_string(c.level) + "  \u00b7  " + std::to_string(i + 1) + "/" + total);
    }
    screen.Trace(c.words.back());
    screen.RunFor(3.0f);  // the win sequence: the grid and the line leave
    EXPECT_FALSE(line->ActiveInHierarchy());
  }
}

TEST(ChestCounter, ALevelWithoutBonusWordsShowsTheNoneFoundSoFar) {
  LevelScreen screen(1);  // к, о, т spell only its crossword words кот and ток
  ASSERT_EQ(screen.board->GetBonusWordsOnOffer(), 0);
  const engine::SceneObject* label = screen.board->m_chestButton->FindChild("text_label");
  EXPECT_TRUE(label->ActiveInHierarchy());
  EXPECT_EQ(ChestCount(screen), "0");
}

TEST(ChestCounter, TheLastBonusWordOnOfferFillsTheChestWithABadgeOfItsOwn) {
  LevelScreen screen(2, 2.5f);
  GameBoard& board = *screen.board;
  std::vector<std::string> bonus;
  for (const std::string& word : board.m_allPossibleWords)
    if (!board.IsCrosswordWord(word)) bonus.push_back(word);
  ASSERT_GE(bonus.size(), 2u);
  const std::string fullText = Globals::gGameApp->GetGameText(TextIds::kChestFull);
  ASSERT_FALSE(fullText.empty());
  const int coins = screen.user->m_coins;
  for (std::size_t i = 0; i < bonus.size(); ++i) {
    SCOPED_TRACE(bonus[i]);
    screen.Trace(bonus[i]);
    screen.RunFor(kBonusWordInChestDelay + 0.05f);
    const engine::SceneObject* mark = screen.test.Scene().Find("bonus_mark");
    ASSERT_NE(mark, nullptr);
    const bool last = i + 1 == bonus.size();
    EXPECT_EQ(TextOf(mark) == fullText, last);
    EXPECT_EQ(ChestCount(screen), std::to_string(i + 1) + "/" + std::to_string(bonus.size()));
    screen.RunFor(1.0f);
  }
  EXPECT_TRUE(screen.SoundAskedFor("chest_open"));
  EXPECT_EQ(screen.user->m_coins, coins) << "the chest pays with the win, as before";
}

}  // namespace
