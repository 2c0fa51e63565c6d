#pragma once
// Measures and texts of one built layout (a list of CrosswordWord in placement order).
#include <span>
#include <string>
#include <vector>

#include "crossword/CrosswordWord.h"
#include "shared/Globals.h"

// Where one word of a layout lies: start square, letter count and direction.
struct CrosswordWordSpan {
  int m_x;
  int m_y;
  int m_length;
  Globals::WORD_DIRECTION m_direction;
};

// Width and height of a layout, counted as the builder counts them: horizontal words reach
// x + length, vertical words y + length, while the other coordinate of each only marks its
// line. For a layout of crossing words that is its size in squares; a lone horizontal word
// of n letters measures n by 0.
void CalcCrosswordSize(const CrosswordList& usedWords, int& sizeX, int& sizeY);
void CalcCrosswordSize(std::span<const CrosswordWordSpan> usedWords, int& sizeX, int& sizeY);

// The layout's width and height ("3x2:"), then its letters square by square, column by
// column over its bounding box, "0" for an empty square; where words overlap the later word's
// letter counts. Layouts with the same letters on the same squares give the same text
// wherever they lie and in whatever order their words are listed, so the text serves as the
// layout's identity.
std::string GetCrosswordHashString(const CrosswordList& words);

// The same text for words known by where they lie and their letters (one string per letter),
// without making a crossword of them.
struct CrosswordLaidWord {
  CrosswordWordSpan m_span;
  const std::vector<std::string>* m_letters;
};
std::string GetCrosswordHashString(std::span<const CrosswordLaidWord> words);
