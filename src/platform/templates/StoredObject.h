#pragma once
// How an <object> element of a scene or template file becomes a scene object: its own
// attributes (name, activity, transform, rectangle) and its component elements.
namespace pugi {
class xml_node;
}

namespace engine {

class SceneObject;

// Applies the attributes present on the element; absent ones leave the object as it is
// (so a nested template's reference overrides only what it states).
void ApplyObjectAttributes(const pugi::xml_node& element, SceneObject& object);
// Creates the component the element describes on the object and gives it the element's
// values; an unknown behaviour class is logged and skipped.
void AddStoredComponent(const pugi::xml_node& element, SceneObject& object);

}  // namespace engine
