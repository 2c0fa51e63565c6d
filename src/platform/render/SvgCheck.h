#pragma once
// The check a sprite passes before it reaches the SVG rasteriser. The rasteriser trusts its
// numbers: a coordinate near the float range (a gradient end at 2e302) or transforms that
// multiply up to it overflow inside it and crash the game. So every number in the document
// (attributes, style text) and every transform, composed down the element tree, is bounded.
#include <optional>
#include <string>

namespace engine {

struct SvgLimits {
  double maxNumber = 1e6;          // |x| of any number written in the document
  double maxTransform = 1e6;       // |coefficient| of a composed transform matrix
  int maxElements = 20000;         // elements in the document
  int maxDepth = 100;              // nesting of elements
  std::size_t maxBytes = 4 << 20;  // size of the document's text
};

// Why the document must not be rasterised, or nothing when it is safe to.
std::optional<std::string> SvgProblem(const std::string& svgText, const SvgLimits& limits = {});

}  // namespace engine
