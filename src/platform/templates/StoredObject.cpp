/*
 * Turns one parsed XML element into state on a scene object. The attributes of an object element
 * go into its transform, pivot, size and activity. Other elements become components, made from a
 * fixed table or, for behaviours, by the registry, and each component then reads its own values.
 * Neither function visits child elements: the caller walks the tree and applies an object's
 * attributes before adding its components.
 */
#include "platform/templates/StoredObject.h"

#include <cstring>
#include <functional>
#include <memory>
#include <pugixml.hpp>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/templates/BehaviourRegistry.h"
#include "platform/ui/Components.h"
#include "platform/ui/StoredAttributes.h"

namespace engine {

namespace {

struct ComponentKind {
  const char* element;
  std::unique_ptr<Component> (*make)();
};

template <class T>
std::unique_ptr<Component> Make() {
  return std::make_unique<T>();
}

// Element names match exactly, case included. A component type without a row here is skipped with
// a warning; "behaviour" has none because it is handled before the lookup.
constexpr ComponentKind kKinds[] = {
    {"image", &Make<Image>},
    {"text", &Make<Text>},
    {"button", &Make<Button>},
    {"canvas_group", &Make<CanvasGroup>},
    {"mask", &Make<Mask>},
    {"fills_window", &Make<FillsWindow>},
    {"canvas", &Make<Canvas>},
    {"pointer_target", &Make<PointerTarget>},
    {"input_field", &Make<InputField>},
    {"particles", &Make<ParticleSystem>},
    {"animator", &Make<Animator>},
};

const ComponentKind* FindKind(const char* element) {
  for (const ComponentKind& kind : kKinds)
    if (std::strcmp(kind.element, element) == 0) return &kind;
  return nullptr;
}

}  // namespace

void ApplyObjectAttributes(const pugi::xml_node& element, SceneObject& object) {
  if (const pugi::xml_attribute name = element.attribute("name")) object.SetName(name.value());
  // Read first but applied last, so the object changes activity only after its other values are in
  // place.
  bool active = object.ActiveSelf();
  ReadBool(element, "active", active);
  ReadFloat(element, "x", object.localPosition.x);
  ReadFloat(element, "y", object.localPosition.y);
  ReadFloat(element, "z", object.localPosition.z);
  float uniform = 0;
  // Sets x and y together and leaves z alone. It comes before "sx" and "sy" so that those can
  // refine it: scale="2" sy="3" gives x 2, y 3.
  if (element.attribute("scale")) {
    uniform = object.localScale.x;
    ReadFloat(element, "scale", uniform);
    object.localScale.x = object.localScale.y = uniform;
  }
  ReadFloat(element, "sx", object.localScale.x);
  ReadFloat(element, "sy", object.localScale.y);
  ReadFloat(element, "rot", object.localRotationZ);
  if (element.attribute("w") || element.attribute("h")) {
    // Starts from the current size, so one attribute may stand alone: w="80" on a 100 by 50 object
    // gives 80 by 50.
    Vec2 size = object.rectSize;
    ReadFloat(element, "w", size.x);
    ReadFloat(element, "h", size.y);
    object.SetRectSize(size);
  }
  ReadFloat(element, "px", object.pivot.x);
  ReadFloat(element, "py", object.pivot.y);
  object.SetActive(active);
}

void AddStoredComponent(const pugi::xml_node& element, SceneObject& object) {
  std::unique_ptr<Component> component;
  if (std::strcmp(element.name(), "behaviour") == 0) {
    const std::string className = element.attribute("class").value();
    component = BehaviourRegistry::Create(className);
    if (!component) {
      LogError("skipped <behaviour class=\"" + className + "\"> on object \"" + object.Name() + "\"");
      return;
    }
  } else if (const ComponentKind* kind = FindKind(element.name())) {
    component = kind->make();
  } else {
    LogWarning(std::string("skipped unknown element <") + element.name() + "> on object \"" + object.Name() + "\"");
    return;
  }
  // Attached first, so that the stored values may refer to the owner.
  Component& attached = *component;
  // The move empties the local pointer, so loading goes through the reference taken before it.
  object.AttachComponent(std::move(component));
  attached.LoadStored(element);
}

}  // namespace engine
