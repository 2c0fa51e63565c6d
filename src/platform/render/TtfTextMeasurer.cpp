#include "platform/render/TtfTextMeasurer.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "platform/services/EstimatedTextMeasurer.h"
#include "platform/text/TextLines.h"
#include "platform/text/Utf8.h"

namespace engine {

Vec2 TtfTextMeasurer::Measure(const std::string& utf8, int fontSize) { return Measure(utf8, fontSize, false); }

Vec2 TtfTextMeasurer::MeasureStyled(const std::string& utf8, int fontSize, const TextStyle& style) {
  if (fontSize <= 0) return {0, 0};
  const auto lines = SplitLines(utf8);
  // Huge sizes are measured at the largest opened size and scaled: glyph metrics are linear.
  const int openedSize = std::min(fontSize, FontCache::kMaxSize);
  const float k = static_cast<float>(fontSize) / static_cast<float>(openedSize);
  TTF_Font* font = m_fonts.Get(openedSize, style);
  // Without any font the layout still needs plausible sizes.
  if (!font) return EstimatedTextMeasurer().Measure(utf8, fontSize);
  int widest = 0;
  for (std::string_view line : lines) {
    if (line.empty()) continue;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, std::string(line).c_str(), &w, &h) == 0) widest = std::max(widest, w);
  }
  const int height = TTF_FontHeight(font) + TTF_FontLineSkip(font) * (static_cast<int>(lines.size()) - 1);
  return {static_cast<float>(widest) * k, static_cast<float>(height) * k};
}

}  // namespace engine
