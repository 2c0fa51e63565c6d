#pragma once
// The tweening timer: moves, scales, rotations, fades and value tweens over time, and
// delayed calls. The engine advances it once a frame with the frame time; tweens advance in
// creation order, so of several tweens on one property the later-created one writes last.
//
// A tween takes its start value when it starts, i.e. when its delay has run out. At time e
// after its start its progress is min(1, e / duration), shaped by its ease; at the end it
// writes the exact end value and then runs its completion callback. Targets are held by
// handle: a tween whose object has been destroyed is dropped silently, with no writes and no
// callbacks. Tweens made (or cancelled) inside callbacks are safe; new ones begin on the next
// Advance, without the rest of the current frame's time.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"

namespace engine {

class SceneObject;
class CanvasGroup;
class Image;
class Text;

namespace detail {
struct TweenRecord;
class TweenTrack;
}  // namespace detail

class TweenTimer {
 public:
  TweenTimer();
  ~TweenTimer();
  TweenTimer(const TweenTimer&) = delete;
  TweenTimer& operator=(const TweenTimer&) = delete;

  // Transform tweens. A missing or destroyed object is logged and yields an empty handle.
  TweenHandle MoveLocal(SceneObject* object, Vec3 to, float duration);
  TweenHandle MoveWorld(SceneObject* object, Vec3 to, float duration);
  // Follows the cubic Bézier curve of the four points (world space), from path[0] to path[3].
  TweenHandle MoveBezier(SceneObject* object, const std::array<Vec3, 4>& path, float duration);
  TweenHandle Scale(SceneObject* object, Vec3 to, float duration);
  // The local rotation about z, in degrees, to an absolute angle.
  TweenHandle RotateZ(SceneObject* object, float degrees, float duration);

  // Fades: the group's alpha, or only the alpha of the image's or text's colour.
  TweenHandle CanvasGroupAlpha(Ref<CanvasGroup> group, float to, float duration);
  TweenHandle ImageAlpha(Ref<Image> image, float to, float duration);
  TweenHandle TextAlpha(Ref<Text> text, float to, float duration);

  // Values handed to a callback on every step. With an owner they are dropped with it.
  TweenHandle Value(float from, float to, float duration, std::function<void(float)> onStep);
  TweenHandle Value(SceneObject* owner, float from, float to, float duration, std::function<void(float)> onStep);
  TweenHandle ValueVec3(Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> onStep);
  TweenHandle ValueVec3(SceneObject* owner, Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> onStep);

  // Runs call once, seconds from now. Unbound calls always run; bound ones go with their owner.
  TweenHandle DelayedCall(float seconds, std::function<void()> call);
  TweenHandle DelayedCall(SceneObject* owner, float seconds, std::function<void()> call);

  // Cancels every tween and bound delayed call on this object (no completion callbacks).
  void CancelAll(SceneObject* object);
  // Steps every tween that existed before this call by deltaTime seconds.
  void Advance(float deltaTime);
  // Drops everything without callbacks (shutdown).
  void Clear();
  // Tweens and delayed calls that will still run (waiting or running, target alive).
  std::size_t ActiveCount() const;
  // Seconds until something is due: 0 while a tween is moving, else the time until the next
  // tween starts or delayed call runs; infinity when nothing is waiting.
  double SecondsToNextEvent() const;

 private:
  using Record = std::shared_ptr<detail::TweenRecord>;
  Record Add(std::unique_ptr<detail::TweenTrack> track, const SceneObject* owner, bool bound, float duration);
  TweenHandle Bound(std::unique_ptr<detail::TweenTrack> track, const SceneObject* object, float duration,
                    const char* kind);
  void Step(detail::TweenRecord& record, double deltaTime);
  void RemoveEnded();

  std::vector<Record> m_tweens;  // creation order
  std::uint64_t m_nextId = 1;
  bool m_advancing = false;
};

}  // namespace engine
