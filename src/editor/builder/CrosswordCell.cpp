/*
 * Gives a square's letter as text, and resets or copies its changeable state without touching its
 * coordinates.
 */
#include "editor/builder/CrosswordCell.h"

#include "platform/text/Utf8.h"

std::string CrosswordCell::SymbolText() const { return IsFree() ? std::string() : utf8::Encode(m_symbol); }

void CrosswordCell::Reset() {
  m_symbol = 0;
  m_canPlaceVerticalSymbol = true;
  m_canPlaceHorizontalSymbol = true;
  m_canBeFirstHorizontalSymbol = true;
  m_canBeLastHorizontalSymbol = true;
  m_canBeFirstVerticalSymbol = true;
  m_canBeLastVerticalSymbol = true;
}

// Used when fields of different sides are copied square by square. A new flag must be added here
// and in Reset, or squares would keep an outdated value.
void CrosswordCell::CopyState(const CrosswordCell& other) {
  m_symbol = other.m_symbol;
  m_canPlaceVerticalSymbol = other.m_canPlaceVerticalSymbol;
  m_canPlaceHorizontalSymbol = other.m_canPlaceHorizontalSymbol;
  m_canBeFirstHorizontalSymbol = other.m_canBeFirstHorizontalSymbol;
  m_canBeLastHorizontalSymbol = other.m_canBeLastHorizontalSymbol;
  m_canBeFirstVerticalSymbol = other.m_canBeFirstVerticalSymbol;
  m_canBeLastVerticalSymbol = other.m_canBeLastVerticalSymbol;
}
