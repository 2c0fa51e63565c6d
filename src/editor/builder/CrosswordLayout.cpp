#include "editor/builder/CrosswordLayout.h"
#include "shared/Globals.h"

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
  Bounds b{1000, startMax, 1000, startMax};
  for (const auto& word : words) {
    const std::optional<CrosswordWordSpan> span = spanOf(word);
    if (!span) continue;
    const CrosswordWordSpan& s = *span;
    const bool horizontal = s.m_direction == Globals::HORIZONTAL;
    b.minX = std::min(b.minX, s.m_x);
    b.minY = std::min(b.minY, s.m_y);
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

namespace {

// letterOf(word, i) is the i-th letter of a word as a one-letter string.
template <class Words, class SpanOf, class LetterOf>
std::string HashText(const Words& words, SpanOf spanOf, LetterOf letterOf) {
  const Bounds b = MeasureBounds(words, 0, spanOf);
  if (b.maxX <= b.minX || b.maxY <= b.minY) return std::string();
  // One pass over the words' letters into a grid of the bounding box (later words write over
  // earlier ones), then one pass over the grid, column by column.
  const auto height = static_cast<std::size_t>(b.maxY - b.minY);
  std::vector<const std::string*> grid(static_cast<std::size_t>(b.maxX - b.minX) * height, nullptr);
  for (const auto& word : words) {
    const std::optional<CrosswordWordSpan> span = spanOf(word);
    if (!span) continue;
    const int alongX = span->m_direction == Globals::HORIZONTAL ? 1 : 0;
    const int alongY = 1 - alongX;
    for (int i = 0; i < span->m_length; ++i) {
      const int x = span->m_x + alongX * i;
      const int y = span->m_y + alongY * i;
      const std::string& letter = letterOf(word, i);
      if (x < b.minX || x >= b.maxX || y < b.minY || y >= b.maxY || letter.empty()) continue;
      grid[static_cast<std::size_t>(x - b.minX) * height + static_cast<std::size_t>(y - b.minY)] = &letter;
    }
  }
  // The shape leads: the squares alone, column after column, read the same for some
  // layouts of other widths and heights.
  std::string text = std::to_string(b.maxX - b.minX) + "x" + std::to_string(height) + ":";
  text.reserve(text.size() + grid.size() * 2);
  for (const std::string* letter : grid) text += letter ? *letter : std::string_view("0");
  return text;
}

}  // namespace

std::string GetCrosswordHashString(const CrosswordList& words) {
  return HashText(words, SpanOfWord, [](const std::shared_ptr<CrosswordWord>& word, int i) -> const std::string& {
    return word->Letter(i);
  });
}

std::string GetCrosswordHashString(std::span<const CrosswordLaidWord> words) {
  return HashText(
      words, [](const CrosswordLaidWord& word) { return std::optional<CrosswordWordSpan>(word.m_span); },
      [](const CrosswordLaidWord& word, int i) -> const std::string& {
        return (*word.m_letters)[static_cast<std::size_t>(i)];
      });
}
