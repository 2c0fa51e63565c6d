#pragma once
// A node of the scene: name, ordered children, active flag, local transform (position,
// scale, rotation about z), an optional rectangle and components. Children are owned by
// their parent; everything else refers to objects through ObjectRef.
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {

class Scene;
class Behaviour;

class SceneObject {
 public:
  explicit SceneObject(std::string name = "object");
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  // Identity
  const std::string& Name() const { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }
  ObjectId Id() const { return m_id; }
  Scene* GetScene() const { return m_scene; }
  bool IsDestroyed() const { return m_destroyed; }

  // Hierarchy
  SceneObject* Parent() const { return m_parent; }
  std::size_t ChildCount() const { return m_children.size(); }
  SceneObject* Child(std::size_t index) const { return index < m_children.size() ? m_children[index].get() : nullptr; }
  // The direct child with this name (the first one), or nullptr.
  SceneObject* FindChild(std::string_view name) const;
  // A child path such as "character_root/character_bubble/text_label"; nullptr when any step is missing.
  SceneObject* FindPath(std::string_view path) const;
  // The first descendant with this name, depth-first in child order (not the object itself).
  SceneObject* FindDescendant(std::string_view name) const;
  // Moves the object under newParent (nullptr: the scene's top level). With keepWorldPosition
  // the world position, rotation and scale stay as they are; without it the local values stay.
  void SetParent(SceneObject* newParent, bool keepWorldPosition);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsDescendantOf(const SceneObject* ancestor) const;

  // Activity
  bool ActiveSelf() const { return m_active; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  // Transform (local values are public fields, as the game sets them directly).
  Vec3 localPosition;
  Vec3 localScale{1, 1, 1};
  float localRotationZ = 0;  // degrees, counter-clockwise
  Vec3 WorldPosition() const { return m_parent ? m_parent->TransformPoint(localPosition) : localPosition; }
  void SetWorldPosition(Vec3 world);
  Vec3 LossyScale() const;
  float WorldRotationZ() const;
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  // Rectangle (user-interface elements): size in local units around the pivot.
  bool hasRect = false;
  Vec2 rectSize;
  Vec2 pivot{0.5f, 0.5f};
  void SetRectSize(Vec2 size) {
    hasRect = true;
    rectSize = size;
  }

  // Components
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    AttachComponent(std::move(component));
    return ref;
  }
  void AttachComponent(std::unique_ptr<Component> component);
  template <class T>
  T* GetComponent() const {
    // Drawing and hit-testing ask every object for the same few kinds each frame; the answers
    // are remembered (components are only ever added), sparing dynamic_cast's name compares.
    const std::type_info* kind = &typeid(T);
    for (const auto& [known, found] : m_lookups)
      if (known == kind) return static_cast<T*>(found);
    T* found = nullptr;
    for (const auto& c : m_components)
      if (auto* t = dynamic_cast<T*>(c.get())) {
        found = t;
        break;
      }
    m_lookups.emplace_back(kind, found);
    return found;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->m_parent)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  // This object and every descendant, depth-first in child order.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = true) const {
    std::vector<T*> out;
    CollectComponents<T>(out, includeInactive);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }
  const std::vector<std::unique_ptr<SceneObject>>& Children() const { return m_children; }

 private:
  friend class Scene;
  template <class T>
  void CollectComponents(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !m_active) return;
    for (const auto& c : m_components)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (const auto& child : m_children) child->CollectComponents<T>(out, includeInactive);
  }
  std::unique_ptr<SceneObject> DetachFromParent();
  void AdoptChild(std::unique_ptr<SceneObject> child, int index);
  void SetSceneRecursive(Scene* scene);

  std::string m_name;
  ObjectId m_id;
  Scene* m_scene = nullptr;
  SceneObject* m_parent = nullptr;
  bool m_active = true;
  bool m_destroyed = false;
  std::vector<std::unique_ptr<SceneObject>> m_children;
  std::vector<std::unique_ptr<Component>> m_components;
  mutable std::vector<std::pair<const std::type_info*, void*>> m_lookups;  // GetComponent's answers
};

}  // namespace engine
