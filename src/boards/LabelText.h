#pragma once
// Puts text on a label object: its own Text component, or else that of its child "text".
#include <string>

#include "platform/core/SceneObject.h"
#include "platform/ui/Components.h"

inline void SetLabelText(engine::SceneObject* object, const std::string& text) {
  if (!object) return;
  engine::Text* label = object->GetComponent<engine::Text>();
  if (!label) label = ComponentOf<engine::Text>(object->FindChild("text"));
  if (label) label->text = text;
}
