#pragma once
// Handles that know when their scene object is gone. Every scene object owns a slot in a
// process-wide table; destroying the object bumps the slot's generation, so an old handle
// resolves to nullptr from that moment on, even while the memory is still held until the
// end of the frame.
#include <compare>
#include <cstdint>

namespace engine {

class SceneObject;

struct ObjectId {
  std::uint32_t index = 0;  // 0 is never a live slot
  std::uint32_t generation = 0;
  friend constexpr auto operator<=>(ObjectId, ObjectId) = default;
};

namespace detail {
ObjectId AllocateSlot(SceneObject* object);
void ReleaseSlot(ObjectId id);  // the object is gone for every handle
SceneObject* ResolveSlot(ObjectId id);
}  // namespace detail

// A weak reference to a scene object.
class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(const SceneObject* object);  // NOLINT: implicit on purpose, like a pointer
  SceneObject* Get() const { return detail::ResolveSlot(m_id); }
  SceneObject* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsAlive() const { return Get() != nullptr; }
  ObjectId Id() const { return m_id; }
  friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.m_id == b.m_id; }

 private:
  ObjectId m_id;
};

// A weak reference to a component: valid while its owning object lives.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* component) : m_object(component ? component->Owner() : nullptr), m_component(component) {}  // NOLINT
  T* Get() const { return m_object.IsAlive() ? m_component : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() { *this = Ref(); }
  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }

 private:
  ObjectRef m_object;
  T* m_component = nullptr;
};

}  // namespace engine
