/*
 * Scales the longest line's length and the line count by the font size: at size 20, two lines with
 * a longest length of 5 measure 60 by 46.8.
 */
#include "platform/services/EstimatedTextMeasurer.h"

#include <algorithm>

#include "platform/text/TextLines.h"
#include "platform/text/Utf8.h"

namespace engine {

Vec2 EstimatedTextMeasurer::Measure(const std::string& utf8, int fontSize) {
  if (fontSize <= 0) return {0, 0};
  const auto size = static_cast<float>(fontSize);
  const auto lines = SplitLines(utf8);
  float widest = 0;
  for (std::string_view line : lines) widest = std::max(widest, 0.6f * size * static_cast<float>(utf8::Length(line)));
  return {widest, 1.17f * size * static_cast<float>(lines.size())};
}

}  // namespace engine
