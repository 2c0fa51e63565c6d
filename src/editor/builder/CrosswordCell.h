#pragma once
// One square of the builder's working grid: the letter on it and what may still happen there.
// Flags only ever go from true to false while words are placed.
#include <string>

class CrosswordCell {
 public:
  CrosswordCell(int x, int y) : m_x(x), m_y(y) {}

  int m_x;
  int m_y;
  // The letter lying on the square as one code point; 0 while the square is free.
  // (A code point instead of a one-letter string keeps the cell trivially copyable,
  // so copying a whole field is one block copy.)
  char32_t m_symbol = 0;
  bool m_canPlaceVerticalSymbol = true;
  bool m_canPlaceHorizontalSymbol = true;
  bool m_canBeFirstHorizontalSymbol = true;
  bool m_canBeLastHorizontalSymbol = true;
  bool m_canBeFirstVerticalSymbol = true;
  bool m_canBeLastVerticalSymbol = true;

  bool IsFree() const { return m_symbol == 0; }
  // The letter as a one-letter UTF-8 string, "" when free.
  std::string SymbolText() const;
  // Back to the state of a new cell: free, every flag true.
  void Reset();
  // Takes the letter and the six flags of `other` (the position stays).
  void CopyState(const CrosswordCell& other);
};
