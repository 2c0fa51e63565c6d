#pragma once
// The base of everything that can sit on a scene object.
#include <string>

namespace pugi {
class xml_node;
}

namespace engine {

class SceneObject;

class Component {
 public:
  virtual ~Component() = default;
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  SceneObject* Owner() const { return m_owner; }
  // Reads the values a scene or template file stores for this component.
  virtual void LoadStored(const pugi::xml_node& node);
  // The name templates use for this kind of component ("image", "text", a class name).
  virtual const char* TypeName() const = 0;

 private:
  friend class SceneObject;
  SceneObject* m_owner = nullptr;
};

}  // namespace engine
