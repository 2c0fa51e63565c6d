// The rules behind the letter selection, the judgement of a released word and the win countdowns.
#include <gtest/gtest.h>

#include "crossword/LevelFile.h"
#include "gameplay/WinCountdown.h"
#include "gameplay/WordJudgement.h"
#include "gameplay/WordSelection.h"

namespace {

TEST(WordSelection, MovingOntoACellAddsShortensOrKeeps) {
  const std::vector<int> all = {1, 2, 3, 4, 5};
  struct Case {
    std::vector<int> selected;
    int over;
    std::vector<int> neighbours;
    SelectionChange::Kind kind;
    std::size_t keep;
  };
  const Case cases[] = {
      {{}, 1, all, SelectionChange::KEEP, 0},      // nothing selected: a move alone starts nothing
      {{1, 2}, 2, all, SelectionChange::KEEP, 0},  // still on the last cell
      {{1, 2}, 3, all, SelectionChange::ADD, 3},
      {{1, 2}, 3, {1, 4}, SelectionChange::KEEP, 0},        // not linked to the last cell
      {{1, 2, 3}, 2, all, SelectionChange::SHORTEN, 2},     // back over the previous cell
      {{1, 2, 3, 4}, 1, all, SelectionChange::SHORTEN, 1},  // straight back to the first cell
  };
  for (const Case& c : cases) {
    const SelectionChange change = PlanSelectionChange(c.selected, c.over, c.neighbours);
    EXPECT_EQ(change.m_kind, c.kind) << c.over;
    EXPECT_EQ(change.m_keepCount, c.keep) << c.over;
  }
}

TEST(WordJudgement, EachKindOfWord) {
  auto crossword = LevelFile::Parse("0 0 кот;1 0 ток;0 2 кот;5 5 тик;");
  (*crossword)[3]->m_opened = true;  // opened by hints, never traced
  struct Case {
    std::string word;
    bool inDictionary;
    std::vector<std::string> collected;
    WordJudgement kind;
    int index;
  };
  const Case cases[] = {
      {"", false, {}, WordJudgement::NOTHING, -1},
      {"к", false, {}, WordJudgement::NOTHING, -1},
      {"кт", false, {}, WordJudgement::WRONG_WORD, -1},
      // Crossword words missing from the dictionary count all the same.
      {"ток", false, {}, WordJudgement::OPEN_CROSSWORD_WORD, 1},
      {"тик", false, {}, WordJudgement::OPENED_CROSSWORD_WORD, 3},
      {"ток", false, {"ток"}, WordJudgement::REPEATED_CROSSWORD_WORD, 1},
      {"кит", false, {}, WordJudgement::WRONG_WORD, -1},
      {"ток", true, {}, WordJudgement::OPEN_CROSSWORD_WORD, 1},
      {"тик", true, {}, WordJudgement::OPENED_CROSSWORD_WORD, 3},
      {"кит", true, {"кот"}, WordJudgement::BONUS_WORD, -1},
      {"ток", true, {"ток"}, WordJudgement::REPEATED_CROSSWORD_WORD, 1},
      {"кит", true, {"кит"}, WordJudgement::REPEATED_BONUS_WORD, -1},
  };
  for (const Case& c : cases) {
    const WordVerdict verdict = JudgeWord(c.word, c.inDictionary, c.collected, *crossword);
    EXPECT_EQ(verdict.m_kind, c.kind) << c.word;
    EXPECT_EQ(verdict.m_wordIndex, c.index) << c.word;
  }
  // Of two equal closed words only the first opens; once it is open the second one is next.
  EXPECT_EQ(JudgeWord("кот", true, {}, *crossword).m_wordIndex, 0);
  (*crossword)[0]->m_opened = true;
  EXPECT_EQ(JudgeWord("кот", true, {}, *crossword).m_wordIndex, 2);
}

TEST(WinCountdown, RunsDownFiresOnceAndHurriesTenfold) {
  float countdown = 0.05f;
  int fired = 0, frames = 0;
  for (; frames < 20; ++frames) fired += TickWinCountdown(countdown, 0.01f, false);
  EXPECT_EQ(fired, 1);
  EXPECT_LT(countdown, 0);

  float hurried = 1.0f;
  frames = 0;
  while (!TickWinCountdown(hurried, 0.01f, true)) ++frames;
  EXPECT_EQ(frames + 1, 10);
}

}  // namespace
