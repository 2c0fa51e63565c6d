#pragma once
// A cubic Bézier curve through four control points: it starts at the first, ends at the
// last and is pulled towards the two in between.
#include <array>

#include "platform/core/Math.h"

namespace engine {

inline Vec3 CubicBezierPoint(const std::array<Vec3, 4>& p, float t) {
  const float u = 1 - t;
  return p[0] * (u * u * u) + p[1] * (3 * u * u * t) + p[2] * (3 * u * t * t) + p[3] * (t * t * t);
}

}  // namespace engine
