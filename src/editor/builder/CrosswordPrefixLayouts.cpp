#include "editor/builder/CrosswordPrefixLayouts.h"

#include <algorithm>

#include "editor/builder/CrosswordLayout.h"
#include "platform/text/Utf8.h"
#include "shared/Globals.h"

namespace {

constexpr int kSide = CrosswordSquareBits::kSide;

}  // namespace

void CrosswordPrefixLayouts::Start(const Settings& settings, const std::vector<std::string>& words) {
  m_settings = settings;
  m_words = words;
  // Each letter of the words gets a board of its own (a level's words share a few letters).
  m_letterOfBoard.clear();
  m_codes.resize(m_words.size());
  // Letter texts are made when a layout's text is first asked for (the generator never asks).
  m_letters.assign(m_words.size(), {});
  for (std::size_t w = 0; w < m_words.size(); ++w) {
    const std::string& word = m_words[w];
    m_codes[w].clear();
    for (std::size_t pos = 0, length = 0; pos < word.size(); pos += length) {
      const std::int32_t codePoint = utf8::DecodeAt(word, pos, length);
      const char32_t letter = codePoint < 0 ? U'\uFFFD' : static_cast<char32_t>(codePoint);
      auto known = std::find(m_letterOfBoard.begin(), m_letterOfBoard.end(), letter);
      if (known == m_letterOfBoard.end()) known = m_letterOfBoard.insert(known, letter);
      m_codes[w].push_back(kLetters + static_cast<std::size_t>(known - m_letterOfBoard.begin()));
    }
  }
  m_boards = kLetters + m_letterOfBoard.size();
  Truncate(0);
  for (std::vector<DepthLayouts>& staged : m_staged)
    for (DepthLayouts& depth : staged) Recycle(depth);
  m_staged.clear();
  m_onField.clear();

  const int side = std::clamp(settings.m_fieldSize, 0, kSide);
  if (side != m_masksSide) {
    m_masksSide = side;
    m_inField = Bits::Box(side, side);
    // A word never uses the last column or row.
    m_inner = Bits::Box(side - 1, side - 1);
    m_notTopRow = ~Bits::Box(kSide, 1);
    m_notBottomRow = Bits::Box(kSide, kSide - 1);
    for (int length = 0; length <= kSide; ++length)
      m_verticalStarts[static_cast<std::size_t>(length)] = Bits::Box(kSide, kSide + 1 - length);
  }
  m_trialsMade = 0;
  m_deadEnds.clear();
}

void CrosswordPrefixLayouts::Truncate(std::size_t depth) {
  if (depth >= m_depths.size()) return;
  for (std::size_t d = depth; d < m_depths.size(); ++d) Recycle(m_depths[d]);
  m_depths.resize(depth);
  if (m_onField.size() > depth) m_onField.resize(depth);
  for (std::size_t d = depth + 1; d < m_staged.size(); ++d)
    for (DepthLayouts& staged : m_staged[d]) Recycle(staged);
  if (m_staged.size() > depth + 1) m_staged.resize(depth + 1);
}

bool CrosswordPrefixLayouts::Fits(const Layout& layout) const {
  return !m_settings.m_sizeLimitEnabled || (layout.m_maxX - layout.m_minX <= m_settings.m_xSizeLimit &&
                                            layout.m_maxY - layout.m_minY <= m_settings.m_ySizeLimit);
}

void CrosswordPrefixLayouts::Recycle(DepthLayouts& depth) {
  if (depth.m_layouts.capacity() == 0) return;
  depth.m_layouts.clear();
  m_spareLayouts.push_back(std::move(depth.m_layouts));
  depth.m_layouts = {};
}

CrosswordPrefixLayouts::DepthLayouts CrosswordPrefixLayouts::NewDepth(int word) {
  DepthLayouts next;
  if (!m_spareLayouts.empty()) {
    next.m_layouts = std::move(m_spareLayouts.back());
    m_spareLayouts.pop_back();
  }
  next.m_word = word;
  next.m_direction = DirectionAt(m_depths.size());
  return next;
}

void CrosswordPrefixLayouts::LayFirst(DepthLayouts& into) const {
  // The first word lies in the middle, untested.
  const int middle = m_settings.m_fieldSize / 2;
  const auto length = static_cast<int>(m_codes[static_cast<std::size_t>(into.m_word)].size());
  const Layout first{0, middle, middle, middle, middle + length, middle, middle};
  if (Fits(first)) into.m_layouts.push_back(first);
}

bool CrosswordPrefixLayouts::LayOn(const Bits* field, std::uint32_t parent, DepthLayouts& into, std::size_t enough) {
  ++m_trialsMade;
  const std::vector<std::size_t>& codes = m_codes[static_cast<std::size_t>(into.m_word)];
  const int length = static_cast<int>(codes.size());
  const bool horizontal = into.m_direction == Globals::HORIZONTAL;
  const Layout& under = m_depths.back().m_layouts[parent];
  Starts(field, codes, into.m_direction).ForEach([&](int index) {
    const int x = index / kSide;
    const int y = index % kSide;
    // The measure grows by the word: a horizontal word reaches x + length and marks its row,
    // a vertical one reaches y + length and marks its column.
    const Layout layout{parent,
                        x,
                        y,
                        std::min(x, under.m_minX),
                        std::max(horizontal ? x + length : x, under.m_maxX),
                        std::min(y, under.m_minY),
                        std::max(horizontal ? y : y + length, under.m_maxY)};
    // A layout past the size limit only grows with more words: the builder drops it too.
    if (!Fits(layout)) return true;
    // Two leading orders can only reach the same layout from five words on (the first word
    // stays in the middle, and the second and fourth, or third and fifth, change places).
    if (m_keepDeadEnds && m_depths.size() >= 4 && !m_deadEnds.empty()) {
      DeadEndKey key;
      if (KeyOf(m_depths.size(), parent, into.m_word, into.m_direction, x, y, key) && m_deadEnds.count(key) > 0)
        return true;
    }
    into.m_layouts.push_back(layout);
    return into.m_layouts.size() < enough;
  });
  return into.m_layouts.size() < enough;
}

std::size_t CrosswordPrefixLayouts::Extend(int word, std::size_t enough) {
  DepthLayouts next = NewDepth(word);
  if (m_depths.empty()) {
    if (enough > 0) LayFirst(next);
  } else {
    const std::size_t parents = m_depths.back().m_layouts.size();
    for (std::size_t parent = 0; parent < parents && next.m_layouts.size() < enough; ++parent) {
      const Bits* field = PutOnField(m_depths.size() - 1, static_cast<std::uint32_t>(parent));
      if (!LayOn(field, static_cast<std::uint32_t>(parent), next, enough)) break;
    }
  }
  m_depths.push_back(std::move(next));
  return LayoutCount();
}

CrosswordPrefixLayouts::Settings CrosswordPrefixLayouts::WideEnoughFor(Settings settings,
                                                                       const std::vector<std::string>& words) {
  for (const std::string& word : words)
    settings.m_xSizeLimit = std::max(settings.m_xSizeLimit, static_cast<int>(utf8::Length(word)));
  return settings;
}

bool CrosswordPrefixLayouts::CanLie(const Settings& settings, std::size_t letters, std::size_t depth) {
  // A layout measures at least the word's length along it (LayFirst, LayOn, Fits).
  const bool horizontal = DirectionAt(depth) == Globals::HORIZONTAL;
  return !settings.m_sizeLimitEnabled ||
         static_cast<int>(letters) <= (horizontal ? settings.m_xSizeLimit : settings.m_ySizeLimit);
}

void CrosswordPrefixLayouts::Stage(const std::vector<int>& words) {
  const std::size_t depth = m_depths.size();
  m_staged.resize(depth + 1);
  std::vector<DepthLayouts>& staged = m_staged[depth];
  for (DepthLayouts& old : staged) Recycle(old);
  staged.clear();
  for (int word : words) staged.push_back(NewDepth(word));
  if (depth == 0) {
    for (DepthLayouts& next : staged) LayFirst(next);
    return;
  }
  // Each layout goes on the field once for all the words.
  const std::size_t parents = m_depths.back().m_layouts.size();
  for (std::size_t parent = 0; parent < parents; ++parent) {
    const Bits* field = PutOnField(depth - 1, static_cast<std::uint32_t>(parent));
    for (DepthLayouts& next : staged) LayOn(field, static_cast<std::uint32_t>(parent), next, SIZE_MAX);
  }
}

std::size_t CrosswordPrefixLayouts::Lay(std::size_t i, int word) {
  const std::size_t depth = m_depths.size();
  if (depth < m_staged.size() && i < m_staged[depth].size() && m_staged[depth][i].m_word == word &&
      !m_staged[depth][i].m_taken) {
    DepthLayouts& staged = m_staged[depth][i];
    staged.m_taken = true;
    m_depths.push_back(std::move(staged));
    m_depths.back().m_taken = false;
    return LayoutCount();
  }
  return Extend(word);
}

const CrosswordSquareBits* CrosswordPrefixLayouts::PutOnField(std::size_t depth, std::uint32_t layout) {
  m_chain.resize(depth + 1);
  for (std::size_t d = depth + 1; d-- > 0;) {
    m_chain[d] = layout;
    layout = m_depths[d].m_layouts[layout].m_parent;
  }
  // Layouts are visited in order, so most share all but their last words with the one before.
  std::size_t same = 0;
  while (same < m_onField.size() && same <= depth && m_onField[same] == m_chain[same]) ++same;
  m_onField.resize(same);
  if (m_fields.size() < (depth + 1) * m_boards) m_fields.resize((depth + 1) * m_boards);
  for (std::size_t d = same; d <= depth; ++d) {
    const DepthLayouts& level = m_depths[d];
    const Layout& placed = level.m_layouts[m_chain[d]];
    Place(d == 0 ? nullptr : &m_fields[(d - 1) * m_boards], &m_fields[d * m_boards],
          m_codes[static_cast<std::size_t>(level.m_word)], level.m_direction, placed.m_x, placed.m_y);
    m_onField.push_back(m_chain[d]);
  }
  return &m_fields[depth * m_boards];
}

CrosswordSquareBits CrosswordPrefixLayouts::Starts(const Bits* field, const std::vector<std::size_t>& codes,
                                                   Globals::WORD_DIRECTION direction) const {
  // Bit s of each set shifted down by the step of letter i tells about the square of letter i
  // of a word that starts on s. A square past the end of the bits counts as off the field.
  const bool horizontal = direction == Globals::HORIZONTAL;
  const int step = horizontal ? kSide : 1;
  const int length = static_cast<int>(codes.size());
  if (length == 0) return {};
  const Bits free = ~field[kOccupied];
  const Bits through = m_inner & ~field[horizontal ? kNoHorizontal : kNoVertical];
  Bits starts = m_inField & ~field[horizontal ? kNoFirstHorizontal : kNoFirstVertical];
  const int lastStep = step * (length - 1);
  if (lastStep >= Bits::kBits) return {};
  starts &= (~field[horizontal ? kNoLastHorizontal : kNoLastVertical]).Lower(lastStep);
  // A vertical word must not run past the bottom into the next column's bits.
  if (!horizontal) starts &= length <= kSide ? m_verticalStarts[static_cast<std::size_t>(length)] : Bits{};
  // Most words fit nowhere: the crossings first, and out as soon as no start is left.
  Bits crossing;
  for (int i = 0; i < length; ++i) crossing |= field[codes[static_cast<std::size_t>(i)]].Lower(step * i);
  starts &= crossing;
  for (int i = 0; i < length && starts.Any(); ++i) {
    const Bits letter = field[codes[static_cast<std::size_t>(i)]];
    starts &= (through & (free | letter)).Lower(step * i);
  }
  return starts;
}

void CrosswordPrefixLayouts::Place(const Bits* under, Bits* field, const std::vector<std::size_t>& codes,
                                   Globals::WORD_DIRECTION direction, int posX, int posY) const {
  if (under) {
    std::copy(under, under + m_boards, field);
  } else {
    std::fill(field, field + m_boards, Bits{});
  }
  const bool horizontal = direction == Globals::HORIZONTAL;
  const int alongX = horizontal ? 1 : 0;
  const int alongY = 1 - alongX;
  const int side = std::clamp(m_settings.m_fieldSize, 0, kSide);
  const int length = static_cast<int>(codes.size());
  const auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < side && y < side; };

  // The word's squares on the field (the first word may reach past its edge).
  Bits word;
  for (int i = 0; i < length; ++i) {
    const int x = posX + alongX * i;
    const int y = posY + alongY * i;
    if (!inside(x, y)) continue;
    word.Set(Bits::Index(x, y));
    field[codes[static_cast<std::size_t>(i)]].Set(Bits::Index(x, y));
  }
  const Bits above = word.Lower(1) & m_notBottomRow & m_inField;
  const Bits below = word.Higher(1) & m_notTopRow & m_inField;
  const Bits left = word.Lower(kSide) & m_inField;
  const Bits right = word.Higher(kSide) & m_inField;

  field[kOccupied] |= word;
  // No other word of this direction through it, nor on the lines beside it.
  if (horizontal) {
    field[kNoHorizontal] |= word | above | below;
  } else {
    field[kNoVertical] |= word | left | right;
  }
  if (!m_settings.m_canBeFirstLastLetter) {
    field[kNoFirstHorizontal] |= word;
    field[kNoLastHorizontal] |= word;
    field[kNoFirstVertical] |= word;
    field[kNoLastVertical] |= word;
  }
  // Nothing on the squares just before and after it.
  Bits ends;
  if (inside(posX - alongX, posY - alongY)) ends.Set(Bits::Index(posX - alongX, posY - alongY));
  if (inside(posX + alongX * length, posY + alongY * length))
    ends.Set(Bits::Index(posX + alongX * length, posY + alongY * length));
  field[kNoHorizontal] |= ends;
  field[kNoVertical] |= ends;
  // A crossing word may not end just before its line nor begin just after it.
  if (horizontal) {
    field[kNoLastVertical] |= above;
    field[kNoFirstVertical] |= below;
  } else {
    field[kNoLastHorizontal] |= left;
    field[kNoFirstHorizontal] |= right;
  }
}

std::shared_ptr<CrosswordList> CrosswordPrefixLayouts::MakeLayout(std::size_t i) const {
  auto layout = std::make_shared<CrosswordList>();
  if (m_depths.empty() || i >= m_depths.back().m_layouts.size()) return layout;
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

std::string CrosswordPrefixLayouts::LayoutText(std::size_t i) const {
  if (m_depths.empty() || i >= m_depths.back().m_layouts.size()) return std::string();
  std::vector<CrosswordLaidWord> words(m_depths.size());
  auto index = static_cast<std::uint32_t>(i);
  for (std::size_t d = m_depths.size(); d-- > 0;) {
    const DepthLayouts& level = m_depths[d];
    const Layout& placed = level.m_layouts[index];
    std::vector<std::string>& letters = m_letters[static_cast<std::size_t>(level.m_word)];
    if (letters.empty()) letters = utf8::Letters(m_words[static_cast<std::size_t>(level.m_word)]);
    words[d] = {{placed.m_x, placed.m_y, static_cast<int>(letters.size()), level.m_direction}, &letters};
    index = placed.m_parent;
  }
  return GetCrosswordHashString(words);
}

bool CrosswordPrefixLayouts::KeyOf(std::size_t depth, std::uint32_t parent, int word, Globals::WORD_DIRECTION direction,
                                   int x, int y, DeadEndKey& key) const {
  if (depth + 1 > kDeadEndWords || depth > m_depths.size()) return false;
  const auto entry = [](int w, Globals::WORD_DIRECTION d, int ex, int ey) {
    return (static_cast<std::uint32_t>(w + 1) << 9) | (static_cast<std::uint32_t>(ex & 15) << 5) |
           (static_cast<std::uint32_t>(ey & 15) << 1) | (d == Globals::HORIZONTAL ? 1u : 0u);
  };
  key.fill(0);
  key[0] = entry(word, direction, x, y);
  std::uint32_t index = parent;
  for (std::size_t d = depth; d-- > 0;) {
    const Layout& placed = m_depths[d].m_layouts[index];
    key[depth - d] = entry(m_depths[d].m_word, m_depths[d].m_direction, placed.m_x, placed.m_y);
    index = placed.m_parent;
  }
  std::sort(key.begin(), key.begin() + static_cast<std::ptrdiff_t>(depth + 1));
  return true;
}

void CrosswordPrefixLayouts::MarkDeepestComplete() {
  if (m_depths.size() < 2) return;
  std::vector<Layout>& above = m_depths[m_depths.size() - 2].m_layouts;
  for (const Layout& layout : m_depths.back().m_layouts) above[layout.m_parent].m_hasFuture = true;
}

void CrosswordPrefixLayouts::Retire(bool searchedThrough) {
  if (m_depths.empty()) return;
  const std::size_t depth = m_depths.size() - 1;
  for (const Layout& layout : m_depths[depth].m_layouts) {
    if (layout.m_hasFuture) {
      if (depth > 0) m_depths[depth - 1].m_layouts[layout.m_parent].m_hasFuture = true;
      continue;
    }
    if (!searchedThrough || !m_keepDeadEnds || depth < 4 || depth == 0) continue;
    DeadEndKey key;
    if (KeyOf(depth, layout.m_parent, m_depths[depth].m_word, m_depths[depth].m_direction, layout.m_x, layout.m_y, key))
      m_deadEnds.insert(key);
  }
}
