// The word-file lines a set of letters can spell (what lumbrix-levels words loads): the letters
// are the input up to its first NUL byte, the word file the rest. The lines kept must be
// exactly those a letter-by-letter count allows, in file order.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzEngine.h"
#include "platform/text/Utf8.h"
#include "words/SpelledLines.h"

namespace {

std::u32string SortedLetters(std::string_view text) {
  std::u32string letters = engine::utf8::Decode(text);
  std::sort(letters.begin(), letters.end());
  return letters;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = std::min(input.find('\0'), input.size());
  const std::string_view letters = input.substr(0, split);
  const std::string_view text = input.substr(std::min(split + 1, input.size()));

  const std::u32string set = SortedLetters(letters);
  std::string expected;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t stop = std::min(text.find_first_of("\r\n", start), text.size());
    const std::string_view line = text.substr(start, stop - start);
    const std::u32string lineLetters = SortedLetters(line);
    if (!line.empty() && std::includes(set.begin(), set.end(), lineLetters.begin(), lineLetters.end())) {
      expected.append(line);
      expected.push_back('\n');
    }
    start = stop + 1;
  }
  FuzzCheck(LinesSpelledFrom(text, letters) == expected, "the kept lines are those the letters spell, in order");
  return 0;
}
