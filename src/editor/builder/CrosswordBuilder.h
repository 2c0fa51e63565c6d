#pragma once
// The exhaustive search for strict crossword layouts of one fixed order of words. The first
// word lies in the middle of the working field; each following word, alternating direction,
// is tried on every square (column by column, each column from the top) and, wherever the
// placement rules allow it, the search goes on depth first with the rest of the words.
// Complete layouts are collected in the order found.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "crossword/CrosswordWord.h"
#include "editor/builder/CrosswordCell.h"
#include "editor/builder/CrosswordFieldPool.h"
#include "editor/builder/CrosswordLayout.h"
#include "shared/Globals.h"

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
  // The first/last-letter rule for this builder; unset, each search reads
  // Globals::gCanBeFirstLastLetter when it starts. (A builder on another thread sets it.)
  std::optional<bool> m_canBeFirstLastLetter;
  // The builder's working fields.
  CrosswordFieldPool m_fieldPool;

  // With no field, starts a new layout: the first of wordsToUse goes to the middle of a fresh
  // field in `direction`, and the rest are searched in the other directions by turns. With a
  // field, goes on from it: usedWords (may be none) are the words already on it, and the
  // first of wordsToUse is tried in `direction`. The given field is never changed; every
  // field the search takes from the pool is handed back before it returns. With the size
  // limit on, a partial layout that already exceeds it is not searched further (the words
  // only ever widen it), so the same layouts come out in the same order, sooner.
  void TryBuildCrossword(const std::shared_ptr<CrosswordField>& crosswordFiled, std::vector<std::string> wordsToUse,
                         const std::shared_ptr<CrosswordList>& usedWords, Globals::WORD_DIRECTION direction);

 private:
  struct SearchState {
    // The whole order: words on the field, then the rest; the first wordCount entries count.
    std::vector<std::string> words;
    std::vector<std::u32string> letters;  // the same words as code points
    std::size_t wordCount = 0;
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
    // Squares as they were before the placements of the current path, to undo them.
    std::vector<CrosswordCell> undo;
    bool canBeFirstLastLetter = false;

    void AddLetters(std::u32string_view word, const CrosswordWordSpan& span);
    void AddWord(const std::string& word);
    // Empty again, keeping the room of every list.
    void Clear();
  };

  // The field holds the words of state.placed; it is the same again when the call returns.
  void Search(CrosswordField& field, SearchState& state, Globals::WORD_DIRECTION direction);
  // Tests the next word at (x, y) and, when it fits, places it, searches on and takes it away.
  void TryPosition(CrosswordField& field, SearchState& state, Globals::WORD_DIRECTION direction, int x, int y);
  bool ExceedsSizeLimit(const SearchState& state) const;
  static void CollectCandidates(const SearchState& state, int side, std::u32string_view word,
                                Globals::WORD_DIRECTION direction, std::vector<std::uint64_t>& candidates);
  void AcceptLayout(const SearchState& state);

  SearchState m_state;
};
