/*
 * Picks a ring cell for a typed character by filtering out the wrong alphabet, lowering both sides
 * and taking the first free match. FindFree reports failure as the cell count, one past the last
 * index, and the chooser turns that into a refusal.
 */
#include "gameplay/TypedLetter.h"

#include "platform/text/Utf8.h"

namespace {

bool IsCyrillic(char32_t letter) { return letter >= 0x0400 && letter <= 0x052F; }

char32_t FirstCodePoint(const std::string& text) {
  const std::u32string points = utf8::Decode(text);
  return points.empty() ? 0 : points.front();
}

std::size_t FindFree(const std::vector<std::string>& lower, const std::vector<bool>& inWord,
                     const std::string& letter) {
  // A cell beyond the end of `inWord` counts as free, so a shorter vector is accepted.
  for (std::size_t i = 0; i < lower.size(); ++i)
    if (lower[i] == letter && !(i < inWord.size() && inWord[i])) return i;
  return lower.size();
}

}  // namespace

TypedLetterChoice ChooseTypedLetterCell(const std::vector<std::string>& ringLetters, const std::vector<bool>& inWord,
                                        char32_t typed) {
  if (ringLetters.empty() || !utf8::IsLetter(typed)) return {};
  // The first cell speaks for the whole ring: "a" typed over a ring starting with "д" is ignored,
  // not refused.
  if (IsCyrillic(typed) != IsCyrillic(FirstCodePoint(ringLetters.front()))) return {};
  std::vector<std::string> lower;
  for (const std::string& letter : ringLetters) lower.push_back(utf8::ToLower(letter));
  const std::string letter = utf8::ToLower(utf8::Encode(typed));
  std::size_t cell = FindFree(lower, inWord, letter);
  // The dictionary reads ё as е, and a level may spell its words either way.
  if (cell == lower.size() && letter == "ё") cell = FindFree(lower, inWord, "е");
  if (cell == lower.size()) return {TypedLetterChoice::REFUSED, 0};
  return {TypedLetterChoice::SELECTED, cell};
}
