#pragma once
// One running tween or delayed call as the timer keeps it. Handles refer to it weakly, so
// it can go away as soon as it has ended.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenTrack.h"

namespace engine::detail {

struct TweenRecord {
  std::uint64_t id = 0;
  std::unique_ptr<TweenTrack> track;  // none for a delayed call
  bool bound = false;                 // dropped with its target object
  ObjectRef target;
  ObjectId targetId;  // kept apart from the handle so CancelAll still matches after destruction
  double delay = 0;
  double duration = 0;
  double clock = 0;  // seconds advanced since creation
  Ease ease = Ease::Linear;
  bool started = false;
  bool ended = false;  // completed, cancelled or dropped
  std::function<void()> onComplete;
  std::function<void(float)> onUpdate;

  bool TargetGone() const { return bound && !target.IsAlive(); }
  bool Running() const { return !ended && !TargetGone(); }
};

}  // namespace engine::detail
