/*
 * Measures the box around a set of words and turns a layout into a text for comparison. Both size
 * functions and the text go through MeasureBounds, which takes spans or word pointers by way of a
 * small converter and skips null words. Because the text is built relative to the box, a layout
 * moved elsewhere on the field gives the same text.
 */
#include "editor/CrosswordLayout.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

struct Bounds {
  int minX, maxX, minY, maxY;
};

// Bounds with the given starting maxima; minima start at 1000.
template <class Words, class SpanOf>
Bounds MeasureBounds(const Words& words, int startMax, SpanOf spanOf) {
  // With no words these values come back unchanged: the sizes are then -1000 - 1000 = -2000, and
  // the text function sees 0 <= 1000 and returns an empty string.
  Bounds b{1000, startMax, 1000, startMax};
  for (const auto& word : words) {
    const std::optional<CrosswordWordSpan> span = spanOf(word);
    if (!span) continue;
    const CrosswordWordSpan& s = *span;
    const bool horizontal = s.m_direction == Globals::HORIZONTAL;
    b.minX = std::min(b.minX, s.m_x);
    b.minY = std::min(b.minY, s.m_y);
    // The maximum lies one past the last letter along the word but on the word's own line across
    // it. A horizontal word of 5 at (8, 8) alone measures 5 by 0; a vertical word of 4 crossing it
    // from (9, 7) makes that 5 by 4.
    b.maxX = std::max(b.maxX, horizontal ? s.m_x + s.m_length : s.m_x);
    b.maxY = std::max(b.maxY, horizontal ? s.m_y : s.m_y + s.m_length);
  }
  return b;
}

std::optional<CrosswordWordSpan> SpanOfWord(const std::shared_ptr<CrosswordWord>& word) {
  if (!word) return std::nullopt;
  return CrosswordWordSpan{word->m_x, word->m_y, word->Length(), word->m_direction};
}

}  // namespace

void CalcCrosswordSize(std::span<const CrosswordWordSpan> usedWords, int& sizeX, int& sizeY) {
  const Bounds b =
      MeasureBounds(usedWords, -1000, [](const CrosswordWordSpan& s) { return std::optional<CrosswordWordSpan>(s); });
  sizeX = b.maxX - b.minX;
  sizeY = b.maxY - b.minY;
}

void CalcCrosswordSize(const CrosswordList& usedWords, int& sizeX, int& sizeY) {
  const Bounds b = MeasureBounds(usedWords, -1000, SpanOfWord);
  sizeX = b.maxX - b.minX;
  sizeY = b.maxY - b.minY;
}

std::string GetCrosswordHashString(const CrosswordList& words) {
  const Bounds b = MeasureBounds(words, 0, SpanOfWord);
  if (b.maxX <= b.minX || b.maxY <= b.minY) return std::string();
  // One pass over the words' letters into a grid of the bounding box (later words write over
  // earlier ones), then one pass over the grid, column by column.
  const auto height = static_cast<std::size_t>(b.maxY - b.minY);
  std::vector<const std::string*> grid(static_cast<std::size_t>(b.maxX - b.minX) * height, nullptr);
  for (const auto& word : words) {
    if (!word) continue;
    for (int i = 0; i < word->Length(); ++i) {
      const int x = word->LetterX(i);
      const int y = word->LetterY(i);
      const std::string& letter = word->Letter(i);
      if (x < b.minX || x >= b.maxX || y < b.minY || y >= b.maxY || letter.empty()) continue;
      grid[static_cast<std::size_t>(x - b.minX) * height + static_cast<std::size_t>(y - b.minY)] = &letter;
    }
  }
  std::string text;
  text.reserve(grid.size() * 2);
  // Blank squares are written as "0" so that the letters after them keep their place in the text.
  for (const std::string* letter : grid) text += letter ? *letter : std::string_view("0");
  return text;
}
