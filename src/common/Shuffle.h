#pragma once
// The game's shuffles, drawn from a random stream that is passed in.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Random.h"

// A new list with the elements in random order; the input is not changed. Each element is
// drawn in turn from those left, one draw per element.
template <class T>
std::vector<T> ShuffledList(const std::vector<T>& list, engine::IRandom& random) {
  std::vector<T> rest = list;
  std::vector<T> result;
  result.reserve(rest.size());
  while (!rest.empty()) {
    const int index = random.Range(0, static_cast<int>(rest.size()));
    result.push_back(std::move(rest[static_cast<std::size_t>(index)]));
    rest.erase(rest.begin() + index);
  }
  return result;
}

// The letters (code points) of a UTF-8 word in random order.
std::string ShuffledLetters(const std::string& word, engine::IRandom& random);
