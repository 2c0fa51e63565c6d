/*
 * Builds, copies, searches and destroys the object tree and drives its behaviours through one
 * creation-ordered list. A behaviour enters the list in RegisterBehaviour, wakes in WakePending,
 * starts in StartPending and is then stepped by UpdateBehaviours. Destroy kills the handles at
 * once but parks the memory in m_graveyard, so a behaviour can destroy its own object while its
 * code is running. CollectDestroyed therefore belongs where no behaviour code is on the stack; it
 * frees the objects and drops their list entries.
 */
#include "platform/core/Scene.h"

#include <algorithm>

namespace engine {

Scene::Scene() : m_root(std::make_unique<SceneObject>("<scene>")) { m_root->m_scene = this; }

Scene::~Scene() {
  // Objects die first so that no behaviour outlives the scene's bookkeeping.
  m_root.reset();
  m_graveyard.clear();
}

SceneObject* Scene::CreateObject(std::string name, SceneObject* parent) {
  // A destroyed parent counts as none: the object goes to the top level, not into a tree about to
  // be freed.
  if (!parent || parent->IsDestroyed()) parent = m_root.get();
  auto object = std::make_unique<SceneObject>(std::move(name));
  SceneObject* raw = object.get();
  parent->AdoptChild(std::move(object), -1);
  return raw;
}

SceneObject* Scene::Clone(const SceneObject& source, SceneObject* parent, std::string name) {
  // CloneTree creates and activates objects one by one; the batch holds wake-ups back until the
  // whole copy stands.
  const Batch batch(*this);
  return CloneTree(source, parent, std::move(name));
}

SceneObject* Scene::CloneTree(const SceneObject& source, SceneObject* parent, std::string name) {
  // The children as they are now: a copy placed inside its own source is not copied again.
  std::vector<const SceneObject*> children;
  for (const auto& child : source.Children()) children.push_back(child.get());
  SceneObject* copy = CreateObject(std::move(name), parent);
  copy->localPosition = source.localPosition;
  copy->localScale = source.localScale;
  copy->localRotationZ = source.localRotationZ;
  copy->hasRect = source.hasRect;
  copy->rectSize = source.rectSize;
  copy->pivot = source.pivot;
  copy->SetActive(source.ActiveSelf());
  for (const auto& component : source.Components())
    if (std::unique_ptr<Component> twin = component->Clone()) copy->AttachComponent(std::move(twin));
  for (const SceneObject* child : children) CloneTree(*child, copy, child->Name());
  return copy;
}

SceneObject* Scene::Find(std::string_view name) const { return m_root->FindDescendant(name); }

SceneObject* Scene::FindPath(std::string_view path) const { return m_root->FindPath(path); }

void Scene::RegisterBehaviour(Behaviour* behaviour) {
  for (const auto& e : m_behaviours)
    if (e.behaviour == behaviour && e.owner.IsAlive()) return;
  m_behaviours.push_back({ObjectRef(behaviour->Owner()), behaviour});
}

template <class Fn>
void Scene::ForEachLive(Fn&& fn) {
  // Index loop: behaviours created during the walk are appended and seen by it.
  for (std::size_t i = 0; i < m_behaviours.size(); ++i) {
    // Copied, not referenced: fn may append a behaviour and make the vector reallocate.
    const Entry e = m_behaviours[i];
    // The owner is checked first, because the behaviour pointer may dangle once its owner is gone.
    if (!e.owner.IsAlive() || e.behaviour->m_destroyed) continue;
    fn(e.behaviour);
  }
}

void Scene::WakePending() {
  // An Awake that attaches a behaviour comes back here; the guard returns and the outer walk
  // reaches the appended entry.
  if (m_batchDepth > 0 || m_waking) return;
  m_waking = true;
  ForEachLive([](Behaviour* b) {
    if (!b->m_awake && b->Owner()->ActiveInHierarchy()) {
      // Set before the call, so that an Awake that destroys its own object still gets its
      // OnDestroy.
      b->m_awake = true;
      b->Awake();
    }
  });
  m_waking = false;
}

void Scene::StartPending() {
  WakePending();
  ForEachLive([](Behaviour* b) {
    if (b->m_awake && !b->m_started && b->IsActiveAndEnabled()) {
      b->m_started = true;
      b->Start();
    }
  });
}

void Scene::UpdateBehaviours() {
  const std::size_t count = m_behaviours.size();  // behaviours made during this step wait a frame
  for (std::size_t i = 0; i < count; ++i) {
    const Entry e = m_behaviours[i];
    if (!e.owner.IsAlive() || e.behaviour->m_destroyed) continue;
    if (e.behaviour->m_started && e.behaviour->IsActiveAndEnabled()) e.behaviour->Update();
  }
}

void Scene::NotifyFocus(bool hasFocus) {
  ForEachLive([hasFocus](Behaviour* b) {
    if (b->m_awake) b->OnApplicationFocus(hasFocus);
  });
}

void Scene::DestroyRecursive(SceneObject* object) {
  // Children go first, so OnDestroy runs from the leaves up, and an object's own handle still
  // resolves while its components are told.
  for (auto& child : object->m_children) DestroyRecursive(child.get());
  for (auto& c : object->m_components) {
    if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->m_destroyed) {
      b->m_destroyed = true;
      if (b->m_awake) b->OnDestroy();
    }
  }
  object->m_destroyed = true;
  detail::ReleaseSlot(object->m_id);
}

void Scene::Destroy(SceneObject* object) {
  if (!object || object->m_destroyed || object == m_root.get() || object->m_scene != this) return;
  DestroyRecursive(object);
  if (auto self = object->DetachFromParent()) m_graveyard.push_back(std::move(self));
}

void Scene::CollectDestroyed() {
  while (!m_graveyard.empty()) {
    auto dead = std::move(m_graveyard);
    dead.clear();  // destructors may destroy more; loop until quiet
  }
  // Entries are erased here and not in Destroy, which may run inside an index walk over this list.
  std::erase_if(m_behaviours, [](const Entry& e) { return !e.owner.IsAlive(); });
}

std::size_t Scene::LiveObjectCount() const {
  std::size_t count = 0;
  std::vector<const SceneObject*> stack{m_root.get()};
  while (!stack.empty()) {
    const SceneObject* o = stack.back();
    stack.pop_back();
    count += o != m_root.get();
    for (const auto& c : o->Children()) stack.push_back(c.get());
  }
  return count;
}

}  // namespace engine
