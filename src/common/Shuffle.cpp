/*
 * Shuffles a word by whole code points, so multi-byte UTF-8 letters stay intact.
 */
#include "common/Shuffle.h"

#include "platform/text/Utf8.h"

std::string ShuffledLetters(const std::string& word, engine::IRandom& random) {
  std::string result;
  result.reserve(word.size());
  for (const std::string& letter : ShuffledList(utf8::Letters(word), random)) result += letter;
  return result;
}
