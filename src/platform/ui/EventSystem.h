#pragma once
// Turns this frame's pointer into user-interface events: the topmost hit element under the
// pointer, button presses and clicks, pointer-over events for pointer targets, focus of
// text fields, and the currently selected object.
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {

class EngineContext;
class Input;
class Scene;
class SceneObject;

class EventSystem {
 public:
  // Reads the engine's input for this frame and dispatches events, in this order:
  // pointer exit / enter / over, press, release (click or focus), typing, button states.
  void Process(EngineContext& engine);

  // The object of the last pressed selectable (button or text field), or nullptr.
  SceneObject* CurrentSelectedObject() const { return m_selected.Get(); }
  void SetSelectedObject(SceneObject* object) { m_selected = ObjectRef(object); }

  // The topmost object under a world point that takes hits (a raycast-target image or
  // text, a button, a text field, a pointer target), honouring canvas groups, masks, activity and
  // drawing order; nullptr when there is none.
  SceneObject* HitTest(EngineContext& engine, Vec3 worldPoint) const;

 private:
  void UpdateHover(SceneObject* hit);
  void Press(Scene& scene, SceneObject* selectable);
  void Release(SceneObject* selectable);
  void DeliverTyping(Scene& scene, const Input& input, float deltaTime);
  void UpdateButtonStates(Scene& scene, SceneObject* hovered, bool held);

  ObjectRef m_selected;
  ObjectRef m_pressedObject;         // the button or field under the press
  std::vector<ObjectRef> m_hovered;  // pointer targets the pointer is over
};

}  // namespace engine
