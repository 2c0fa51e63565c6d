#pragma once
// Every way of laying the leading words of an order, one list per depth: depth 1 holds the
// first word in the middle of the field, depth k + 1 every placement of word k + 1 on every
// layout of depth k, in the order in which the builder's depth-first search of that order
// meets them (layouts of depth k in their order, each column by column, each column from
// the top). Orders with the same leading words share these lists: a build keeps the depths of
// the common prefix and only lays the words after it. Same rules, same size limit and so the
// same layouts as CrosswordBuilder. One working field serves every list: a layout is put on it
// by placing its words and taken off by undoing them.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "crossword/CrosswordWord.h"
#include "editor/CrosswordCell.h"
#include "editor/CrosswordField.h"

class CrosswordPrefixLayouts {
 public:
  struct Settings {
    int m_fieldSize = 16;
    bool m_sizeLimitEnabled = true;
    int m_xSizeLimit = 8;
    int m_ySizeLimit = 7;
    bool m_canBeFirstLastLetter = false;
    bool operator==(const Settings&) const = default;
  };

  // Forgets every depth and takes the words (the order's words are indices into them).
  void Start(const Settings& settings, const std::vector<std::string>& words);
  const Settings& GetSettings() const { return m_settings; }

  // How many depths are laid.
  std::size_t Depth() const { return m_depths.size(); }
  // Keeps the depths 1 .. depth and forgets the rest.
  void Truncate(std::size_t depth);
  // Lays `word` behind the deepest depth (or alone in the middle when none is laid), in the
  // direction its place in the order gives (the first word horizontal, then by turns), and
  // returns the number of layouts of the new depth. Stops once it holds `enough` of them: a
  // depth cut short must not be laid on further.
  std::size_t Extend(int word, std::size_t enough = SIZE_MAX);
  std::size_t LayoutCount() const { return m_depths.empty() ? 0 : m_depths.back().m_layouts.size(); }
  // Layout i of the deepest depth as a crossword list, as the builder collects it.
  std::shared_ptr<CrosswordList> MakeLayout(std::size_t i) const;

  // Placement tests made since Start: the measure of work of a build step.
  std::size_t TestsMade() const { return m_testsMade; }

 private:
  // One layout of a depth: the layout of the depth above it, where its last word lies, and
  // the size measure of the whole layout (as CalcCrosswordSize counts it).
  struct Layout {
    std::uint32_t m_parent;
    int m_x, m_y;
    int m_minX, m_maxX, m_minY, m_maxY;
  };
  struct DepthLayouts {
    int m_word = 0;
    Globals::WORD_DIRECTION m_direction = Globals::HORIZONTAL;
    std::vector<Layout> m_layouts;
  };
  // What the working field holds of one depth, to take it off again.
  struct Placed {
    std::uint32_t m_layout;
    std::size_t m_undoFrom;
    std::size_t m_letteredFrom;
  };
  struct Letter {
    int m_x, m_y;
    char32_t m_symbol;
  };

  // Puts layout `layout` of depth `depth` (0-based) on the working field.
  void PutOnField(std::size_t depth, std::uint32_t layout);
  // Takes the words of depths from `depth` on off the working field.
  void TakeOffField(std::size_t depth);
  void Place(std::size_t depth, std::uint32_t layout);
  bool Fits(const Layout& layout) const;
  // Starts at which the word crosses a letter on the field, as bits of x * side + y.
  void CollectCrossingStarts(std::u32string_view word, Globals::WORD_DIRECTION direction);

  Settings m_settings;
  std::vector<std::string> m_words;
  std::vector<std::u32string> m_letters;
  std::vector<DepthLayouts> m_depths;
  CrosswordField m_field{0};
  std::vector<Placed> m_placed;  // per depth from the first, what is on the field
  std::vector<CrosswordCell> m_undo;
  std::vector<Letter> m_lettered;
  std::vector<std::uint64_t> m_starts;
  std::vector<std::uint32_t> m_chain;
  std::size_t m_testsMade = 0;
};
