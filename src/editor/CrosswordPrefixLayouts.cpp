/*
 * Keeps partial layouts level by level instead of searching depth first: each Extend lays one more
 * word on the layouts of the deepest level and stores the results as a new level. A layout holds
 * only its own word's square, the box so far and the index of its parent one level up, so the full
 * placement is read by following parents. One field is shared by all of them; PutOnField changes
 * it from one layout to the next, with Place recording what it overwrites and TakeOffField putting
 * it back. Start must come first, and Truncate gives up levels so that other words can be tried
 * there.
 */
#include "editor/CrosswordPrefixLayouts.h"

#include <algorithm>
#include <bit>

#include "editor/CrosswordPlacement.h"
#include "platform/text/Utf8.h"

namespace {

void DecodeInto(std::string_view word, std::u32string& letters) {
  letters.clear();
  for (std::size_t pos = 0, length = 0; pos < word.size(); pos += length) {
    const std::int32_t codePoint = utf8::DecodeAt(word, pos, length);
    // A negative result from DecodeAt becomes U+FFFD, so a malformed piece still takes up a
    // letter.
    letters.push_back(codePoint < 0 ? U'\uFFFD' : static_cast<char32_t>(codePoint));
  }
}

}  // namespace

void CrosswordPrefixLayouts::Start(const Settings& settings, const std::vector<std::string>& words) {
  m_settings = settings;
  m_words = words;
  m_letters.resize(m_words.size());
  for (std::size_t i = 0; i < m_words.size(); ++i) DecodeInto(m_words[i], m_letters[i]);
  m_depths.clear();
  m_placed.clear();
  m_undo.clear();
  m_lettered.clear();
  // A field of the right size is reset and used again; a new one is built only when the size
  // changes.
  if (m_field.m_fieldSize != settings.m_fieldSize) {
    m_field = CrosswordField(settings.m_fieldSize);
  } else {
    m_field.Reset();
  }
  m_testsMade = 0;
}

void CrosswordPrefixLayouts::Truncate(std::size_t depth) {
  if (depth >= m_depths.size()) return;
  // The words of the dropped levels must leave the field too. PutOnField recognises placed words
  // by their layout index alone, and the same index in a later level at this depth may mean
  // another layout.
  TakeOffField(depth);
  m_depths.resize(depth);
}

bool CrosswordPrefixLayouts::Fits(const Layout& layout) const {
  return !m_settings.m_sizeLimitEnabled || (layout.m_maxX - layout.m_minX <= m_settings.m_xSizeLimit &&
                                            layout.m_maxY - layout.m_minY <= m_settings.m_ySizeLimit);
}

// Returns the size of the new level, which is added even when it is empty; later calls then find
// no parents and add empty levels as well. The search ends early once `enough` layouts are kept.
std::size_t CrosswordPrefixLayouts::Extend(int word, std::size_t enough) {
  const std::size_t depth = m_depths.size();
  DepthLayouts next;
  next.m_word = word;
  next.m_direction = depth % 2 == 0 ? Globals::HORIZONTAL : Globals::VERTICAL;
  const std::u32string& letters = m_letters[static_cast<std::size_t>(word)];
  const int length = static_cast<int>(letters.size());
  const bool horizontal = next.m_direction == Globals::HORIZONTAL;
  // The measure of a word alone: a horizontal word reaches x + length and marks its row, a
  // vertical one reaches y + length and marks its column.
  const auto alone = [&](int x, int y) {
    // For a horizontal word of 5 at (8, 8) the box is x 8 to 13 and y 8 to 8.
    return Layout{0, x, y, x, horizontal ? x + length : x, y, horizontal ? y : y + length};
  };

  if (depth == 0) {
    // The first word lies in the middle, untested.
    const int middle = m_settings.m_fieldSize / 2;
    const Layout first = alone(middle, middle);
    if (Fits(first) && enough > 0) next.m_layouts.push_back(first);
    m_depths.push_back(std::move(next));
    return LayoutCount();
  }

  // The new level is built aside and added only after the loops, because adding it to m_depths
  // could move the levels that `parents` and `under` refer to.
  const std::vector<Layout>& parents = m_depths[depth - 1].m_layouts;
  const int side = m_field.m_fieldSize;
  for (std::size_t parent = 0; parent < parents.size() && next.m_layouts.size() < enough; ++parent) {
    PutOnField(depth - 1, static_cast<std::uint32_t>(parent));
    // A single set of starts is enough here: nothing below calls this again until the parent's
    // starts are used up.
    CollectCrossingStarts(letters, next.m_direction);
    const Layout& under = parents[parent];
    for (std::size_t block = 0; block < m_starts.size() && next.m_layouts.size() < enough; ++block) {
      for (std::uint64_t bits = m_starts[block]; bits != 0 && next.m_layouts.size() < enough; bits &= bits - 1) {
        const int position = static_cast<int>(block * 64) + std::countr_zero(bits);
        const int x = position / side;
        const int y = position % side;
        ++m_testsMade;
        int intersections = 0;
        if (!IsCanPlaceWordToCrosswordFiled(m_field, letters, next.m_direction, x, y, intersections)) continue;
        Layout layout = alone(x, y);
        layout.m_parent = static_cast<std::uint32_t>(parent);
        // The box of the new word is widened by the parent's box, so the size check needs no walk
        // over the earlier words.
        layout.m_minX = std::min(layout.m_minX, under.m_minX);
        layout.m_maxX = std::max(layout.m_maxX, under.m_maxX);
        layout.m_minY = std::min(layout.m_minY, under.m_minY);
        layout.m_maxY = std::max(layout.m_maxY, under.m_maxY);
        // A layout past the size limit only grows with more words: the builder drops it too.
        if (Fits(layout)) next.m_layouts.push_back(layout);
      }
    }
  }
  m_depths.push_back(std::move(next));
  return LayoutCount();
}

void CrosswordPrefixLayouts::PutOnField(std::size_t depth, std::uint32_t layout) {
  m_chain.resize(depth + 1);
  // Parent links lead only upwards, so the chain is filled from the deepest word back to the
  // first.
  for (std::size_t d = depth + 1; d-- > 0;) {
    m_chain[d] = layout;
    layout = m_depths[d].m_layouts[layout].m_parent;
  }
  // Layouts are visited in order, so most share all but their last words with the one before.
  std::size_t same = 0;
  while (same < m_placed.size() && same <= depth && m_placed[same].m_layout == m_chain[same]) ++same;
  // With 0, 2, 5 on the field and 0, 2, 6 wanted, same is 2: one word comes off and one goes on.
  // Words deeper than the wanted depth come off here as well.
  TakeOffField(same);
  for (std::size_t d = same; d <= depth; ++d) Place(d, m_chain[d]);
}

void CrosswordPrefixLayouts::Place(std::size_t depth, std::uint32_t index) {
  const DepthLayouts& level = m_depths[depth];
  const Layout& layout = level.m_layouts[index];
  const std::u32string& letters = m_letters[static_cast<std::size_t>(level.m_word)];
  // The current lengths of both lists mark where this word's entries begin, so they have to be
  // noted before anything is saved.
  m_placed.push_back({index, m_undo.size(), m_lettered.size()});

  // The squares the placement may change, as they are now.
  const int alongX = level.m_direction == Globals::HORIZONTAL ? 1 : 0;
  const int alongY = 1 - alongX;
  const int length = static_cast<int>(letters.size());
  const auto save = [&](int x, int y) {
    // Squares off the field give no cell and are skipped, as happens beside a word at the edge.
    if (const CrosswordCell* cell = m_field.GetCell(x, y)) m_undo.push_back(*cell);
  };
  // Saved are the squares just before and after the word, then each letter's square with its
  // neighbour on either side.
  save(layout.m_x - alongX, layout.m_y - alongY);
  save(layout.m_x + alongX * length, layout.m_y + alongY * length);
  for (int i = 0; i < length; ++i) {
    const int x = layout.m_x + alongX * i;
    const int y = layout.m_y + alongY * i;
    save(x, y);
    save(x + alongY, y + alongX);
    save(x - alongY, y - alongX);
    m_lettered.push_back({x, y, letters[static_cast<std::size_t>(i)]});
  }
  // Comes last, since the saved squares must show the field without this word.
  PlaceWordToCrosswordFiled(m_field, letters, level.m_direction, layout.m_x, layout.m_y,
                            m_settings.m_canBeFirstLastLetter);
}

void CrosswordPrefixLayouts::TakeOffField(std::size_t depth) {
  while (m_placed.size() > depth) {
    const Placed& placed = m_placed.back();
    // Words come off last first, because neighbouring words can have saved the same square: the
    // later copy still contains the earlier word, and only the earlier copy shows the square
    // without either.
    for (std::size_t i = m_undo.size(); i-- > placed.m_undoFrom;) {
      const CrosswordCell& saved = m_undo[i];
      *m_field.GetCell(saved.m_x, saved.m_y) = saved;
    }
    m_undo.erase(m_undo.begin() + static_cast<std::ptrdiff_t>(placed.m_undoFrom), m_undo.end());
    m_lettered.resize(placed.m_letteredFrom);
    m_placed.pop_back();
  }
}

void CrosswordPrefixLayouts::CollectCrossingStarts(std::u32string_view word, Globals::WORD_DIRECTION direction) {
  // A placement needs a shared letter, so only starts that put some letter of the word onto the
  // same letter on the field can pass the test; in ascending x * side + y they come in the
  // order of the builder's sweep (x outer, y inner).
  const int side = m_field.m_fieldSize;
  m_starts.assign((static_cast<std::size_t>(side) * static_cast<std::size_t>(side) + 63) / 64, 0);
  const int alongX = direction == Globals::HORIZONTAL ? 1 : 0;
  const int alongY = 1 - alongX;
  for (const Letter& letter : m_lettered) {
    for (std::size_t i = 0; i < word.size(); ++i) {
      if (word[i] != letter.m_symbol) continue;
      // For i = 3 of a vertical word on a letter at (8, 8) the start is (8, 5), with side 16
      // position 133, or bit 5 of block 2.
      const int x = letter.m_x - alongX * static_cast<int>(i);
      const int y = letter.m_y - alongY * static_cast<int>(i);
      if (x < 0 || y < 0 || x >= side || y >= side) continue;
      const auto position = static_cast<std::size_t>(x * side + y);
      m_starts[position / 64] |= std::uint64_t{1} << (position % 64);
    }
  }
}

std::shared_ptr<CrosswordList> CrosswordPrefixLayouts::MakeLayout(std::size_t i) const {
  auto layout = std::make_shared<CrosswordList>();
  // With no levels, or an index past the deepest level, the result is an empty list, not null.
  if (m_depths.empty() || i >= m_depths.back().m_layouts.size()) return layout;
  // Sized in advance because the parent links give the words from last to first, while the list
  // must hold them in the order they were laid.
  layout->resize(m_depths.size());
  auto index = static_cast<std::uint32_t>(i);
  for (std::size_t d = m_depths.size(); d-- > 0;) {
    const DepthLayouts& level = m_depths[d];
    const Layout& placed = level.m_layouts[index];
    (*layout)[d] = std::make_shared<CrosswordWord>(m_words[static_cast<std::size_t>(level.m_word)], level.m_direction,
                                                   placed.m_x, placed.m_y, layout, false);
    index = placed.m_parent;
  }
  return layout;
}
