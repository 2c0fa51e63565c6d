/*
 * Remembers partial layouts below which a full search found nothing, and removes them when other
 * leading words reach the same placements. After a depth is laid, DropDead filters it and starts
 * its alive marks; the search below sets those marks through WholeLayoutsFound or Searched, and
 * Searched then turns unmarked layouts into dead keys. Marks go by index, so a depth's list must
 * not change between DropDead and Searched.
 */
#include "editor/CrosswordDeadLayouts.h"

#include <algorithm>

void CrosswordDeadLayouts::Start(const std::vector<std::string>& words, bool enabled) {
  m_wordIds.resize(words.size());
  std::vector<std::string> distinct;
  for (std::size_t w = 0; w < words.size(); ++w) {
    auto known = std::find(distinct.begin(), distinct.end(), words[w]);
    // insert returns a fresh iterator, needed because growing the list may move it. Words A, B, A
    // get the numbers 0, 1, 0.
    if (known == distinct.end()) known = distinct.insert(known, words[w]);
    m_wordIds[w] = static_cast<std::uint16_t>(known - distinct.begin());
  }
  // Eight words in three bits, squares of a side up to 16 in four bits each.
  m_enabled = enabled && distinct.size() <= kMaxWords;
  m_dead.clear();
  m_deadOfDepth.clear();
  m_depths.clear();
  m_dropped = 0;
}

void CrosswordDeadLayouts::Forget(const CrosswordPrefixLayouts& layouts) {
  m_dead.clear();
  m_deadOfDepth.clear();
  m_depths.resize(layouts.Depth());
  for (Depth& depth : m_depths) {
    depth.m_alive.clear();
    depth.m_allAlive = true;
  }
}

CrosswordDeadLayouts::Key CrosswordDeadLayouts::MakeKey(const CrosswordPrefixLayouts& layouts, std::size_t depth,
                                                        std::size_t i) const {
  std::array<std::uint16_t, kMaxWords> placements;
  // A real placement uses 12 bits and is at most 4095, so the filler never equals one and sorts
  // behind them.
  placements.fill(0xFFFF);
  const std::size_t words = std::min(depth + 1, kMaxWords);
  auto index = i;
  for (std::size_t d = words; d-- > 0;) {
    const CrosswordPrefixLayouts::Placed placed = layouts.PlacedAt(d, index);
    const auto x = static_cast<unsigned>(placed.m_x) & 0xFu;
    const auto y = static_cast<unsigned>(placed.m_y) & 0xFu;
    const unsigned vertical = placed.m_direction == Globals::VERTICAL ? 1u : 0u;
    // Word number 2 at (8, 6), horizontal, becomes 1024 + 256 + 12 + 0 = 1292.
    placements[d] = static_cast<std::uint16_t>(m_wordIds[static_cast<std::size_t>(placed.m_word)] << 9 | x << 5 |
                                               y << 1 | vertical);
    index = placed.m_parent;
  }
  // Sorting removes the order in which the words were laid, so different orders with equal
  // placements share a key.
  std::sort(placements.begin(), placements.begin() + static_cast<std::ptrdiff_t>(words));
  Key key{};
  // Four placements fill one 64-bit half: slot 5 goes to bits 16 to 31 of key[1].
  for (std::size_t p = 0; p < kMaxWords; ++p) key[p / 4] |= std::uint64_t{placements[p]} << (16 * (p % 4));
  return key;
}

std::size_t CrosswordDeadLayouts::DropDead(CrosswordPrefixLayouts& layouts) {
  const std::size_t count = layouts.LayoutCount();
  if (layouts.Depth() == 0 || !Kept(layouts.Depth() - 1)) return count;
  const std::size_t depth = layouts.Depth() - 1;
  std::size_t left = count;
  // Building keys is skipped while no dead layout is known at this depth.
  if (depth < m_deadOfDepth.size() && m_deadOfDepth[depth] > 0) {
    m_drop.assign(count, 0);
    std::size_t dropped = 0;
    for (std::size_t i = 0; i < count; ++i) {
      if (m_dead.contains(MakeKey(layouts, depth, i))) {
        m_drop[i] = 1;
        ++dropped;
      }
    }
    if (dropped > 0) left = layouts.DropDeepest(m_drop);
    m_dropped += dropped;
  }
  if (m_depths.size() <= depth) m_depths.resize(depth + 1);
  // The marks are sized after the drop, so that they match the new indexes of the remaining
  // layouts.
  m_depths[depth].m_alive.assign(left, 0);
  m_depths[depth].m_allAlive = false;
  return left;
}

void CrosswordDeadLayouts::MarkAlive(std::size_t depth, std::size_t i) {
  if (depth >= m_depths.size()) return;
  Depth& level = m_depths[depth];
  if (level.m_allAlive) return;
  // An index past the list cannot be told apart from the others: all of them count alive.
  if (i >= level.m_alive.size()) {
    level.m_allAlive = true;
    return;
  }
  level.m_alive[i] = 1;
}

void CrosswordDeadLayouts::WholeLayoutsFound(const CrosswordPrefixLayouts& layouts) {
  // With six words the parents lie at depth 4, the first one kept; with five they lie at depth 3
  // and nothing is marked.
  if (layouts.Depth() < 2 || !Kept(layouts.Depth() - 2)) return;
  const std::size_t depth = layouts.Depth() - 1;
  for (std::size_t i = 0; i < layouts.LayoutCount(); ++i) MarkAlive(depth - 1, layouts.PlacedAt(depth, i).m_parent);
}

void CrosswordDeadLayouts::Searched(const CrosswordPrefixLayouts& layouts) {
  if (layouts.Depth() == 0 || !Kept(layouts.Depth() - 1)) return;
  const std::size_t depth = layouts.Depth() - 1;
  const std::size_t count = layouts.LayoutCount();
  // If the marks are missing or their number differs from the layouts, nothing is declared dead
  // and all count as alive.
  const bool known = depth < m_depths.size() && !m_depths[depth].m_allAlive && m_depths[depth].m_alive.size() == count;
  const bool aboveKept = Kept(depth - 1);
  for (std::size_t i = 0; i < count; ++i) {
    if (!known || m_depths[depth].m_alive[i] != 0) {
      if (aboveKept) MarkAlive(depth - 1, layouts.PlacedAt(depth, i).m_parent);
      continue;
    }
    // Equal placements can occur twice in the list, so the counter rises only for a new key.
    if (m_dead.insert(MakeKey(layouts, depth, i)).second) {
      if (m_deadOfDepth.size() <= depth) m_deadOfDepth.resize(depth + 1, 0);
      ++m_deadOfDepth[depth];
    }
  }
  // What was found below this depth goes with it.
  if (depth < m_depths.size()) m_depths[depth].m_allAlive = true;
}
