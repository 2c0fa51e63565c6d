#pragma once
// Size of a block of text (lines split at '\n'): the widest line and the height of all
// lines, in layout units. Measured with the current engine's text measurer; with no engine
// running it estimates 0.55 × fontSize per code point of width and fontSize per line.
#include <string_view>

#include "platform/core/Math.h"
#include "platform/text/TextStyle.h"

namespace engine {

inline constexpr float kEstimatedGlyphWidth = 0.55f;  // of the font size, per code point

// The text is measured as given (a style's capitals are applied by the caller, ShownText).
Vec2 MeasureTextBlock(std::string_view text, int fontSize, const TextStyle& style = {});

}  // namespace engine
