#include "platform/render/TtfTextMeasurer.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "platform/render/TextLines.h"
#include "platform/text/Utf8.h"

namespace engine {

namespace {

// Without any font the layout still needs plausible sizes: an average DejaVu advance.
Vec2 EstimateWithoutFont(const std::vector<std::string_view>& lines, float size) {
  float widest = 0;
  for (std::string_view line : lines) {
    widest = std::max(widest, 0.6f * size * static_cast<float>(utf8::Length(line)));
  }
  return {widest, 1.17f * size * static_cast<float>(lines.size())};
}

}  // namespace

Vec2 TtfTextMeasurer::Measure(const std::string& utf8, int fontSize) { return Measure(utf8, fontSize, false); }

Vec2 TtfTextMeasurer::Measure(const std::string& utf8, int fontSize, bool bold) {
  if (fontSize <= 0) return {0, 0};
  const auto lines = SplitLines(utf8);
  // Huge sizes are measured at the largest opened size and scaled: glyph metrics are linear.
  const int openedSize = std::min(fontSize, FontCache::kMaxSize);
  const float k = static_cast<float>(fontSize) / static_cast<float>(openedSize);
  TTF_Font* font = m_fonts.Get(openedSize, bold);
  if (!font) return EstimateWithoutFont(lines, static_cast<float>(fontSize));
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
