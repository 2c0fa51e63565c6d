#pragma once
// Every way of laying the leading words of an order, one list per depth: depth 1 holds the
// first word in the middle of the field, depth k + 1 every placement of word k + 1 on every
// layout of depth k, in the order in which the builder's depth-first search of that order
// meets them (layouts of depth k in their order, each column by column, each column from
// the top). Orders with the same leading words share these lists: a build keeps the depths of
// the common prefix and only lays the words after it. Same rules and size limit, so the same
// layouts as CrosswordBuilder; but the field is held as sets of squares (CrosswordSquareBits),
// one set per flag and per letter, so that a word is tested at every start of a layout at once
// by a few shifts, and a layout is put on the field by copying its parent's sets and placing
// one word. Fields of a side above 16 are not handled (Handles()).
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "crossword/CrosswordWord.h"
#include "editor/builder/CrosswordSquareBits.h"
#include "shared/Globals.h"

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
  // The settings with the size limit at least as wide as the longest of the words: a board's
  // every letter may make one word, which then lies across (a nine-letter board's word on a
  // grid nine squares wide).
  static Settings WideEnoughFor(Settings settings, const std::vector<std::string>& words);
  static bool Handles(const Settings& settings) {
    return settings.m_fieldSize >= 0 && settings.m_fieldSize <= CrosswordSquareBits::kSide;
  }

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
  // False when a word of `letters` letters is longer than the size limit allows in the
  // direction of depth `depth` (0-based): laid there, it finds no place on any layout.
  static bool CanLie(const Settings& settings, std::size_t letters, std::size_t depth);
  // Lays each of `words` behind the deepest depth at once (each layout goes on the field once
  // for all of them), for Lay to take one by one while the deeper depths come and go.
  void Stage(const std::vector<int>& words);
  // Extend(word) for words[i] of the last Stage at this depth: the staged depth when there is
  // one, else laid now.
  std::size_t Lay(std::size_t i, int word);
  std::size_t LayoutCount() const { return m_depths.empty() ? 0 : m_depths.back().m_layouts.size(); }
  // Layout i of the deepest depth as a crossword list, as the builder collects it.
  std::shared_ptr<CrosswordList> MakeLayout(std::size_t i) const;
  // GetCrosswordHashString of that list, without making it.
  std::string LayoutText(std::size_t i) const;

  // Dead ends: a layout's future depends only on which words lie where (placing a word only
  // writes letters and clears flags, in any order; the rest of the words and the next
  // direction follow from them). So a layout from which no order of the words left was
  // completed is not laid again when other leading orders reach it. Only with
  // KeepDeadEnds(true) (the generator, which lays one order, has nothing to share).
  void KeepDeadEnds(bool keep) { m_keepDeadEnds = keep; }
  // Every layout of the deepest depth is complete: those it lies on have a future.
  void MarkDeepestComplete();
  // Before the deepest depth goes: its layouts with a future pass that on to the layouts they
  // lie on; with `searchedThrough` (every order below was searched), the others are dead ends.
  void Retire(bool searchedThrough);

  // Words tried on a layout since Start: the measure of work of a build step.
  std::size_t TrialsMade() const { return m_trialsMade; }

  // The field as sets of squares, for a search of its own over the words of the last Start
  // (CrosswordFirstLayout): a field is Boards() sets; StartsOf gives every start at which
  // word `word` may lie on `field` in `direction` (the size limit aside), PlaceWord writes
  // into `field` the field `under` (none: empty) with the word placed at (x, y).
  std::size_t Boards() const { return m_boards; }
  std::size_t WordLength(int word) const { return m_codes[static_cast<std::size_t>(word)].size(); }
  CrosswordSquareBits StartsOf(const CrosswordSquareBits* field, int word, Globals::WORD_DIRECTION direction) const {
    return Starts(field, m_codes[static_cast<std::size_t>(word)], direction);
  }
  void PlaceWord(const CrosswordSquareBits* under, CrosswordSquareBits* field, int word,
                 Globals::WORD_DIRECTION direction, int x, int y) const {
    Place(under, field, m_codes[static_cast<std::size_t>(word)], direction, x, y);
  }
  // The boards of word `word`'s letters (indices into a field).
  const std::vector<std::size_t>& LetterBoards(int word) const { return m_codes[static_cast<std::size_t>(word)]; }

 private:
  // One layout of a depth: the layout of the depth above it, where its last word lies, and
  // the size measure of the whole layout (as CalcCrosswordSize counts it).
  struct Layout {
    std::uint32_t m_parent;
    int m_x, m_y;
    int m_minX, m_maxX, m_minY, m_maxY;
    bool m_hasFuture = false;  // some complete layout lies on it
  };
  // Which words lie where, one entry per word (word, column, row, direction) in ascending
  // order, 0 past the last: equal keys, equal layouts.
  static constexpr std::size_t kDeadEndWords = 8;
  using DeadEndKey = std::array<std::uint32_t, kDeadEndWords>;
  struct DeadEndHash {
    std::size_t operator()(const DeadEndKey& key) const {
      std::uint64_t h = 0x9E3779B97F4A7C15ull;
      for (std::uint32_t entry : key) h = (h ^ entry) * 0x100000001B3ull;
      return static_cast<std::size_t>(h ^ (h >> 29));
    }
  };
  struct DepthLayouts {
    int m_word = 0;
    Globals::WORD_DIRECTION m_direction = Globals::HORIZONTAL;
    std::vector<Layout> m_layouts;
    bool m_taken = false;  // a staged depth already laid
  };
  // The sets of one field: lettered squares, the squares that no longer admit a horizontal or
  // vertical word, a start or an end of one, and then one set per letter.
  enum Board : std::size_t {
    kOccupied,
    kNoHorizontal,
    kNoVertical,
    kNoFirstHorizontal,
    kNoLastHorizontal,
    kNoFirstVertical,
    kNoLastVertical,
    kLetters
  };
  using Bits = CrosswordSquareBits;

  // The field holding layout `layout` of depth `depth` (0-based) and the layouts it lies on.
  const Bits* PutOnField(std::size_t depth, std::uint32_t layout);
  bool Fits(const Layout& layout) const;
  // The first word horizontal, then by turns.
  static Globals::WORD_DIRECTION DirectionAt(std::size_t depth) {
    return depth % 2 == 0 ? Globals::HORIZONTAL : Globals::VERTICAL;
  }
  // A depth for `word` behind the deepest one, still empty (in the room of a depth gone).
  DepthLayouts NewDepth(int word);
  // Keeps the room of a depth that goes.
  void Recycle(DepthLayouts& depth);
  // The first word of an order, alone in the middle.
  void LayFirst(DepthLayouts& into) const;
  // Adds to `into` the placements of its word on layout `parent` of the deepest depth, which
  // `field` holds; false once it holds `enough`.
  bool LayOn(const Bits* field, std::uint32_t parent, DepthLayouts& into, std::size_t enough);
  // Every start at which the word may lie on the field.
  Bits Starts(const Bits* field, const std::vector<std::size_t>& codes, Globals::WORD_DIRECTION direction) const;
  // Writes into `field` the field `under` (none: empty) with the word placed.
  void Place(const Bits* under, Bits* field, const std::vector<std::size_t>& codes, Globals::WORD_DIRECTION direction,
             int posX, int posY) const;

  // The key of a layout of depth `depth` (0-based) lying on layout `parent` of the depth above
  // with its word at (x, y); false when it has too many words for a key.
  bool KeyOf(std::size_t depth, std::uint32_t parent, int word, Globals::WORD_DIRECTION direction, int x, int y,
             DeadEndKey& key) const;

  Settings m_settings;
  bool m_keepDeadEnds = false;
  std::unordered_set<DeadEndKey, DeadEndHash> m_deadEnds;
  std::vector<std::string> m_words;
  std::vector<std::vector<std::size_t>> m_codes;  // per word, per letter: the letter's board
  // Per word, per letter: the letter as text, made when first needed.
  mutable std::vector<std::vector<std::string>> m_letters;
  std::vector<char32_t> m_letterOfBoard;  // the letter of board kLetters + i
  std::size_t m_boards = kLetters;        // boards of one field
  std::vector<DepthLayouts> m_depths;
  std::vector<std::vector<Layout>> m_spareLayouts;
  std::vector<std::vector<DepthLayouts>> m_staged;  // by depth: the depths staged behind it
  // Per depth on the path of the layout on the field: the field after that depth's word, and
  // which layout of the depth it holds.
  std::vector<Bits> m_fields;
  std::vector<std::uint32_t> m_onField;
  std::vector<std::uint32_t> m_chain;
  int m_masksSide = -1;  // the side the masks below are made for
  Bits m_inField, m_inner, m_notTopRow, m_notBottomRow;
  std::array<Bits, Bits::kSide + 1> m_verticalStarts{};  // by length: starts that stay in their column
  std::size_t m_trialsMade = 0;
};
