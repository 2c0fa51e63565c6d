/*
 * Keeps the object tree, its transforms and the slot table behind the weak handles. An object
 * takes a slot when constructed and gives it up when destroyed; the generation then tells old
 * handles from the slot's next user. A parent owns its children, so a move in the tree is
 * DetachFromParent followed by AdoptChild, which passes the scene down and registers behaviours
 * new to it. World values are not stored but worked out through the parents.
 */
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Scene.h"

namespace engine {

namespace detail {
namespace {
struct Slot {
  SceneObject* object = nullptr;
  // Starts at 1, so a default ObjectId with generation 0 matches no slot.
  std::uint32_t generation = 1;
};
std::vector<Slot>& Slots() {
  static std::vector<Slot> slots(1);  // slot 0 is never used
  return slots;
}
std::vector<std::uint32_t>& FreeSlots() {
  static std::vector<std::uint32_t> free;
  return free;
}
}  // namespace

ObjectId AllocateSlot(SceneObject* object) {
  auto& slots = Slots();
  std::uint32_t index;
  if (!FreeSlots().empty()) {
    index = FreeSlots().back();
    FreeSlots().pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots.size());
    slots.push_back({});
  }
  slots[index].object = object;
  return {index, slots[index].generation};
}

void ReleaseSlot(ObjectId id) {
  auto& slots = Slots();
  // A second release finds the generation already raised and does nothing, so an index cannot
  // enter the free list twice: once slot 5 goes from generation 1 to 2, the id {5, 1} no longer
  // matches.
  if (id.index == 0 || id.index >= slots.size() || slots[id.index].generation != id.generation) return;
  slots[id.index].object = nullptr;
  ++slots[id.index].generation;
  FreeSlots().push_back(id.index);
}

SceneObject* ResolveSlot(ObjectId id) {
  const auto& slots = Slots();
  if (id.index == 0 || id.index >= slots.size()) return nullptr;
  const Slot& slot = slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}
}  // namespace detail

ObjectRef::ObjectRef(const SceneObject* object) : m_id(object && !object->IsDestroyed() ? object->Id() : ObjectId{}) {}

bool Behaviour::IsActiveAndEnabled() const { return enabled && Owner() && Owner()->ActiveInHierarchy(); }

void Component::LoadStored(const pugi::xml_node&) {}

SceneObject::SceneObject(std::string name) : m_name(std::move(name)), m_id(detail::AllocateSlot(this)) {}

SceneObject::~SceneObject() {
  // Does nothing after Scene::Destroy, which has released the slot already; it matters for objects
  // that die with the scene.
  detail::ReleaseSlot(m_id);
  // Children go first, so that every handle into the subtree is dead before components die.
  m_children.clear();
  m_lookups.clear();
  m_components.clear();
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
  for (const auto& c : m_children)
    if (c->m_name == name) return c.get();
  return nullptr;
}

SceneObject* SceneObject::FindPath(std::string_view path) const {
  const SceneObject* current = this;
  // Takes one step per slash: "Back/button_play" looks for the child "Back", then for
  // "button_play" in it. Empty steps are skipped, so a leading or doubled slash is harmless, and a
  // path with no names gives nullptr.
  while (!path.empty() && current) {
    const auto slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    current = step.empty() ? current : current->FindChild(step);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(current == this ? nullptr : current);
}

SceneObject* SceneObject::FindDescendant(std::string_view name) const {
  for (const auto& c : m_children) {
    if (c->m_name == name) return c.get();
    if (SceneObject* found = c->FindDescendant(name)) return found;
  }
  return nullptr;
}

bool SceneObject::IsDescendantOf(const SceneObject* ancestor) const {
  for (const SceneObject* o = m_parent; o; o = o->m_parent)
    if (o == ancestor) return true;
  return false;
}

std::unique_ptr<SceneObject> SceneObject::DetachFromParent() {
  if (!m_parent) return nullptr;
  auto& siblings = m_parent->m_children;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
  // Ownership is taken out before the erase, which would otherwise delete this object.
  std::unique_ptr<SceneObject> self = std::move(*it);
  siblings.erase(it);
  m_parent = nullptr;
  return self;
}

void SceneObject::AdoptChild(std::unique_ptr<SceneObject> child, int index) {
  child->m_parent = this;
  child->SetSceneRecursive(m_scene);
  const int count = static_cast<int>(m_children.size());
  // Negative or too large means last: with 3 children, -1 and 7 both become 3.
  index = index < 0 || index > count ? count : index;
  m_children.insert(m_children.begin() + index, std::move(child));
}

void SceneObject::SetSceneRecursive(Scene* scene) {
  // A move within one scene stops here, so behaviours keep their place in the update order.
  if (m_scene == scene) return;
  m_scene = scene;
  for (auto& c : m_components)
    if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && scene) scene->RegisterBehaviour(b);
  for (auto& child : m_children) child->SetSceneRecursive(scene);
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorldPosition) {
  if (!m_parent) return;  // the scene root never moves
  if (!newParent && m_scene) newParent = &m_scene->Root();
  // Going under itself or a descendant would make a cycle cut off from the tree.
  if (!newParent || newParent == this || newParent->IsDescendantOf(this)) return;
  const Vec3 worldPos = WorldPosition();
  const Vec3 worldScale = LossyScale();
  const float worldRot = WorldRotationZ();
  auto self = DetachFromParent();
  newParent->AdoptChild(std::move(self), -1);
  if (keepWorldPosition) {
    const Vec3 parentScale = newParent->LossyScale();
    auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
    // World scale 6 under a parent of scale 2 gives local scale 3; where the parent's scale is 0,
    // the world value is kept.
    localScale = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                  safeDiv(worldScale.z, parentScale.z)};
    localRotationZ = worldRot - newParent->WorldRotationZ();
    SetWorldPosition(worldPos);
  }
  // The new parent may be active where the old one was not, which makes sleeping behaviours live.
  if (m_scene) m_scene->WakePending();
}

int SceneObject::SiblingIndex() const {
  if (!m_parent) return 0;
  const auto& siblings = m_parent->m_children;
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return 0;
}

void SceneObject::SetSiblingIndex(int index) {
  if (!m_parent) return;
  SceneObject* parent = m_parent;
  auto self = DetachFromParent();
  // The index counts the siblings left after detaching: for A, B, C, moving A to 2 gives B, C, A.
  // Negative values become 0, since AdoptChild would read them as last.
  parent->AdoptChild(std::move(self), std::max(index, 0));
}

void SceneObject::SetAsLastSibling() {
  if (!m_parent) return;
  SceneObject* parent = m_parent;
  auto self = DetachFromParent();
  parent->AdoptChild(std::move(self), -1);
}

bool SceneObject::ActiveInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->m_parent)
    if (!o->m_active) return false;
  return !m_destroyed;
}

void SceneObject::SetActive(bool active) {
  if (m_active == active) return;
  m_active = active;
  if (active && m_scene) m_scene->WakePending();
}

void SceneObject::SetWorldPosition(Vec3 world) {
  localPosition = m_parent ? m_parent->InverseTransformPoint(world) : world;
}

Vec3 SceneObject::LossyScale() const {
  Vec3 s = localScale;
  for (const SceneObject* o = m_parent; o; o = o->m_parent) s = Vec3::Scale(s, o->localScale);
  return s;
}

float SceneObject::WorldRotationZ() const {
  float r = localRotationZ;
  for (const SceneObject* o = m_parent; o; o = o->m_parent) r += o->localRotationZ;
  return r;
}

Vec3 SceneObject::TransformPoint(Vec3 local) const {
  Vec3 p = localPosition + RotateZ(Vec3::Scale(localScale, local), localRotationZ);
  return m_parent ? m_parent->TransformPoint(p) : p;
}

Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
  const Vec3 inParent = m_parent ? m_parent->InverseTransformPoint(world) : world;
  // Undoes TransformPoint in reverse order: position, rotation, then scale. Without rotation, at
  // position 10 and scale 2, 14 becomes 4 and then 2. An axis of scale 0 has no inverse and gives
  // 0.
  const Vec3 unrotated = RotateZ(inParent - localPosition, -localRotationZ);
  auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  return {safeDiv(unrotated.x, localScale.x), safeDiv(unrotated.y, localScale.y), safeDiv(unrotated.z, localScale.z)};
}

void SceneObject::AttachComponent(std::unique_ptr<Component> component) {
  // Set before registering and waking, since both go through Owner(). Without a scene,
  // registration waits until SetSceneRecursive brings one.
  component->m_owner = this;
  Component* raw = component.get();
  m_components.push_back(std::move(component));
  m_lookups.clear();
  if (auto* b = dynamic_cast<Behaviour*>(raw); b && m_scene) {
    m_scene->RegisterBehaviour(b);
    m_scene->WakePending();
  }
}

}  // namespace engine
