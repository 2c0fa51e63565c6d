#pragma once
// Text measured with the real font through SDL_ttf. One layout unit is one pixel at the
// game's design resolution, so a font size is a pixel size here. Needs no window.
#include "platform/render/FontCache.h"
#include "platform/services/Services.h"

namespace engine {

class TtfTextMeasurer final : public ITextMeasurer {
 public:
  explicit TtfTextMeasurer(FontFiles files) : m_fonts(std::move(files)) {}
  // Several lines (split at '\n'): the widest line by the height of all lines.
  Vec2 Measure(const std::string& utf8, int fontSize) override;
  Vec2 Measure(const std::string& utf8, int fontSize, bool bold) {
    return MeasureStyled(utf8, fontSize, TextStyle{TextFace::Body, bold});
  }
  Vec2 MeasureStyled(const std::string& utf8, int fontSize, const TextStyle& style) override;

 private:
  FontCache m_fonts;
};

}  // namespace engine
