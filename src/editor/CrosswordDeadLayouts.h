#pragma once
// The partial layouts of a build already known to lead to no layout of the whole order. What
// can still be laid on a partial layout depends only on the placements it holds (the field is
// the same whatever order its words were placed in; the next direction follows from the count
// and the words left from the words placed), so once every order below some leading words has
// been searched, each layout of theirs below which nothing was found is dead, and the same
// placements reached by other leading words are dropped at once. A layout is alive as soon as
// one whole layout is found below it, whether or not the cap or the duplicate filter keeps it.
// Keys are exact: the placements (word text, square, direction), sorted.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "editor/CrosswordPrefixLayouts.h"

class CrosswordDeadLayouts {
 public:
  // The first word always lies alone in the middle, so only orders that keep it first and
  // each word in its direction reach the same placements: none for four words or fewer but
  // 1!·2! = 2 orders of four, 2!·2! = 4 of five, 2!·3! = 12 of six. Depths (0-based) from
  // this one on are kept in mind; below it the keys would cost more than they find.
  static constexpr std::size_t kFirstDepth = 4;
  // Keys hold this many placements at most (eight distinct words: a full tree of orders).
  static constexpr std::size_t kMaxWords = 8;

  // Forgets everything; with `enabled` false nothing is ever dropped (when not every order
  // below some leading words is searched, "nothing below" proves nothing).
  void Start(const std::vector<std::string>& words, bool enabled);
  // Forgets the dead layouts and counts every laid depth alive (after the settings changed:
  // what was searched below them was searched by other rules).
  void Forget(const CrosswordPrefixLayouts& layouts);

  // The deepest depth of `layouts` was just laid and nothing lies behind it: drops its dead
  // layouts and returns how many are left.
  std::size_t DropDead(CrosswordPrefixLayouts& layouts);
  // The deepest depth holds whole layouts: the layouts above them are alive.
  void WholeLayoutsFound(const CrosswordPrefixLayouts& layouts);
  // Every order below the deepest depth is searched: its layouts that stayed dead are kept in
  // mind, the layouts above the living ones are alive.
  void Searched(const CrosswordPrefixLayouts& layouts);

  // Layouts dropped since Start.
  std::size_t Dropped() const { return m_dropped; }

 private:
  // Sixteen bits per placement, sorted, unused ones all set.
  using Key = std::array<std::uint64_t, 2>;
  struct KeyHash {
    std::size_t operator()(const Key& key) const {
      return static_cast<std::size_t>((key[0] * 0x9E3779B97F4A7C15ull) ^ (key[1] * 0xC2B2AE3D27D4EB4Full));
    }
  };
  Key MakeKey(const CrosswordPrefixLayouts& layouts, std::size_t depth, std::size_t i) const;
  void MarkAlive(std::size_t depth, std::size_t i);
  bool Kept(std::size_t depth) const { return m_enabled && depth >= kFirstDepth && depth < kMaxWords; }

  bool m_enabled = false;
  std::vector<std::uint16_t> m_wordIds;  // per word: the number of its text among the distinct ones
  std::unordered_set<Key, KeyHash> m_dead;
  // Per depth: whether each layout has a whole layout below it (1) or is not yet known to (0);
  // m_allAlive for a depth laid before the settings changed.
  struct Depth {
    std::vector<std::uint8_t> m_alive;
    bool m_allAlive = true;
  };
  std::vector<Depth> m_depths;
  std::vector<std::size_t> m_deadOfDepth;  // keys in m_dead per depth
  std::vector<std::uint8_t> m_drop;
  std::size_t m_dropped = 0;
};
