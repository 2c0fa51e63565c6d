/*
 * Turns the page's tilt readings into an attitude relative to a reference reading. Tilt only
 * stores the newest angles; Attitude takes the reference on its first call after enabling that has
 * a reading, so the result starts level.
 */
#include "platform/web/BrowserGyroscope.h"

#include <cmath>

namespace engine {

namespace {

// A difference of angles folded into [-180, 180): beta wraps at a half turn.
float AngleBetween(float from, float to) { return std::remainder(to - from, 360.0f); }

}  // namespace

Quat AttitudeFromTilt(float betaDegrees, float gammaDegrees) {
  // A quaternion holds half the angle: beta 90 with gamma 0 gives x and w of about 0.707.
  const float b = betaDegrees * kDegToRad * 0.5f, g = gammaDegrees * kDegToRad * 0.5f;
  const float sb = std::sin(b), cb = std::cos(b), sg = std::sin(g), cg = std::cos(g);
  // (x turn) * (y turn)
  return {sb * cg, cb * sg, sb * sg, cb * cg};
}

void BrowserGyroscope::SetEnabled(bool enabled) {
  // Enabling twice keeps the reference; only going from off to on drops it.
  if (enabled && !m_enabled) m_hasReference = false;
  m_enabled = enabled;
}

void BrowserGyroscope::Tilt(float betaDegrees, float gammaDegrees) {
  // A NaN or infinite angle drops the whole reading, so the last finite pair stays in use.
  if (!std::isfinite(betaDegrees) || !std::isfinite(gammaDegrees)) return;
  m_beta = betaDegrees;
  m_gamma = gammaDegrees;
  m_hasReading = true;
}

Quat BrowserGyroscope::Attitude() {
  if (!m_enabled || !m_hasReading) return Quat::Identity();
  if (!m_hasReference) {
    m_referenceBeta = m_beta;
    m_referenceGamma = m_gamma;
    m_hasReference = true;
  }
  return AttitudeFromTilt(AngleBetween(m_referenceBeta, m_beta), m_gamma - m_referenceGamma);
}

}  // namespace engine
