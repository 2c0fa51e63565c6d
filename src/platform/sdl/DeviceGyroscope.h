#pragma once
// The device attitude from SDL's gyroscope sensor: the angular velocity is integrated into
// a rotation from the moment the gyroscope was enabled. Where there is no gyroscope (a
// desktop) the attitude stays the identity.
#include <cstdint>

#include "platform/services/Services.h"

struct _SDL_Sensor;

namespace engine {

class DeviceGyroscope final : public IGyroscope {
 public:
  DeviceGyroscope() = default;
  ~DeviceGyroscope() override;
  DeviceGyroscope(const DeviceGyroscope&) = delete;
  DeviceGyroscope& operator=(const DeviceGyroscope&) = delete;

  void SetEnabled(bool enabled) override;
  bool IsEnabled() const override { return m_enabled; }
  Quat Attitude() override;

  bool HasSensor() const { return m_sensor != nullptr; }

 private:
  void OpenSensor();
  void CloseSensor();

  bool m_enabled = false;
  bool m_sensorSubsystemStarted = false;
  _SDL_Sensor* m_sensor = nullptr;
  Quat m_attitude;
  std::uint64_t m_lastCounter = 0;
};

// Turns attitude by angular velocity (radians per second, device axes) over seconds.
Quat IntegrateAngularVelocity(Quat attitude, Vec3 angularVelocity, float seconds);

}  // namespace engine
