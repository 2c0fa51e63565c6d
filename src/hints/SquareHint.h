#pragma once
// The hint on a square the player chooses: what a press of its button does, what it costs, and
// which letter a tap on the grid opens. The level screen (GameBoardSquareHint.cpp) shows it.
#include <optional>

#include "crossword/CrosswordWord.h"

class CrosswordWordCell;
class User;

namespace SquareHint {

enum class Press {
  Nothing,    // the level has nothing left to open
  OpenStore,  // too few coins: the store, as for the letter hint
  Arm,        // waits for a tap on a square
  Cancel,     // it was waiting: pressed again, it stops, free of charge
};
Press OnButton(bool armed, bool levelOpenToPlay, int coins, int cost);

// Takes the price (Globals::gUseSquareHintCost) from the player; false, with nothing taken,
// when the coins do not reach it.
bool TryPay(User& user);

// A letter of the crossword: word `word` of the list, its letter `letter`.
struct Letter {
  int word = -1;
  int letter = -1;
  bool operator==(const Letter&) const = default;
};

// The letter a tap on grid square (x, y) opens: that of the first word, in list order, that
// covers the square. None when no word covers it, or when its letter is open already.
std::optional<Letter> ClosedLetterAt(const CrosswordList& crossword, int x, int y);

// The grid square whose visual cell this is (every crossing word shares it); none for a cell
// of no word of the list.
struct Square {
  int x = 0;
  int y = 0;
};
std::optional<Square> SquareOf(const CrosswordList& crossword, const CrosswordWordCell* cell);

}  // namespace SquareHint
