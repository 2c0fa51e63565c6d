#pragma once
// The one-line resume record of an unfinished level, kept in the profile flag "active_level":
// "level;seconds;word word ...;w_l w_l ...". Field 3 lists the collected words in order; field
// 4 the opened letters, as word index "_" letter index, of every word that field 3 does not
// bring back whole: the words not yet fully open, and the open words never collected.
#include <string>
#include <utility>
#include <vector>

#include "crossword/CrosswordWord.h"

class LevelProgress {
 public:
  int m_playTime = 0;
  std::vector<std::string> m_collectedWords;
  // (word index, letter index) pairs in stored order; not yet checked against a crossword.
  std::vector<std::pair<int, int>> m_openedLetters;

  // The record of a level; the play time is cut to whole seconds.
  static std::string Build(int levelId, float playTime, const std::vector<std::string>& collectedWords,
                           const CrosswordList& crossword);
  // The same for a level known by another identity than its number (field 1 is `levelKey`).
  static std::string Build(const std::string& levelKey, float playTime, const std::vector<std::string>& collectedWords,
                           const CrosswordList& crossword);

  // Reads the record of level levelId. A record without exactly four fields is logged and
  // yields false; a record of another level (field 1 is not exactly levelId in decimal) yields
  // false silently. Bad numbers are logged and read as 0; pieces of field 4 without exactly
  // one "_" are logged and skipped. Everything usable is kept.
  static bool Parse(const std::string& text, int levelId, LevelProgress& out);
  // The same for the level whose field 1 is exactly `levelKey`.
  static bool Parse(const std::string& text, const std::string& levelKey, LevelProgress& out);
};
