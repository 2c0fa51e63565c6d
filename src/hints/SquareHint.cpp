/*
 * Decides what a press of the hint button leads to, takes the price, and maps between grid squares
 * and crossword letters in both directions. SquareOf turns a visual cell into grid coordinates,
 * and ClosedLetterAt takes such coordinates to find the letter to open.
 */
#include "hints/SquareHint.h"

#include <algorithm>

#include "profile/User.h"
#include "shared/Globals.h"

namespace SquareHint {

Press OnButton(bool armed, bool levelOpenToPlay, int coins, int cost) {
  // Tested first, so a waiting hint can be cancelled whatever the level's state or the coins.
  if (armed) return Press::Cancel;
  if (!levelOpenToPlay) return Press::Nothing;
  return coins >= cost ? Press::Arm : Press::OpenStore;
}

bool TryPay(User& user) {
  if (!user.IsHaveCoins(Globals::gUseSquareHintCost)) return false;
  user.DecCoins(Globals::gUseSquareHintCost);
  return true;
}

std::optional<Letter> ClosedLetterAt(const CrosswordList& crossword, int x, int y) {
  std::optional<Letter> first;
  for (std::size_t w = 0; w < crossword.size(); ++w) {
    const CrosswordWord* word = crossword[w].get();
    if (!word) continue;
    for (int i = 0; i < word->Length(); ++i) {
      if (word->LetterX(i) != x || word->LetterY(i) != y) continue;
      const auto& opened = word->m_openedSymbols;
      // A crossing word records the letters opened through the other: one open is all open.
      if (std::find(opened.begin(), opened.end(), i) != opened.end()) return std::nullopt;
      // The search goes on after the first match, since a later word crossing here may list the
      // letter as opened and turn the answer into none.
      if (!first) first = Letter{static_cast<int>(w), i};
    }
  }
  return first;
}

std::optional<Square> SquareOf(const CrosswordList& crossword, const CrosswordWordCell* cell) {
  if (!cell) return std::nullopt;
  for (const auto& word : crossword) {
    if (!word) continue;
    for (std::size_t i = 0; i < word->m_visualizedText.size(); ++i)
      if (word->m_visualizedText[i].get() == cell)
        return Square{word->LetterX(static_cast<int>(i)), word->LetterY(static_cast<int>(i))};
  }
  return std::nullopt;
}

}  // namespace SquareHint
