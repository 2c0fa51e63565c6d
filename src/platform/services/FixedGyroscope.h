#pragma once
// A gyroscope whose attitude a test sets; the engine's default where no device is asked.
#include "platform/services/Services.h"

namespace engine {

// A gyroscope whose attitude a test sets.
class FixedGyroscope final : public IGyroscope {
 public:
  void SetEnabled(bool enabled) override { m_enabled = enabled; }
  bool IsEnabled() const override { return m_enabled; }
  Quat Attitude() override { return m_attitude; }
  bool m_enabled = false;
  Quat m_attitude;
};

}  // namespace engine
