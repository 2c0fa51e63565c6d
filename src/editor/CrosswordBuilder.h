#pragma once
// The exhaustive search for strict crossword layouts of one fixed order of words. The first
// word lies in the middle of the working field; each following word, alternating direction,
// is tried on every square (column by column, each column from the top) and, wherever the
// placement rules allow it, the search goes on depth first with the rest of the words.
// Complete layouts are collected in the order found.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "crossword/CrosswordWord.h"
#include "editor/CrosswordLayout.h"

class CrosswordField;

class CrosswordBuilder {
 public:
  // The search stops trying positions once more than this many layouts are held.
  static constexpr std::size_t kStopCollectingAfter = 100;

  int m_crosswrodFieldSize = 16;
  bool m_sizeLimitEnabled = true;
  int m_crosswordXSixeLimit = 8;
  int m_crosswordYSixeLimit = 7;
  // Every accepted layout, in the order found. Each word's m_parentCrossword is its layout.
  std::vector<std::shared_ptr<CrosswordList>> m_buildedCrosswords;

  // With no field, starts a new layout: the first of wordsToUse goes to the middle of a fresh
  // field in `direction`, and the rest are searched in the other directions by turns. With a
  // field, goes on from it: usedWords (may be none) are the words already on it, and the
  // first of wordsToUse is tried in `direction`. The given field is never changed; every
  // field the search takes from the pools is handed back before it returns.
  void TryBuildCrossword(const std::shared_ptr<CrosswordField>& crosswordFiled, std::vector<std::string> wordsToUse,
                         const std::shared_ptr<CrosswordList>& usedWords, Globals::WORD_DIRECTION direction);

 private:
  struct SearchState {
    std::vector<std::string> words;         // the whole order: words on the field, then the rest
    std::vector<std::u32string> letters;    // the same words as code points
    std::vector<CrosswordWordSpan> placed;  // where the leading words lie
    // Every lettered square of the current field (crossings may appear twice).
    struct Letter {
      int x, y;
      char32_t symbol;
    };
    std::vector<Letter> lettered;
    // Per depth: a bit per square (index x * side + y) for the starts worth testing; sized
    // once for the whole search so that deeper steps never move a shallower step's set.
    std::vector<std::vector<std::uint64_t>> candidates;

    void AddLetters(std::u32string_view word, const CrosswordWordSpan& span);
  };

  void Search(const CrosswordField& field, SearchState& state, Globals::WORD_DIRECTION direction);
  // Tests the next word at (x, y) and, when it fits, searches on from a copy holding it.
  void TryPosition(const CrosswordField& field, SearchState& state, Globals::WORD_DIRECTION direction, int x, int y);
  static void CollectCandidates(const SearchState& state, int side, std::u32string_view word,
                                Globals::WORD_DIRECTION direction, std::vector<std::uint64_t>& candidates);
  void AcceptLayout(const SearchState& state);
};
