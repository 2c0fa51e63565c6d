#pragma once
// Game logic components: wake when they first become live, start before their first frame,
// then run a step every frame while enabled and active in the hierarchy.
#include <string>

#include "platform/core/Component.h"

namespace engine {

class Behaviour : public Component {
 public:
  bool enabled = true;

  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  // An animation clip reached an event with this function name.
  virtual void OnAnimationEvent(const std::string& /*function*/) {}
  // Pointer-over notifications for objects that carry a pointer target.
  virtual void OnPointerEnter() {}
  virtual void OnPointerOver() {}
  virtual void OnPointerExit() {}

  bool IsAwake() const { return m_awake; }
  bool IsStarted() const { return m_started; }
  bool IsActiveAndEnabled() const;

 private:
  friend class Scene;
  bool m_awake = false;
  bool m_started = false;
  bool m_destroyed = false;
};

}  // namespace engine
