/*
 * Passes calls on a handle to the tween's shared record, held weakly. Setters go through Live, so
 * once the tween has ended or its target is gone they change nothing and still return the handle
 * for chaining.
 */
#include "platform/tween/TweenHandle.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/tween/TweenRecord.h"

namespace engine {

// The id is copied so that handles can still be compared after the record is gone.
TweenHandle::TweenHandle(const std::shared_ptr<detail::TweenRecord>& record)
    : m_record(record), m_id(record ? record->id : 0) {}

std::shared_ptr<detail::TweenRecord> TweenHandle::Live() const {
  auto record = m_record.lock();
  return record && record->Running() ? record : nullptr;
}

bool TweenHandle::IsActive() const { return Live() != nullptr; }

void TweenHandle::Cancel() {
  // Only marks the record; it is not removed here.
  if (auto record = m_record.lock()) record->ended = true;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (auto record = Live()) record->ease = ease;
  return *this;
}

float TweenHandle::Duration() const {
  const auto record = Live();
  return record ? static_cast<float>(record->duration) : 0.0f;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  // NaN, infinity and negative values all become 0.
  if (!std::isfinite(seconds) || seconds < 0) {
    LogWarning("tween: delay " + std::to_string(seconds) + " is not a time, using 0");
    seconds = 0;
  }
  if (auto record = Live(); record && !record->started) record->delay = seconds;
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
  if (auto record = Live()) record->onComplete = std::move(callback);
  return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void(float)> callback) {
  if (auto record = Live()) record->onUpdate = std::move(callback);
  return *this;
}

}  // namespace engine
