/*
 * Splits the text at each '\n', measures the pieces one at a time and folds them into one size:
 * the largest width and the sum of the heights.
 */
#include "platform/ui/TextMeasure.h"

#include <algorithm>
#include <string>

#include "platform/core/EngineContext.h"
#include "platform/services/Services.h"
#include "platform/text/Utf8.h"

namespace engine {

namespace {

Vec2 MeasureLine(std::string_view line, int fontSize, const TextStyle& style) {
  if (EngineContext* engine = EngineContext::Current())
    return engine->TextMeasurer().MeasureStyled(std::string(line), fontSize, style);
  return {kEstimatedGlyphWidth * static_cast<float>(fontSize) * static_cast<float>(utf8::Length(line)),
          static_cast<float>(fontSize)};
}

}  // namespace

Vec2 MeasureTextBlock(std::string_view text, int fontSize, const TextStyle& style) {
  Vec2 block;
  while (true) {
    // A piece after a final '\n' is measured too, so "a\n" counts as two lines and an empty text
    // as one.
    const auto lineEnd = text.find('\n');
    const Vec2 line = MeasureLine(text.substr(0, lineEnd), fontSize, style);
    block.x = std::max(block.x, line.x);
    block.y += line.y;
    if (lineEnd == std::string_view::npos) break;
    text.remove_prefix(lineEnd + 1);
  }
  return block;
}

}  // namespace engine
