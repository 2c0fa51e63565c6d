#pragma once
// How things fly on the screen: the bent path of coins, the chest and particles, and the
// steady approach of a value to its target.
#include <array>

#include "platform/core/Math.h"

class FlightPath {
 public:
  FlightPath() = delete;

  // One step of at most frameDelta from `from` towards `to`.
  static float MoveFloat(float from, float to, float frameDelta);

  // Control points [start, mid, mid, end] of the bent flight from start to end: mid lies
  // 1/centerPointDivider of the way along and curveProcentsFromLength of the distance aside,
  // turned by curveAngle degrees. A divider of 0 is logged and puts mid beside the start.
  static std::array<engine::Vec3, 4> BuildFlyCurve(engine::Vec3 startPoint, engine::Vec3 endPoint, float curveAngle,
                                                   float curveProcentsFromLength, float centerPointDivider);
};
