#pragma once
// The hint of the level screen: what it costs the player and which letter it opens. The board
// plays the result (the flight to the cell, the check for a finished crossword).
#include <memory>

#include "crossword/CrosswordWord.h"

class User;

namespace Hint {

// Takes the hint's price (Globals::gUseHintCost) from the player; false, with nothing taken,
// when the coins do not reach it.
bool TryPay(User& user);
// Opens one random letter of a random closed word after visualDelay seconds; the cell opened,
// or nullptr (logged) when every word is open or the word had no letter left.
std::shared_ptr<CrosswordWordCell> OpenRandomLetter(const CrosswordList* words, float visualDelay);

}  // namespace Hint
