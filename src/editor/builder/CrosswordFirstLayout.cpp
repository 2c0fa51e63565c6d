#include "editor/builder/CrosswordFirstLayout.h"
#include "shared/Globals.h"

#include <algorithm>
#include <bit>

namespace {

Globals::WORD_DIRECTION DirectionAt(std::size_t depth) {
  return depth % 2 == 0 ? Globals::HORIZONTAL : Globals::VERTICAL;
}

Globals::WORD_DIRECTION Other(Globals::WORD_DIRECTION direction) {
  return direction == Globals::HORIZONTAL ? Globals::VERTICAL : Globals::HORIZONTAL;
}

std::size_t Count(const CrosswordSquareBits& bits) {
  std::size_t count = 0;
  for (std::uint64_t word : bits.m_words) count += static_cast<std::size_t>(std::popcount(word));
  return count;
}

}  // namespace

std::vector<CrosswordFirstLayout::Placed> CrosswordFirstLayout::Find(const Settings& settings,
                                                                     const std::vector<std::string>& words) {
  m_layoutsTried = 0;
  m_placed.clear();
  m_deadEnds.clear();
  m_words = words.size();
  if (words.empty() || words.size() > kMostWords || !CrosswordPrefixLayouts::Handles(settings)) return {};
  m_settings = settings;
  m_fields.Start(settings, words);
  {
    // Every layout lies at least a column right of the field's left edge and a row inside its
    // top and bottom ones, and a vertical word's last letter stays above the last row, when
    // the box is limited so: then only the right edge (no letter on the last column) binds,
    // and it binds less the further left a layout lies.
    const int middle = settings.m_fieldSize / 2;
    m_relativeKeys = settings.m_sizeLimitEnabled && middle + 1 - settings.m_xSizeLimit >= 0 &&
                     middle - settings.m_ySizeLimit >= 0 && middle + settings.m_ySizeLimit <= settings.m_fieldSize - 1;
  }
  const std::size_t boards = m_fields.Boards();

  // Which words have a letter in common: the sets of their letters' boards meet.
  m_sharesWith.assign(m_words, 0);
  for (std::size_t a = 0; a < m_words; ++a) {
    const auto& lettersA = m_fields.LetterBoards(static_cast<int>(a));
    for (std::size_t b = 0; b < m_words; ++b) {
      if (a == b) continue;
      const auto& lettersB = m_fields.LetterBoards(static_cast<int>(b));
      const bool share = std::any_of(lettersA.begin(), lettersA.end(), [&](std::size_t letter) {
        return std::find(lettersB.begin(), lettersB.end(), letter) != lettersB.end();
      });
      if (share) m_sharesWith[a] |= std::uint32_t{1} << b;
    }
  }
  m_field.assign((m_words + 1) * boards, Bits{});
  m_box.assign(m_words + 1, Box{});
  m_placed.resize(m_words);

  // The first word alone in the middle: the one sharing letters with the most, longest first.
  std::vector<int> firsts(m_words);
  for (std::size_t w = 0; w < m_words; ++w) firsts[w] = static_cast<int>(w);
  std::stable_sort(firsts.begin(), firsts.end(), [&](int a, int b) {
    const int sharesA = std::popcount(m_sharesWith[static_cast<std::size_t>(a)]);
    const int sharesB = std::popcount(m_sharesWith[static_cast<std::size_t>(b)]);
    if (sharesA != sharesB) return sharesA > sharesB;
    return m_fields.WordLength(a) > m_fields.WordLength(b);
  });
  const std::uint32_t all = m_words == 32 ? ~0u : (std::uint32_t{1} << m_words) - 1;
  const int middle = settings.m_fieldSize / 2;
  // Each way of choosing the next word is quick on some sets and slow on others: they take
  // turns with a growing budget of layouts, and a search that ends within its budget has the
  // answer (the dead ends proven on the way hold for every later turn).
  for (std::size_t budget = kFirstBudget;; budget *= 4) {
    for (int choice = 0; choice < kChoices; ++choice) {
      m_choice = choice;
      m_budgetLeft = budget;
      m_outOfBudget = false;
      for (int first : firsts) {
        const int length = static_cast<int>(m_fields.WordLength(first));
        if (settings.m_sizeLimitEnabled && length > settings.m_xSizeLimit) continue;
        ++m_layoutsTried;
        m_placed[0] = {first, Globals::HORIZONTAL, middle, middle};
        m_fields.PlaceWord(nullptr, &m_field[boards], first, Globals::HORIZONTAL, middle, middle);
        m_box[1] = {middle, middle + length, middle, middle};
        if (Search(1, all & ~(std::uint32_t{1} << first))) return m_placed;
        if (m_outOfBudget) break;
      }
      if (!m_outOfBudget) {
        m_placed.clear();
        return {};
      }
    }
  }
}

CrosswordSquareBits CrosswordFirstLayout::StartsWithin(std::size_t depth, int word,
                                                       Globals::WORD_DIRECTION direction) const {
  Bits starts = m_fields.StartsOf(&m_field[depth * m_fields.Boards()], word, direction);
  if (!m_settings.m_sizeLimitEnabled) return starts;
  // The box the size measure counts (CalcCrosswordSize) stays within the limit: a horizontal
  // word reaches x + length and marks its row, a vertical one reaches y + length.
  const Box& box = m_box[depth];
  const int length = static_cast<int>(m_fields.WordLength(word));
  const int xLimit = m_settings.m_xSizeLimit;
  const int yLimit = m_settings.m_ySizeLimit;
  const bool horizontal = direction == Globals::HORIZONTAL;
  const int x0 = box.m_maxX - xLimit;
  const int x1 = box.m_minX + xLimit - (horizontal ? length : 0);
  const int y0 = box.m_maxY - yLimit;
  const int y1 = box.m_minY + yLimit - (horizontal ? 0 : length);
  if ((horizontal ? length > xLimit : length > yLimit) || x1 < x0 || y1 < y0) return {};
  return starts & Bits::Rect(x0, x1, y0, y1);
}

CrosswordFirstLayout::DeadEndKey CrosswordFirstLayout::KeyOf(std::size_t depth) const {
  // With the box's corner as the origin when the field's edges only bind on the right.
  const int dx = m_relativeKeys ? m_box[depth].m_minX : 0;
  const int dy = m_relativeKeys ? m_box[depth].m_minY : 0;
  DeadEndKey key{};
  for (std::size_t d = 0; d < depth; ++d) {
    const Placed& placed = m_placed[d];
    key[d] = (static_cast<std::uint32_t>(placed.m_word + 1) << 9) |
             (static_cast<std::uint32_t>((placed.m_x - dx) & 15) << 5) |
             (static_cast<std::uint32_t>((placed.m_y - dy) & 15) << 1) |
             (placed.m_direction == Globals::HORIZONTAL ? 1u : 0u);
  }
  std::sort(key.begin(), key.begin() + static_cast<std::ptrdiff_t>(depth));
  return key;
}

bool CrosswordFirstLayout::KnownDeadEnd(std::size_t depth) const {
  if (m_deadEnds.empty()) return false;
  const auto found = m_deadEnds.find(KeyOf(depth));
  return found != m_deadEnds.end() && m_box[depth].m_minX >= found->second;
}

void CrosswordFirstLayout::AddDeadEnd(std::size_t depth) {
  const auto [entry, added] = m_deadEnds.emplace(KeyOf(depth), m_box[depth].m_minX);
  if (!added) entry->second = std::min(entry->second, m_box[depth].m_minX);
}

bool CrosswordFirstLayout::Search(std::size_t depth, std::uint32_t left) {
  if (left == 0) return true;
  if (m_budgetLeft == 0) {
    m_outOfBudget = true;
    return false;
  }
  --m_budgetLeft;
  const bool keyed = depth >= 2;
  if (keyed && KnownDeadEnd(depth)) return false;

  const Globals::WORD_DIRECTION direction = DirectionAt(depth);
  struct Candidate {
    int m_word;
    Bits m_starts;
    std::size_t m_count;
    int m_shares;
    std::size_t m_length;
  };
  std::array<Candidate, kMostWords> candidates;
  std::size_t candidateCount = 0;
  // The slots of each direction the order has left, and the words bound to the other one.
  const std::size_t slotsLeft = static_cast<std::size_t>(std::popcount(left));
  const std::size_t slotsThisWay = (slotsLeft + 1) / 2;
  const std::size_t slotsOtherWay = slotsLeft / 2;
  std::size_t onlyOtherWay = 0;
  std::size_t onlyThisWay = 0;
  for (std::uint32_t rest = left; rest != 0; rest &= rest - 1) {
    const int word = std::countr_zero(rest);
    const Bits starts = StartsWithin(depth, word, direction);
    const std::size_t count = Count(starts);
    const std::uint32_t sharing = m_sharesWith[static_cast<std::size_t>(word)] & left;
    if (sharing == 0) {
      // Its starts only shrink from here: it needs a start now in a direction to ever have one.
      const bool otherWay = StartsWithin(depth, word, Other(direction)).Any();
      if (count == 0 && !otherWay) return false;
      if (count == 0) ++onlyOtherWay;
      if (!otherWay) ++onlyThisWay;
    }
    if (count > 0)
      candidates[candidateCount++] = {word, starts, count, std::popcount(sharing), m_fields.WordLength(word)};
  }
  if (candidateCount == 0 || onlyOtherWay > slotsOtherWay || onlyThisWay > slotsThisWay) return false;
  std::sort(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(candidateCount),
            [longestFirst = m_choice == 0](const Candidate& a, const Candidate& b) {
              // A word with one start left goes there at once.
              if ((a.m_count == 1) != (b.m_count == 1)) return a.m_count == 1;
              if (longestFirst && a.m_length != b.m_length) return a.m_length > b.m_length;
              if (a.m_count != b.m_count) return a.m_count < b.m_count;
              if (a.m_shares != b.m_shares) return a.m_shares > b.m_shares;
              return a.m_word < b.m_word;
            });

  const std::size_t boards = m_fields.Boards();
  const Box& box = m_box[depth];
  bool found = false;
  for (std::size_t c = 0; c < candidateCount && !found; ++c) {
    const Candidate& candidate = candidates[c];
    const int length = static_cast<int>(m_fields.WordLength(candidate.m_word));
    const bool horizontal = direction == Globals::HORIZONTAL;
    const auto tryStart = [&](int index) {
      const int x = index / CrosswordSquareBits::kSide;
      const int y = index % CrosswordSquareBits::kSide;
      ++m_layoutsTried;
      m_placed[depth] = {candidate.m_word, direction, x, y};
      m_fields.PlaceWord(&m_field[depth * boards], &m_field[(depth + 1) * boards], candidate.m_word, direction, x, y);
      m_box[depth + 1] = {std::min(x, box.m_minX), std::max(horizontal ? x + length : x, box.m_maxX),
                          std::min(y, box.m_minY), std::max(horizontal ? y : y + length, box.m_maxY)};
      found = Search(depth + 1, left & ~(std::uint32_t{1} << candidate.m_word));
      return !found;
    };
    candidate.m_starts.ForEach([&](int index) { return tryStart(index) && !m_outOfBudget; });
    if (m_outOfBudget) return false;
  }
  if (!found && keyed) AddDeadEnd(depth);
  return found;
}

std::shared_ptr<CrosswordList> CrosswordFirstLayout::MakeLayout(const std::vector<Placed>& placed,
                                                                const std::vector<std::string>& words) {
  auto layout = std::make_shared<CrosswordList>();
  for (const Placed& word : placed)
    layout->push_back(std::make_shared<CrosswordWord>(words[static_cast<std::size_t>(word.m_word)], word.m_direction,
                                                      word.m_x, word.m_y, layout, false));
  return layout;
}
