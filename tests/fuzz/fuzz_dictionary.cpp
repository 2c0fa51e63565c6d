// A dictionary text, read as the game reads it (and as the editor reads its English one),
// then every word of it looked up.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "FuzzEngine.h"
#include "platform/text/Utf8.h"
#include "shared/CommonFunctions.h"
#include "shared/Globals.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  FuzzEngine fuzz;
  fuzz.Resources().Put("Data/dictionary_ru", text);
  fuzz.Resources().Put("Data/dictionary_small_en", text);
  Globals::gLangPostfix = "ru";
  CommonFunctions::ParseDictionary(false);
  Globals::gLangPostfix = "en";
  CommonFunctions::ParseDictionary(true);

  // Every line is a word, and a word is where the walk over the letters may go (text that is
  // not UTF-8 is never a word; the game's resources replace such bytes before this reader).
  const std::string_view all = text;
  // Each distinct beginning of a line (as letters, an invalid byte read as U+FFFD) is one node
  // of the tree, the root aside; both loads read the same lines.
  std::set<std::u32string> beginnings;
  for (std::size_t start = 0; start < all.size();) {
    std::size_t stop = all.find_first_of("\r\n", start);
    if (stop == std::string_view::npos) stop = all.size();
    const std::u32string letters = engine::utf8::Decode(all.substr(start, stop - start));
    for (std::size_t n = 1; n <= letters.size(); ++n) beginnings.insert(letters.substr(0, n));
    if (stop > start && engine::utf8::IsValid(all.substr(start, stop - start))) {
      const std::string word(all.substr(start, stop - start));
      FuzzCheck(CommonFunctions::IsWord(word), "every line of the dictionary is a word");
      FuzzCheck(CommonFunctions::IsCanBeStartOfWord(word), "every word of the dictionary starts a word");
    }
    start = stop + 1;
  }
  FuzzCheck(Globals::gDictionary.NodeCount() == beginnings.size() + 1, "each beginning of a line is one node");
  CommonFunctions::GetRandom5LettersWord();
  CommonFunctions::GetRandom6LettersWord();
  return 0;
}
