/*
 * Walks word orders depth first and answers questions about the same sequence without listing it.
 * The two builders share one recursive walk and differ only in the callback, which collects each
 * order and can end the walk. The tree instead prepares its follower lists and a table of capped
 * factorials in the constructor, and its queries then read those for a given prefix. Both sides
 * must treat repeated words alike, or the counts would no longer match the orders listed.
 */
#include "editor/builder/CrosswordOrders.h"

#include <algorithm>
#include <functional>

namespace {

using Emit = std::function<bool(const std::vector<std::string>&)>;

bool Contains(const std::vector<std::string>& list, const std::string& word) {
  return std::find(list.begin(), list.end(), word) != list.end();
}

// Emits the orders of `arg` behind `front`, in sequence; false once emit asks to stop.
bool VisitCombinations(const std::vector<std::string>& arg, std::vector<std::string>& awithout,
                       std::vector<std::string>& front, const Emit& emit) {
  // Orders are emitted only from a list of one word, so an empty list yields nothing: A, A leaves
  // no word behind the lead and gives no order at all.
  if (arg.size() == 1) {
    front.push_back(arg.front());
    const bool goOn = emit(front);
    front.pop_back();
    return goOn;
  }
  for (const std::string& word : arg) {
    std::vector<std::string> rest;
    // Comparing by text drops every copy of the chosen word and repeats among the others, but the
    // outer loop still visits repeated leads: A, A, B gives AB, AB, BA.
    for (const std::string& other : arg)
      if (other != word && !Contains(rest, other)) rest.push_back(other);
    awithout.push_back(word);
    std::erase_if(rest, [&](const std::string& w) { return Contains(awithout, w); });

    front.push_back(word);
    const bool goOn = VisitCombinations(rest, awithout, front, emit);
    // Both working lists are restored before the stop is acted on, so the next word, or the
    // caller, finds them as they were.
    front.pop_back();
    awithout.erase(std::find(awithout.begin(), awithout.end(), word));
    if (!goOn) return false;
  }
  return true;
}

}  // namespace

std::vector<std::vector<std::string>> BuildAllCombinations(const std::vector<std::string>& arg,
                                                           std::vector<std::string>& awithout) {
  std::vector<std::vector<std::string>> result;
  std::vector<std::string> front;
  VisitCombinations(arg, awithout, front, [&](const std::vector<std::string>& order) {
    result.push_back(order);
    return true;
  });
  return result;
}

std::vector<std::vector<std::string>> BuildCombinationsUpTo(const std::vector<std::string>& arg, std::size_t limit) {
  std::vector<std::vector<std::string>> result;
  // The callback adds an order before it compares sizes, so without this exit a limit of zero
  // would still return one.
  if (limit == 0) return result;
  std::vector<std::string> awithout;
  std::vector<std::string> front;
  VisitCombinations(arg, awithout, front, [&](const std::vector<std::string>& order) {
    result.push_back(order);
    return result.size() < limit;
  });
  return result;
}

CrosswordOrderTree::CrosswordOrderTree(std::vector<std::string> words, std::size_t limit)
    : m_words(std::move(words)), m_limit(limit) {
  // Below the leading word every list is free of repeats (see VisitCombinations): the orders
  // under a leading word are the orderings of the distinct other words.
  m_rest.resize(m_words.size());
  for (std::size_t lead = 0; lead < m_words.size(); ++lead) {
    for (std::size_t other = 0; other < m_words.size(); ++other) {
      if (m_words[other] == m_words[lead]) continue;
      const bool seen = std::any_of(m_rest[lead].begin(), m_rest[lead].end(), [&](int kept) {
        return m_words[static_cast<std::size_t>(kept)] == m_words[other];
      });
      if (!seen) m_rest[lead].push_back(static_cast<int>(other));
    }
  }
  // n! for every n of words that can be free, up to the first past the limit.
  const std::size_t more = m_limit + 1;
  m_orderings = {1};
  // With a limit of 10 and five words the table becomes 1, 1, 2, 6, 11: 24 is capped at 11 and the
  // loop ends.
  for (std::size_t free = 1; free <= m_words.size() && m_orderings.back() < more; ++free)
    m_orderings.push_back(std::min(more, m_orderings.back() * free));
}

std::vector<int> CrosswordOrderTree::Followers(const std::vector<int>& prefix) const {
  std::vector<int> followers;
  Followers(prefix, followers);
  return followers;
}

void CrosswordOrderTree::Followers(const std::vector<int>& prefix, std::vector<int>& followers) const {
  // The prefix must be a different vector from the output, which is emptied before the prefix is
  // read.
  followers.clear();
  if (prefix.empty()) {
    for (std::size_t lead = 0; lead < m_words.size(); ++lead) followers.push_back(static_cast<int>(lead));
    return;
  }
  const auto lead = static_cast<std::size_t>(prefix.front());
  if (lead >= m_rest.size()) return;
  // Words are matched by index, so a prefix should be built from indices given out here; another
  // copy of a repeated word would not be recognised as used.
  for (int word : m_rest[lead])
    if (std::find(prefix.begin() + 1, prefix.end(), word) == prefix.end()) followers.push_back(word);
}

bool CrosswordOrderTree::IsWholeOrder(const std::vector<int>& prefix) const {
  if (prefix.empty()) return false;
  if (m_words.size() == 1) return prefix.size() == 1;
  const auto lead = static_cast<std::size_t>(prefix.front());
  // Only the length is compared; the words after the lead are not checked.
  return lead < m_rest.size() && !m_rest[lead].empty() && prefix.size() == m_rest[lead].size() + 1;
}

std::size_t CrosswordOrderTree::OrdersBelow(const std::vector<int>& prefix) const {
  const std::size_t more = m_limit + 1;
  if (prefix.empty()) {
    std::size_t total = 0;
    for (std::size_t lead = 0; lead < m_words.size(); ++lead)
      total = std::min(more, total + OrdersBelow({static_cast<int>(lead)}));
    return total;
  }
  // A single word has an empty follower list, which below counts as no orders.
  if (m_words.size() == 1) return prefix.size() == 1 ? 1 : 0;
  const auto lead = static_cast<std::size_t>(prefix.front());
  // The length test also keeps the unsigned subtraction from wrapping.
  if (lead >= m_rest.size() || m_rest[lead].empty() || prefix.size() > m_rest[lead].size() + 1) return 0;
  // The orderings of the words still free: (free)!.
  const std::size_t free = m_rest[lead].size() + 1 - prefix.size();
  return free < m_orderings.size() ? m_orderings[free] : more;
}
