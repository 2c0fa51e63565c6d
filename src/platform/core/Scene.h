#pragma once
// The scene: one tree of objects under an invisible root, the life cycle of behaviours
// (wake, start, per-frame step, destroy) and deferred destruction.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace engine {

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The invisible root; its children are the scene's top-level objects.
  SceneObject& Root() { return *m_root; }
  // Creates an empty object under parent (nullptr: the top level), as its last child.
  SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
  // A copy of source's tree under parent (nullptr: the top level), as its last child: each
  // object's activity, transform and rectangle, and the components that copy themselves
  // (Component::Clone). The copy's root takes the given name, its descendants keep theirs.
  SceneObject* Clone(const SceneObject& source, SceneObject* parent, std::string name);
  // The first object with this name anywhere in the scene, depth-first; active or not.
  SceneObject* Find(std::string_view name) const;
  // A path from the top level, e.g. "Back/button_play".
  SceneObject* FindPath(std::string_view path) const;

  // Destroys the object with its children: handles see it gone at once; the memory is
  // released at the end of the frame.
  void Destroy(SceneObject* object);
  // Releases what was destroyed (the last step of a frame).
  void CollectDestroyed();

  // Wakes behaviours that became live (active in the hierarchy) and have not woken yet, in
  // creation order. Runs after every structural change unless a batch is open.
  void WakePending();
  // Starts woken behaviours that are active and enabled and have not started, in creation order.
  void StartPending();
  // One per-frame step of every started, enabled and active behaviour, in creation order.
  void UpdateBehaviours();
  // Tells every live behaviour about a focus change.
  void NotifyFocus(bool hasFocus);

  // While a batch is open (building an object tree), wake-ups wait for the batch to close.
  class Batch {
   public:
    explicit Batch(Scene& scene) : m_scene(scene) { ++m_scene.m_batchDepth; }
    ~Batch() {
      if (--m_scene.m_batchDepth == 0) m_scene.WakePending();
    }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    Scene& m_scene;
  };

  // Called by SceneObject when a behaviour is attached.
  void RegisterBehaviour(Behaviour* behaviour);
  std::size_t LiveObjectCount() const;

 private:
  struct Entry {
    ObjectRef owner;
    Behaviour* behaviour;
  };
  void DestroyRecursive(SceneObject* object);
  SceneObject* CloneTree(const SceneObject& source, SceneObject* parent, std::string name);
  template <class Fn>
  void ForEachLive(Fn&& fn);

  std::unique_ptr<SceneObject> m_root;
  std::vector<Entry> m_behaviours;  // creation order
  std::vector<std::unique_ptr<SceneObject>> m_graveyard;
  int m_batchDepth = 0;
  bool m_waking = false;
};

}  // namespace engine
