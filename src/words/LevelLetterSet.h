#pragma once
// The letters a level deals onto its board: the smallest multiset from which every word of the
// crossword can be spelled on its own.
#include <string>
#include <vector>

class LevelLetterSet {
 public:
  LevelLetterSet() = delete;

  // The letters in order of first need. A set longer than the longest word (no word holds all
  // the others' letters) is logged with the crossword's number and returned all the same.
  static std::string BuildAllSymbolsStr(const std::vector<std::string>& allWords, int crosswordIdx);
};
