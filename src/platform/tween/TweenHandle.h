#pragma once
// A weak handle to a tween or delayed call. It may be kept after the tween has ended (it then
// reports inactive and its calls do nothing), and it never keeps a tween alive.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/tween/Ease.h"

namespace engine {

namespace detail {
struct TweenRecord;
}

class TweenHandle {
 public:
  TweenHandle() = default;

  // Still waiting for its delay or running; false once completed, cancelled or dropped with its target.
  bool IsActive() const;
  explicit operator bool() const { return IsActive(); }
  // Stops the tween where it is; its completion callback does not run.
  void Cancel();
  std::uint64_t Id() const { return m_id; }
  // Seconds it runs once started (a delayed call: its wait); 0 when no longer active.
  float Duration() const;

  // Setters chain: timer.Scale(o, to, 0.2f).SetEase(Ease::OutSine).OnComplete(...).
  TweenHandle& SetEase(Ease ease);
  // Seconds from the tween's creation until it starts; no effect once it has started.
  TweenHandle& SetDelay(float seconds);
  TweenHandle& OnComplete(std::function<void()> callback);
  // Called after every step: with the value for value tweens, with the eased progress otherwise.
  TweenHandle& OnUpdate(std::function<void(float)> callback);

  friend bool operator==(const TweenHandle& a, const TweenHandle& b) { return a.m_id == b.m_id; }

 private:
  friend class TweenTimer;
  explicit TweenHandle(const std::shared_ptr<detail::TweenRecord>& record);
  std::shared_ptr<detail::TweenRecord> Live() const;

  std::weak_ptr<detail::TweenRecord> m_record;
  std::uint64_t m_id = 0;  // 0: no tween
};

}  // namespace engine
