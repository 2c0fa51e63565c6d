/*
 * Turns gyroscope readings into an attitude by adding up small rotations. SetEnabled opens or
 * closes the sensor and resets the attitude; each Attitude call then reads the sensor once and
 * applies that rate to the time since the previous call. The attitude therefore advances only when
 * it is asked for, and rare calls make it coarser.
 */
#include "platform/sdl/DeviceGyroscope.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace engine {

Quat IntegrateAngularVelocity(Quat q, Vec3 w, float seconds) {
  const float angle = w.Magnitude() * seconds;
  // Also keeps the division below from dividing by zero when the device is at rest.
  if (angle <= 0) return q;
  const Vec3 axis = w / w.Magnitude();
  const float s = std::sin(angle * 0.5f), c = std::cos(angle * 0.5f);
  const Quat d{axis.x * s, axis.y * s, axis.z * s, c};
  // q * d: the turn is measured in the device's own axes.
  Quat r{q.w * d.x + q.x * d.w + q.y * d.z - q.z * d.y, q.w * d.y - q.x * d.z + q.y * d.w + q.z * d.x,
         q.w * d.z + q.x * d.y - q.y * d.x + q.z * d.w, q.w * d.w - q.x * d.x - q.y * d.y - q.z * d.z};
  // Scaled back to unit length, so rounding errors do not build up over many calls.
  const float length = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
  if (length <= 0) return Quat::Identity();
  return {r.x / length, r.y / length, r.z / length, r.w / length};
}

DeviceGyroscope::~DeviceGyroscope() { CloseSensor(); }

void DeviceGyroscope::SetEnabled(bool enabled) {
  // Enabling twice keeps the attitude gathered so far.
  if (enabled == m_enabled) return;
  m_enabled = enabled;
  m_attitude = Quat::Identity();
  if (enabled)
    OpenSensor();
  else
    CloseSensor();
}

void DeviceGyroscope::OpenSensor() {
  if (!SDL_WasInit(SDL_INIT_SENSOR)) {
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) {
      Log(std::string("gyroscope: no sensor support: ") + SDL_GetError());
      return;
    }
    // Remembered so that CloseSensor stops the subsystem only if it was started here.
    m_sensorSubsystemStarted = true;
  }
  for (int i = 0; i < SDL_NumSensors(); ++i) {
    if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_GYRO) continue;
    m_sensor = SDL_SensorOpen(i);
    if (m_sensor) break;
  }
  if (!m_sensor) Log("gyroscope: none on this device; the attitude stays level");
  // Time counts from here, so the first Attitude call does not integrate the time before opening.
  m_lastCounter = SDL_GetPerformanceCounter();
}

void DeviceGyroscope::CloseSensor() {
  if (m_sensor) SDL_SensorClose(m_sensor);
  m_sensor = nullptr;
  if (m_sensorSubsystemStarted) SDL_QuitSubSystem(SDL_INIT_SENSOR);
  m_sensorSubsystemStarted = false;
}

Quat DeviceGyroscope::Attitude() {
  if (!m_enabled || !m_sensor) return Quat::Identity();
  SDL_SensorUpdate();
  float data[3] = {0, 0, 0};
  const std::uint64_t now = SDL_GetPerformanceCounter();
  // A long gap (a paused app) would turn a stale reading into a big jump: cap it.
  const float seconds =
      std::min(0.1f, static_cast<float>(now - m_lastCounter) / static_cast<float>(SDL_GetPerformanceFrequency()));
  // Moved on even if the reading fails; that interval is dropped, not added to the next.
  m_lastCounter = now;
  if (SDL_SensorGetData(m_sensor, data, 3) == 0)
    m_attitude = IntegrateAngularVelocity(m_attitude, {data[0], data[1], data[2]}, seconds);
  return m_attitude;
}

}  // namespace engine
