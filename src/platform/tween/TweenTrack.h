#pragma once
// What a tween writes on each step. A track reads its start value when the tween starts
// (after its delay), then writes the value for the eased progress; the last write is the
// exact end value, free of rounding.
#include <array>
#include <functional>
#include <memory>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Bezier.h"

namespace engine::detail {

class TweenTrack {
 public:
  virtual ~TweenTrack() = default;
  virtual void Begin() {}
  virtual void Apply(float eased, bool final) = 0;
  // What the tween's update callback receives: the eased progress unless the track has a value of its own.
  virtual float Reported(float eased) const { return eased; }
};

inline float Interpolate(float a, float b, float t) { return a + (b - a) * t; }
inline Vec3 Interpolate(Vec3 a, Vec3 b, float t) { return Vec3::Lerp(a, b, t); }

// One property of a target reached through a handle (ObjectRef or Ref<T>): from its value
// at the start to a fixed end value.
template <class Value, class Handle, class Read, class Write>
class PropertyTrack final : public TweenTrack {
 public:
  PropertyTrack(Handle target, Value end, Read read, Write write)
      : m_target(target), m_end(end), m_read(read), m_write(write) {}
  void Begin() override {
    if (auto* t = m_target.Get()) m_start = m_read(*t);
  }
  void Apply(float eased, bool final) override {
    if (auto* t = m_target.Get()) m_write(*t, final ? m_end : Interpolate(m_start, m_end, eased));
  }

 private:
  Handle m_target;
  Value m_start{};
  Value m_end;
  Read m_read;
  Write m_write;
};

template <class Value, class Handle, class Read, class Write>
std::unique_ptr<TweenTrack> MakePropertyTrack(Handle target, Value end, Read read, Write write) {
  return std::make_unique<PropertyTrack<Value, Handle, Read, Write>>(target, end, read, write);
}

// Moves an object in world space along a fixed path.
class BezierTrack final : public TweenTrack {
 public:
  BezierTrack(ObjectRef target, const std::array<Vec3, 4>& path) : m_target(target), m_path(path) {}
  void Apply(float eased, bool final) override {
    if (SceneObject* o = m_target.Get()) o->SetWorldPosition(final ? m_path[3] : CubicBezierPoint(m_path, eased));
  }

 private:
  ObjectRef m_target;
  std::array<Vec3, 4> m_path;
};

// A number running from one value to another; the update callback receives it.
class FloatValueTrack final : public TweenTrack {
 public:
  FloatValueTrack(float from, float to) : m_from(from), m_to(to), m_value(from) {}
  void Apply(float eased, bool final) override { m_value = final ? m_to : Interpolate(m_from, m_to, eased); }
  float Reported(float) const override { return m_value; }

 private:
  float m_from, m_to, m_value;
};

// A vector running from one value to another, handed to its own callback on every step.
class Vec3ValueTrack final : public TweenTrack {
 public:
  Vec3ValueTrack(Vec3 from, Vec3 to, std::function<void(Vec3)> onStep)
      : m_from(from), m_to(to), m_onStep(std::move(onStep)) {}
  void Apply(float eased, bool final) override {
    if (m_onStep) m_onStep(final ? m_to : Interpolate(m_from, m_to, eased));
  }

 private:
  Vec3 m_from, m_to;
  std::function<void(Vec3)> m_onStep;
};

}  // namespace engine::detail
