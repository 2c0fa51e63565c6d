#pragma once
// Every order in which a list of chosen words can be laid, the first word varying slowest
// (for A, B, C: ABC, ACB, BAC, BCA, CAB, CBA).
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

// Every ordering of `arg`. A repeated word is not repeated within the orders below it;
// `awithout` is a working list (the words already in front), passed in empty.
std::vector<std::vector<std::string>> BuildAllCombinations(const std::vector<std::string>& arg,
                                                           std::vector<std::string>& awithout);

// The first `limit` orders of the same sequence, without producing the rest.
std::vector<std::vector<std::string>> BuildCombinationsUpTo(const std::vector<std::string>& arg, std::size_t limit);

// The same sequence as a tree of order prefixes, so that a build can walk it without listing
// every order, share the work of orders with the same leading words, and pass over every order
// below a prefix at once. A prefix is a list of indices into Words(). Counts stop at
// Limit() + 1: anything beyond the limit is "more".
class CrosswordOrderTree {
 public:
  CrosswordOrderTree() = default;
  // The orders of `words`, of which only the first `limit` are used.
  CrosswordOrderTree(std::vector<std::string> words, std::size_t limit);

  const std::vector<std::string>& Words() const { return m_words; }
  std::size_t Limit() const { return m_limit; }
  // How many of the used orders there are.
  std::size_t OrderCount() const { return std::min(OrdersBelow({}), m_limit); }
  // The words that may follow `prefix`, in the sequence's order; none when prefix is a whole
  // order or leads to none.
  std::vector<int> Followers(const std::vector<int>& prefix) const;
  // The same into `followers` (emptied first), in its room.
  void Followers(const std::vector<int>& prefix, std::vector<int>& followers) const;
  // Whether `prefix` is a whole order.
  bool IsWholeOrder(const std::vector<int>& prefix) const;
  // How many orders of the sequence begin with `prefix` (Limit() + 1 when more than Limit()).
  std::size_t OrdersBelow(const std::vector<int>& prefix) const;

 private:
  std::vector<std::string> m_words;
  // Per leading word: the distinct other words, in order of first appearance.
  std::vector<std::vector<int>> m_rest;
  std::size_t m_limit = 0;
  // m_orderings[n]: the orderings of n words (n!), Limit() + 1 from the first past the limit.
  std::vector<std::size_t> m_orderings;
};
