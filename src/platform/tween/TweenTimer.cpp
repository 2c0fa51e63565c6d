/*
 * Keeps a creation-ordered list of shared records, one per tween or delayed call, and steps them
 * from Advance. The factory methods pair a record with the track that writes its value and add it
 * through Bound or Add, handing the caller a handle to it. Step counts the delay, starts the
 * track, applies the eased progress and runs the callbacks. Cancelling only marks a record as
 * ended; the list shrinks after the stepping loop, or in Clear outside it, so indexes stay valid
 * while callbacks run.
 */
#include "platform/tween/TweenTimer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/TweenRecord.h"
#include "platform/tween/TweenTrack.h"
#include "platform/ui/Components.h"

namespace engine {

namespace {
// Frame times that add up to a duration on paper fall a few ulps short in float (3 × 0.1f is
// below 0.3f); times this close count as reached.
constexpr double kTimeSlack = 1e-5;

// NaN, infinite and negative times become 0 with a warning, so a bad frame time cannot spoil the
// clocks of the records it is added to.
float CheckedTime(float seconds, const char* what) {
  if (std::isfinite(seconds) && seconds >= 0) return seconds;
  LogWarning(std::string("tween: ") + what + " " + std::to_string(seconds) + " is not a time, using 0");
  return 0;
}

// Calls the update callback stored in the record from a local copy, so that it may replace
// itself (or end the tween) while it runs; kept for the next step unless it was replaced.
template <class Fn, class... Args>
void CallStored(Fn& stored, Args... args) {
  if (!stored) return;
  Fn call = std::move(stored);
  // The slot is emptied first, so a function found in it after the call is one the callback put
  // there, and that one is kept.
  stored = nullptr;
  call(args...);
  if (!stored) stored = std::move(call);
}
}  // namespace

TweenTimer::TweenTimer() = default;
TweenTimer::~TweenTimer() { Clear(); }

// With bound set, owner must not be null. The id is stored beside the reference so that CancelAll
// can match records by id alone.
TweenTimer::Record TweenTimer::Add(std::unique_ptr<detail::TweenTrack> track, const SceneObject* owner, bool bound,
                                   float duration) {
  auto record = std::make_shared<detail::TweenRecord>();
  record->id = m_nextId++;
  record->track = std::move(track);
  record->bound = bound;
  if (bound) {
    record->target = ObjectRef(owner);
    record->targetId = owner->Id();
  }
  record->duration = CheckedTime(duration, "duration");
  m_tweens.push_back(record);
  return record;
}

TweenHandle TweenTimer::Bound(std::unique_ptr<detail::TweenTrack> track, const SceneObject* object, float duration,
                              const char* kind) {
  if (!object || object->IsDestroyed()) {
    LogWarning(std::string("tween: ") + kind + " without a live target, ignored");
    return {};
  }
  return TweenHandle(Add(std::move(track), object, true, duration));
}

TweenHandle TweenTimer::MoveLocal(SceneObject* object, Vec3 to, float duration) {
  auto track = detail::MakePropertyTrack(
      ObjectRef(object), to, [](SceneObject& o) { return o.localPosition; },
      [](SceneObject& o, Vec3 v) { o.localPosition = v; });
  return Bound(std::move(track), object, duration, "local move");
}

TweenHandle TweenTimer::MoveWorld(SceneObject* object, Vec3 to, float duration) {
  auto track = detail::MakePropertyTrack(
      ObjectRef(object), to, [](SceneObject& o) { return o.WorldPosition(); },
      [](SceneObject& o, Vec3 v) { o.SetWorldPosition(v); });
  return Bound(std::move(track), object, duration, "world move");
}

TweenHandle TweenTimer::MoveBezier(SceneObject* object, const std::array<Vec3, 4>& path, float duration) {
  return Bound(std::make_unique<detail::BezierTrack>(ObjectRef(object), path), object, duration, "path move");
}

TweenHandle TweenTimer::Scale(SceneObject* object, Vec3 to, float duration) {
  auto track = detail::MakePropertyTrack(
      ObjectRef(object), to, [](SceneObject& o) { return o.localScale; },
      [](SceneObject& o, Vec3 v) { o.localScale = v; });
  return Bound(std::move(track), object, duration, "scale");
}

TweenHandle TweenTimer::RotateZ(SceneObject* object, float degrees, float duration) {
  auto track = detail::MakePropertyTrack(
      ObjectRef(object), degrees, [](SceneObject& o) { return o.localRotationZ; },
      [](SceneObject& o, float v) { o.localRotationZ = v; });
  return Bound(std::move(track), object, duration, "rotation");
}

// A null group gives a null owner, which Bound turns into a warning and an empty handle. Binding
// to the owner object lets CancelAll on that object stop the fade too.
TweenHandle TweenTimer::CanvasGroupAlpha(Ref<CanvasGroup> group, float to, float duration) {
  auto track = detail::MakePropertyTrack(
      group, to, [](CanvasGroup& g) { return g.alpha; }, [](CanvasGroup& g, float a) { g.alpha = a; });
  return Bound(std::move(track), group ? group->Owner() : nullptr, duration, "canvas group fade");
}

TweenHandle TweenTimer::ImageAlpha(Ref<Image> image, float to, float duration) {
  auto track = detail::MakePropertyTrack(
      image, to, [](Image& i) { return i.color.a; }, [](Image& i, float a) { i.color.a = a; });
  return Bound(std::move(track), image ? image->Owner() : nullptr, duration, "image fade");
}

TweenHandle TweenTimer::TextAlpha(Ref<Text> text, float to, float duration) {
  auto track = detail::MakePropertyTrack(
      text, to, [](Text& t) { return t.color.a; }, [](Text& t, float a) { t.color.a = a; });
  return Bound(std::move(track), text ? text->Owner() : nullptr, duration, "text fade");
}

// The callback goes into the record's update slot, and Step passes it the track's Reported value:
// from 10 to 20 at eased progress 0.5 it receives 15.
TweenHandle TweenTimer::Value(float from, float to, float duration, std::function<void(float)> onStep) {
  auto record = Add(std::make_unique<detail::FloatValueTrack>(from, to), nullptr, false, duration);
  record->onUpdate = std::move(onStep);
  return TweenHandle(record);
}

TweenHandle TweenTimer::Value(SceneObject* owner, float from, float to, float duration,
                              std::function<void(float)> onStep) {
  TweenHandle handle = Bound(std::make_unique<detail::FloatValueTrack>(from, to), owner, duration, "value tween");
  handle.OnUpdate(std::move(onStep));
  return handle;
}

// Here the callback lives in the track and runs inside Apply, so the record's update slot stays
// free and would receive the eased progress.
TweenHandle TweenTimer::ValueVec3(Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> onStep) {
  return TweenHandle(
      Add(std::make_unique<detail::Vec3ValueTrack>(from, to, std::move(onStep)), nullptr, false, duration));
}

TweenHandle TweenTimer::ValueVec3(SceneObject* owner, Vec3 from, Vec3 to, float duration,
                                  std::function<void(Vec3)> onStep) {
  return Bound(std::make_unique<detail::Vec3ValueTrack>(from, to, std::move(onStep)), owner, duration, "value tween");
}

// With no track and no duration, the first step after the delay has run out is already the final
// one and goes on to the completion callback.
TweenHandle TweenTimer::DelayedCall(float seconds, std::function<void()> call) {
  auto record = Add(nullptr, nullptr, false, 0);
  record->delay = CheckedTime(seconds, "delay");
  record->onComplete = std::move(call);
  return TweenHandle(record);
}

TweenHandle TweenTimer::DelayedCall(SceneObject* owner, float seconds, std::function<void()> call) {
  TweenHandle handle = Bound(nullptr, owner, 0, "delayed call");
  handle.SetDelay(seconds).OnComplete(std::move(call));
  return handle;
}

// Only marks the records, so a callback may call it while Advance walks the list. Unbound tweens
// are never matched.
void TweenTimer::CancelAll(SceneObject* object) {
  if (!object) return;
  const ObjectId id = object->Id();
  for (const Record& r : m_tweens)
    if (r->bound && r->targetId == id) r->ended = true;
}

void TweenTimer::Advance(float deltaTime) {
  if (m_advancing) {
    LogWarning("tween: Advance called from inside a tween callback, ignored");
    return;
  }
  const double dt = CheckedTime(deltaTime, "frame time");
  m_advancing = true;
  // Only what existed before this call: tweens made in callbacks wait for the next frame.
  const std::size_t count = m_tweens.size();
  // Goes by index because a callback that makes a tween can reallocate the vector.
  for (std::size_t i = 0; i < count; ++i) {
    const Record record = m_tweens[i];  // stays alive while its callbacks run
    Step(*record, dt);
  }
  m_advancing = false;
  RemoveEnded();
}

void TweenTimer::Step(detail::TweenRecord& r, double dt) {
  if (!r.Running()) {
    r.ended = true;
    return;
  }
  r.clock += dt;
  if (!r.started) {
    if (r.clock + kTimeSlack < r.delay) return;
    r.started = true;
    if (r.track) r.track->Begin();
  }
  // The slack can start a tween slightly before its delay is over, which would make elapsed
  // negative.
  const double elapsed = std::max(0.0, r.clock - r.delay);
  // A zero duration counts as final, which keeps the division below from running with a zero
  // divisor.
  const bool final = r.duration <= 0 || elapsed + kTimeSlack >= r.duration;
  const float eased = final ? 1.0f : EaseValue(r.ease, static_cast<float>(elapsed / r.duration));

  if (r.track) r.track->Apply(eased, final);
  if (!r.Running()) return;  // a step callback cancelled it or destroyed the target
  CallStored(r.onUpdate, r.track ? r.track->Reported(eased) : eased);
  if (!final || !r.Running()) return;
  r.ended = true;  // inactive from inside its own completion callback
  std::function<void()> complete = std::move(r.onComplete);
  r.onComplete = nullptr;
  if (complete) complete();
}

void TweenTimer::RemoveEnded() {
  // Ended records die after the list is settled: their callbacks' captures may make new tweens.
  std::vector<Record> ended;
  std::vector<Record> kept;
  kept.reserve(m_tweens.size());
  // Both lists keep creation order, which decides which of several tweens on one property writes
  // last.
  for (Record& r : m_tweens) (r->Running() ? kept : ended).push_back(std::move(r));
  m_tweens = std::move(kept);
}

void TweenTimer::Clear() {
  for (const Record& r : m_tweens) r->ended = true;
  if (m_advancing) return;  // removed when the running Advance finishes
  // Moved to a local so that captures destroyed with the records can still add tweens to a valid,
  // empty list.
  std::vector<Record> dropped = std::move(m_tweens);
  m_tweens.clear();
}

std::size_t TweenTimer::ActiveCount() const {
  return static_cast<std::size_t>(
      std::count_if(m_tweens.begin(), m_tweens.end(), [](const Record& r) { return r->Running(); }));
}

// A started tween counts as due now. A waiting one with delay 2 and clock 0.5 gives 1.5, and the
// smallest wait is returned.
double TweenTimer::SecondsToNextEvent() const {
  double next = std::numeric_limits<double>::infinity();
  for (const Record& r : m_tweens) {
    if (!r->Running()) continue;
    const double wait = r->started ? 0.0 : std::max(0.0, r->delay - r->clock);
    next = std::min(next, wait);
  }
  return next;
}

}  // namespace engine
