#include "words/LevelLetterSet.h"

#include <algorithm>

#include "common/Check.h"
#include "platform/base/Log.h"
#include "platform/text/Utf8.h"

std::string LevelLetterSet::BuildAllSymbolsStr(const std::vector<std::string>& allWords, int crosswordIdx) {
  std::u32string result;
  std::size_t longest = 0;
  for (const std::string& word : allWords) {
    const std::u32string letters = utf8::Decode(word);
    longest = std::max(longest, letters.size());
    // Letters already in the set serve this word once each; the rest are added.
    std::u32string unused = result;
    for (char32_t letter : letters) {
      const std::size_t at = unused.find(letter);
      if (at != std::u32string::npos)
        unused.erase(at, 1);
      else
        result.push_back(letter);
    }
  }
  if (!myassert(result.size() == longest, "BuildAllSymbolsStr: the letter set is longer than the longest word"))
    engine::LogError("В кроссворде " + std::to_string(crosswordIdx) + "из длиннного слова нельзя составить все слова");
  return utf8::Encode(result);
}
