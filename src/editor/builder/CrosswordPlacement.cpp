#include "editor/builder/CrosswordPlacement.h"

#include <cstdint>

#include "editor/builder/CrosswordField.h"
#include "platform/text/Utf8.h"
#include "shared/Globals.h"

namespace {

// Column and row steps along a word and across it.
struct Axes {
  int alongX, alongY, acrossX, acrossY;
};

Axes AxesOf(Globals::WORD_DIRECTION direction) {
  return direction == Globals::HORIZONTAL ? Axes{1, 0, 0, 1} : Axes{0, 1, 1, 0};
}

// The square (x, y) of the field, or nullptr off it. Squares are counted in 64 bits, so a
// start near the end of the int range cannot wrap round onto the field.
CrosswordCell* SquareAt(CrosswordField& field, std::int64_t x, std::int64_t y) {
  const std::int64_t side = field.m_fieldSize;
  if (x < 0 || y < 0 || x >= side || y >= side) return nullptr;
  return field.GetCell(static_cast<int>(x), static_cast<int>(y));
}

}  // namespace

bool IsCanPlaceWordToCrosswordFiled(const CrosswordField& crosswordField, std::u32string_view word,
                                    Globals::WORD_DIRECTION direction, int posX, int posY, int& intersectionsCountOut) {
  intersectionsCountOut = 0;
  const bool horizontal = direction == Globals::HORIZONTAL;
  const Axes axes = AxesOf(direction);
  const int length = static_cast<int>(word.size());
  const int side = crosswordField.m_fieldSize;
  // A word must start on the field; this also keeps the sums below far from overflow.
  if (posX < 0 || posY < 0 || posX >= side || posY >= side) return false;

  const CrosswordCell* first = crosswordField.GetCell(posX, posY);
  if (first && !(horizontal ? first->m_canBeFirstHorizontalSymbol : first->m_canBeFirstVerticalSymbol)) return false;
  const int lastX = posX + axes.alongX * (length - 1);
  const int lastY = posY + axes.alongY * (length - 1);
  if (lastX < side && lastY < side) {
    const CrosswordCell* last = crosswordField.GetCell(lastX, lastY);
    if (last && !(horizontal ? last->m_canBeLastHorizontalSymbol : last->m_canBeLastVerticalSymbol)) return false;
  }

  int intersections = 0;
  for (int i = 0; i < length; ++i) {
    const int x = posX + axes.alongX * i;
    const int y = posY + axes.alongY * i;
    if (x >= side - 1 || y >= side - 1) return false;
    const CrosswordCell* cell = crosswordField.GetCell(x, y);
    if (!cell) return false;  // before the first column or row
    if (!(horizontal ? cell->m_canPlaceHorizontalSymbol : cell->m_canPlaceVerticalSymbol)) return false;
    if (!cell->IsFree()) {
      if (cell->m_symbol != word[static_cast<std::size_t>(i)]) return false;
      ++intersections;
    }
  }
  if (intersections == 0) return false;
  intersectionsCountOut = intersections;
  return true;
}

bool IsCanPlaceWordToCrosswordFiled(const CrosswordField& crosswordField, std::string_view word,
                                    Globals::WORD_DIRECTION direction, int posX, int posY, int& intersectionsCountOut) {
  return IsCanPlaceWordToCrosswordFiled(crosswordField, std::u32string_view(utf8::Decode(word)), direction, posX, posY,
                                        intersectionsCountOut);
}

void PlaceWordToCrosswordFiled(CrosswordField& crosswordField, std::u32string_view word,
                               Globals::WORD_DIRECTION direction, int posX, int posY, bool canBeFirstLastLetter) {
  const bool horizontal = direction == Globals::HORIZONTAL;
  const Axes axes = AxesOf(direction);
  const std::int64_t length = static_cast<std::int64_t>(word.size());
  const auto at = [&](std::int64_t x, std::int64_t y) { return SquareAt(crosswordField, x, y); };

  for (std::int64_t i = 0; i < length; ++i) {
    const std::int64_t x = posX + axes.alongX * i;
    const std::int64_t y = posY + axes.alongY * i;
    if (CrosswordCell* cell = at(x, y)) {
      cell->m_symbol = word[static_cast<std::size_t>(i)];
      (horizontal ? cell->m_canPlaceHorizontalSymbol : cell->m_canPlaceVerticalSymbol) = false;
      if (!canBeFirstLastLetter) {
        cell->m_canBeFirstHorizontalSymbol = false;
        cell->m_canBeLastHorizontalSymbol = false;
        cell->m_canBeFirstVerticalSymbol = false;
        cell->m_canBeLastVerticalSymbol = false;
      }
    }
    // No parallel word on the lines beside this one.
    for (int sideSign : {1, -1})
      if (CrosswordCell* beside = at(x + axes.acrossX * sideSign, y + axes.acrossY * sideSign))
        (horizontal ? beside->m_canPlaceHorizontalSymbol : beside->m_canPlaceVerticalSymbol) = false;
  }

  // Nothing may lie on the squares just before and just after the word.
  for (CrosswordCell* end : {at(std::int64_t{posX} - axes.alongX, std::int64_t{posY} - axes.alongY),
                             at(posX + axes.alongX * length, posY + axes.alongY * length)}) {
    if (!end) continue;
    end->m_canPlaceHorizontalSymbol = false;
    end->m_canPlaceVerticalSymbol = false;
  }

  // A crossing word may not end just before this word's line nor begin just after it.
  for (std::int64_t i = 0; i < length; ++i) {
    const std::int64_t x = posX + axes.alongX * i;
    const std::int64_t y = posY + axes.alongY * i;
    CrosswordCell* before = at(x - axes.acrossX, y - axes.acrossY);  // above, or to the left
    CrosswordCell* after = at(x + axes.acrossX, y + axes.acrossY);   // below, or to the right
    if (horizontal) {
      if (before) before->m_canBeLastVerticalSymbol = false;
      if (after) after->m_canBeFirstVerticalSymbol = false;
    } else {
      if (before) before->m_canBeLastHorizontalSymbol = false;
      if (after) after->m_canBeFirstHorizontalSymbol = false;
    }
  }
}

void PlaceWordToCrosswordFiled(CrosswordField& crosswordField, std::u32string_view word,
                               Globals::WORD_DIRECTION direction, int posX, int posY) {
  PlaceWordToCrosswordFiled(crosswordField, word, direction, posX, posY, Globals::gCanBeFirstLastLetter);
}

void PlaceWordToCrosswordFiled(CrosswordField& crosswordField, std::string_view word, Globals::WORD_DIRECTION direction,
                               int posX, int posY) {
  PlaceWordToCrosswordFiled(crosswordField, std::u32string_view(utf8::Decode(word)), direction, posX, posY);
}
