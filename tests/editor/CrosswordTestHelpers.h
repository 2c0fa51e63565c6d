#pragma once
// Shared helpers of the crossword builder tests: a clean Globals per test, and a check of the
// strict layout rules made from the words alone, independent of the field's flags.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "crossword/CrosswordWord.h"
#include "shared/Globals.h"

class CrosswordTest : public ::testing::Test {
 protected:
  void SetUp() override { Globals::ResetForTests(); }
  void TearDown() override { Globals::ResetForTests(); }
};

// A layout written as "x y word;..." with alternating directions from horizontal.
inline std::shared_ptr<CrosswordList> MakeLayout(
    const std::vector<std::tuple<int, int, std::string, Globals::WORD_DIRECTION>>& words) {
  auto layout = std::make_shared<CrosswordList>();
  for (const auto& [x, y, word, direction] : words)
    layout->push_back(std::make_shared<CrosswordWord>(word, direction, x, y, layout, false));
  return layout;
}

// Every broken rule of a strict layout, as readable lines (empty when the layout is strict).
inline std::vector<std::string> StrictRuleViolations(const CrosswordList& layout, bool canBeFirstLastLetter,
                                                     int fieldSize = 16) {
  std::vector<std::string> problems;
  std::map<std::pair<int, int>, std::string> grid;
  const auto covered = [&](int x, int y) { return grid.count({x, y}) > 0; };

  for (std::size_t w = 0; w < layout.size(); ++w) {
    const CrosswordWord& word = *layout[w];
    const std::string name = word.m_word + "#" + std::to_string(w);
    const auto expected = w % 2 == 0 ? Globals::HORIZONTAL : Globals::VERTICAL;
    if (word.m_direction != expected) problems.push_back(name + ": direction does not alternate");
    int shared = 0;
    for (int i = 0; i < word.Length(); ++i) {
      const int x = word.LetterX(i), y = word.LetterY(i);
      if (x < 0 || y < 0 || x >= fieldSize - 1 || y >= fieldSize - 1) problems.push_back(name + ": off the field");
      auto found = grid.find({x, y});
      if (found == grid.end()) {
        grid[{x, y}] = word.Letter(i);
        continue;
      }
      ++shared;
      if (found->second != word.Letter(i)) problems.push_back(name + ": crossing letters differ");
      if (!canBeFirstLastLetter && (i == 0 || i == word.Length() - 1))
        problems.push_back(name + ": begins or ends on another word's letter");
    }
    if (w > 0 && shared == 0) problems.push_back(name + ": crosses nothing");
  }

  for (std::size_t a = 0; a < layout.size(); ++a) {
    const CrosswordWord& word = *layout[a];
    const bool horizontal = word.m_direction == Globals::HORIZONTAL;
    const int dx = horizontal ? 1 : 0, dy = horizontal ? 0 : 1;
    if (covered(word.m_x - dx, word.m_y - dy) || covered(word.m_x + dx * word.Length(), word.m_y + dy * word.Length()))
      problems.push_back(word.m_word + ": a letter touches its end");
    for (std::size_t b = a + 1; b < layout.size(); ++b) {
      const CrosswordWord& other = *layout[b];
      if (other.m_direction != word.m_direction) continue;
      const int lineA = horizontal ? word.m_y : word.m_x, lineB = horizontal ? other.m_y : other.m_x;
      const int fromA = horizontal ? word.m_x : word.m_y, fromB = horizontal ? other.m_x : other.m_y;
      const bool overlap = fromA < fromB + other.Length() && fromB < fromA + word.Length();
      if (std::abs(lineA - lineB) <= 1 && overlap)
        problems.push_back(word.m_word + " and " + other.m_word + ": side by side");
    }
  }
  return problems;
}

// Start squares of the words, in order; what tells layouts apart in the tests.
inline std::vector<std::pair<int, int>> Starts(const CrosswordList& layout) {
  std::vector<std::pair<int, int>> starts;
  for (const auto& word : layout) starts.emplace_back(word->m_x, word->m_y);
  return starts;
}
