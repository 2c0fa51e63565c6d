/*
 * Computes movement from its arguments alone: a stepwise approach to a value and a bent path
 * between two points.
 */
#include "shared/FlightPath.h"

#include <cmath>

#include "common/Check.h"

float FlightPath::MoveFloat(float from, float to, float frameDelta) {
  // Landing on the target prevents overshoot: 0.95 towards 1 by 0.1 gives 1.
  if (std::fabs(to - from) < frameDelta) return to;
  return to > from ? from + frameDelta : from - frameDelta;
}

std::array<engine::Vec3, 4> FlightPath::BuildFlyCurve(engine::Vec3 startPoint, engine::Vec3 endPoint, float curveAngle,
                                                      float curveProcentsFromLength, float centerPointDivider) {
  const float distance = engine::Vec3::Distance(startPoint, endPoint);
  // Coinciding points would divide by zero; a zero direction puts mid at the start.
  const engine::Vec3 direction = distance > 0.00001f ? (endPoint - startPoint) / distance : engine::Vec3{};
  const engine::Vec3 side = engine::RotateZ(direction, curveAngle);
  engine::Vec3 along;
  if (myassert(centerPointDivider != 0, "BuildFlyCurve: centerPointDivider is 0"))
    along = direction * (distance / centerPointDivider);
  // Distance 100, divider 2 and share 0.25 give 50 along plus 25 aside.
  const engine::Vec3 mid = startPoint + along + side * (distance * curveProcentsFromLength);
  return {startPoint, mid, mid, endPoint};
}
