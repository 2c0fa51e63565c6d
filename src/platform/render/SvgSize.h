#pragma once
// SVG documents rasterised at a chosen pixel size: SDL_image draws an SVG at the size its
// root element states, so the root's width and height are rewritten before loading.
#include <optional>
#include <string>

#include "platform/core/Math.h"

namespace engine {

// The size the root element states (width and height, or else its viewBox); nothing for
// text that is not an SVG document, or one the rasteriser would misread: a second <svg>
// element (its size would be taken for the picture's), a '>' in an attribute value or CDATA
// (it would end the tag there), a repeated attribute (it would take the last).
std::optional<Vec2> SvgNaturalSize(const std::string& svgText);
// The same document stated at width x height pixels, stretched to fill them; its viewBox is
// kept (added from the old size when missing), the first stop of each gradient doubled so that
// the rasteriser never meets a gradient of one stop (SvgGradientStops.h). Nothing when the text
// is not an SVG document.
std::optional<std::string> SvgAtSize(const std::string& svgText, int width, int height);

}  // namespace engine
