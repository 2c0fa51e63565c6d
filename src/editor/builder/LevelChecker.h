#pragma once
// The editor's check of the shipped levels of the current language. It reads level 1, 2, ...
// until the first missing one, logs malformed records, words missing from the dictionary,
// levels whose words cannot all be spelled from the longest one and words of more than three
// letters repeated within the last levels; and it keeps every level's words so the editor
// can mark the candidates recent levels already use. It never changes a level file.
#include <cstdint>
#include <string>
#include <vector>

#include "crossword/CrosswordWord.h"

class LevelChecker {
 public:
  // The words of all levels, in file order, repeats kept.
  std::vector<std::string> m_alreadyUsedWords;
  // Entry k holds the words of level k + 1, in file order.
  std::vector<std::vector<std::string>> m_alreadyUsedWordsByCrosswords;
  // Number of the last level found.
  std::int32_t m_maxAvailableCrossword = 0;
  // How many preceding levels a repeated word is reported against.
  std::int32_t m_nearCrosswordEqualWordsCheckLimit = 20;

  // Reads and checks every level; the dictionary must already be loaded (editor mode).
  void CheckAllCrosswords();

  // The levels among the last m_nearCrosswordEqualWordsCheckLimit found (k greater than
  // m_maxAvailableCrossword - limit) whose words hold the word, in order: what the editor
  // marks on a candidate's button. Words of any length count here.
  std::vector<int> LevelsRecentlyUsing(const std::string& word) const;

  // The check a level text must pass before it is saved as level `level`, against the levels
  // read by CheckAllCrosswords: well-formed records, every word in the dictionary, every word
  // spelled from the longest one, no word of more than three letters shared with a level
  // within the window before or after it (the level being replaced does not count), and the
  // consistency check below. Each problem is logged and returned, in that order.
  std::vector<std::string> CheckNewLevel(const std::string& text, int level) const;

  // What the game needs of a level beyond the editor's own check: crossing words agree on
  // every shared square, no word occurs twice, no two words lie on the same squares in the
  // same direction, and every square is on the grid. Each problem is logged as an error;
  // returns how many were found.
  static int CheckCrosswordConsistency(const CrosswordList& crossword, int level);

  // The consistency check over every level of the current language (level 1 up to the first
  // missing one); returns the number of problems.
  static int CheckAllCrosswordsConsistency();
};
