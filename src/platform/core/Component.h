#pragma once
// The base of everything that can sit on a scene object.
#include <memory>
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
  Component& operator=(const Component&) = delete;

  SceneObject* Owner() const { return m_owner; }
  // A copy of this component for a copy of its object (Scene::Clone), not yet attached; nullptr
  // for kinds that are not copied: behaviours, and components that hold callbacks or running
  // state (buttons, text fields, particles, animators). A copied object is a picture of the
  // original.
  virtual std::unique_ptr<Component> Clone() const { return nullptr; }
  // Reads the values a scene or template file stores for this component.
  virtual void LoadStored(const pugi::xml_node& node);
  // The name templates use for this kind of component ("image", "text", a class name).
  virtual const char* TypeName() const = 0;

 protected:
  // For Clone: the values are copied, the copy belongs to no object until it is attached.
  Component(const Component&) : m_owner(nullptr) {}

 private:
  friend class SceneObject;
  SceneObject* m_owner = nullptr;
};

}  // namespace engine
