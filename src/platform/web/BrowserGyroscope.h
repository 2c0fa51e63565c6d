#pragma once
// The device attitude from the page's deviceorientation events (web/pre.js): the tilt front to
// back (beta) and side to side (gamma), measured from the first reading after the gyroscope
// was enabled, as the phone's sensor is integrated from that moment. A browser that never sends
// the event (a desktop, a refused permission) leaves the attitude level.
#include "platform/services/Services.h"

namespace engine {

// The turn by beta degrees about the device's x axis, then gamma degrees about its y axis (the
// axes of deviceorientation: x to the right, y up the screen, z out of it).
Quat AttitudeFromTilt(float betaDegrees, float gammaDegrees);

class BrowserGyroscope final : public IGyroscope {
 public:
  void SetEnabled(bool enabled) override;
  bool IsEnabled() const override { return m_enabled; }
  Quat Attitude() override;

  // A reading of the page's deviceorientation event, in degrees.
  void Tilt(float betaDegrees, float gammaDegrees);

 private:
  bool m_enabled = false;
  bool m_hasReading = false, m_hasReference = false;
  float m_beta = 0, m_gamma = 0;
  float m_referenceBeta = 0, m_referenceGamma = 0;
};

}  // namespace engine
