#pragma once
// One strict layout of a set of words, in whichever order of the words gives one, found as
// early as the search can: the question "can these words make a crossword, and how?" that a
// designer or a tool asks before, or instead of, the editor's full build. Same rules, size limit
// and directions as the builder (the first word horizontal in the middle, then by turns), on
// the fields of CrosswordPrefixLayouts. The order of the search is its own, and nothing of it
// touches the full build (CrosswordBuildDriver), which still lists every layout in its order:
//   - the first word is the one that shares letters with the most others, the longest first;
//   - at each depth every word left is tried at once on the field; a word with one start left
//     goes there first; then, by turns with a growing budget of layouts (each way is quick on
//     some sets and slow on others), the words with the fewest starts first (a word that can
//     go in few places is the likeliest to block later) or the longest first (the size limit
//     bites them first), those sharing letters with more of the words left first among equals;
//   - a bound from the letters the words left need: a word whose starts are gone in a direction
//     and that shares no letter with any other word left can never get one back in it (later
//     words only fill squares with other letters and take flags away, and the box only grows),
//     so when such words need more slots of one direction than the order has left, or a word
//     has lost both directions, no layout lies below;
//   - a layout from which no order of the words left was completed is not searched again when
//     another order of the words before reaches it (the field depends only on which words lie
//     where).
// With no layout in any order it says so after the whole search.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "crossword/CrosswordWord.h"
#include "editor/builder/CrosswordPrefixLayouts.h"
#include "shared/Globals.h"

class CrosswordFirstLayout {
 public:
  using Settings = CrosswordPrefixLayouts::Settings;
  // Words of a set the search takes (the dead-end keys hold this many).
  static constexpr std::size_t kMostWords = 16;

  struct Placed {
    int m_word = 0;  // index into the words
    Globals::WORD_DIRECTION m_direction = Globals::HORIZONTAL;
    int m_x = 0;
    int m_y = 0;
  };

  // Every word laid, in the order laid, when some order of `words` has a layout under the
  // settings' rules; empty when none has (and for no words, more than kMostWords, or a field
  // CrosswordPrefixLayouts does not handle).
  std::vector<Placed> Find(const Settings& settings, const std::vector<std::string>& words);
  // The layout as the builder collects it: its words in the order laid.
  static std::shared_ptr<CrosswordList> MakeLayout(const std::vector<Placed>& placed,
                                                   const std::vector<std::string>& words);
  // Layouts the last Find put on the field: its measure of work.
  std::size_t LayoutsTried() const { return m_layoutsTried; }

 private:
  struct Box {
    int m_minX, m_maxX, m_minY, m_maxY;
  };
  using Bits = CrosswordSquareBits;
  using DeadEndKey = std::array<std::uint32_t, kMostWords>;
  struct DeadEndHash {
    std::size_t operator()(const DeadEndKey& key) const {
      std::uint64_t h = 0x9E3779B97F4A7C15ull;
      for (std::uint32_t entry : key) h = (h ^ entry) * 0x100000001B3ull;
      return static_cast<std::size_t>(h ^ (h >> 29));
    }
  };

  bool Search(std::size_t depth, std::uint32_t left);
  // The starts of `word` on the field of `depth` in `direction` that keep the box in the limit.
  Bits StartsWithin(std::size_t depth, int word, Globals::WORD_DIRECTION direction) const;
  // Which words lie where, from the box's top-left corner (with m_relativeKeys).
  DeadEndKey KeyOf(std::size_t depth) const;
  // The layout of the words before `depth` is known to have no completion.
  bool KnownDeadEnd(std::size_t depth) const;
  void AddDeadEnd(std::size_t depth);

  // The ways of choosing the next word: 0 the longest first, 1 the fewest starts first.
  static constexpr int kChoices = 2;
  static constexpr std::size_t kFirstBudget = 64;
  int m_choice = 0;
  std::size_t m_budgetLeft = 0;
  bool m_outOfBudget = false;

  Settings m_settings;
  CrosswordPrefixLayouts m_fields;  // the words' letters and the field operations
  std::size_t m_words = 0;
  std::vector<std::uint32_t> m_sharesWith;  // per word: the other words with a letter in common
  std::vector<Bits> m_field;                // per depth, Boards() sets: the field before its word
  std::vector<Box> m_box;                   // per depth: the box of the words before it
  std::vector<Placed> m_placed;
  // Per layout without a completion: the least left edge of its box at which it had none.
  std::unordered_map<DeadEndKey, int, DeadEndHash> m_deadEnds;
  bool m_relativeKeys = false;
  std::size_t m_layoutsTried = 0;
};
