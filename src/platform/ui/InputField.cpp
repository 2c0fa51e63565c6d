#include <pugixml.hpp>

#include "platform/core/SceneObject.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Components.h"
#include "platform/ui/StoredAttributes.h"

namespace engine {

namespace {

template <class Listeners>
void Notify(const Listeners& listeners, const std::string& text) {
  const Listeners copy = listeners;  // a listener may change the list
  for (const auto& listener : copy)
    if (listener) listener(text);
}

}  // namespace

void InputField::SetFocused(bool focused) {
  if (m_focused == focused) return;
  m_focused = focused;
  if (!focused) Notify(onEndEdit, text);
}

void InputField::SetText(const std::string& utf8) {
  std::string value = utf8::ReplaceInvalid(utf8);
  if (characterLimit > 0) value = utf8::FirstCodePoints(value, static_cast<std::size_t>(characterLimit));
  const bool changed = value != text;
  text = std::move(value);
  RefreshLabels();
  if (changed) Notify(onValueChanged, text);
}

void InputField::ApplyTyping(const std::string& typed, bool backspace, bool enter) {
  if (!m_focused || !interactable) return;
  // Typing past the limit is dropped before the backspace applies, so backspace always
  // removes a letter the player can see.
  std::string value = text + utf8::WithoutControlCharacters(utf8::ReplaceInvalid(typed));
  if (characterLimit > 0) value = utf8::FirstCodePoints(value, static_cast<std::size_t>(characterLimit));
  if (backspace) utf8::RemoveLastCodePoint(value);
  SetText(value);
  if (enter) SetFocused(false);
}

void InputField::RefreshLabels() {
  SceneObject* owner = Owner();
  if (!owner) return;
  if (SceneObject* label = owner->FindChild("text"))
    if (Text* shown = label->GetComponent<Text>()) shown->text = text;
  if (SceneObject* placeholder = owner->FindChild("placeholder")) placeholder->SetActive(text.empty());
}

void InputField::LoadStored(const pugi::xml_node& node) {
  ReadInt(node, "character_limit", characterLimit);
  ReadBool(node, "interactable", interactable);
  std::string stored = text;
  ReadString(node, "text", stored);
  SetText(stored);
}

}  // namespace engine
