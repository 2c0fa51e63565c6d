/*
 * Produces orders by recursion: each word of the list takes the front in turn and the remaining
 * distinct words are ordered behind it. Finished orders go to a callback, whose answer decides
 * whether the walk goes on, so the full and the limited list share one traversal. An empty list
 * produces no orders.
 */
#include "editor/CrosswordOrders.h"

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
  if (arg.size() == 1) {
    front.push_back(arg.front());
    const bool goOn = emit(front);
    front.pop_back();
    return goOn;
  }
  for (const std::string& word : arg) {
    std::vector<std::string> rest;
    // Repeats are dropped here but not in the loop over arg: A, A, B gives AB, AB, BA.
    for (const std::string& other : arg)
      if (other != word && !Contains(rest, other)) rest.push_back(other);
    awithout.push_back(word);
    std::erase_if(rest, [&](const std::string& w) { return Contains(awithout, w); });

    front.push_back(word);
    const bool goOn = VisitCombinations(rest, awithout, front, emit);
    front.pop_back();
    awithout.erase(std::find(awithout.begin(), awithout.end(), word));
    // Checked after front and awithout are restored, so both are back as they were when a stop
    // passes up through the levels.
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
  if (limit == 0) return result;
  std::vector<std::string> awithout;
  std::vector<std::string> front;
  VisitCombinations(arg, awithout, front, [&](const std::vector<std::string>& order) {
    result.push_back(order);
    // The order that reaches the limit is kept and then stops the walk: A, B, C with limit 3 gives
    // ABC, ACB, BAC. A limit of 0 has to be caught earlier, because the check comes after the
    // push.
    return result.size() < limit;
  });
  return result;
}
