/*
 * Calls the click listeners, works out the tint for the present state and reads the stored
 * settings. Being non-interactable overrides the selection state without changing it, so that
 * state's tint applies again once interactable is set back.
 */
#include <algorithm>
#include <pugixml.hpp>

#include "platform/ui/Components.h"
#include "platform/ui/StoredAttributes.h"

namespace engine {

void Button::Click() {
  // A listener may add listeners (or clear the list); this click calls the ones it started with.
  const auto listeners = onClick;
  // The copies are separate function objects, so what a listener changes in its own by-value
  // captures is lost after the click.
  for (const auto& listener : listeners)
    if (listener) listener();
}

Color Button::CurrentTint() const {
  Color tint = colors.normalColor;
  switch (interactable ? m_state : SelectionState::Disabled) {
    case SelectionState::Normal:
      tint = colors.normalColor;
      break;
    case SelectionState::Highlighted:
      tint = colors.highlightedColor;
      break;
    case SelectionState::Pressed:
      tint = colors.pressedColor;
      break;
    case SelectionState::Selected:
      tint = colors.selectedColor;
      break;
    case SelectionState::Disabled:
      tint = colors.disabledColor;
      break;
  }
  // The multiplier brightens every channel; the result stays a drawable colour.
  auto scaled = [k = colors.colorMultiplier](float c) { return std::clamp(c * k, 0.0f, 1.0f); };
  // Alpha is scaled too: with a multiplier of 1.5, a channel of 0.78 becomes 1.17 and is cut to 1,
  // while an alpha of 0.5 becomes 0.75.
  return {scaled(tint.r), scaled(tint.g), scaled(tint.b), scaled(tint.a)};
}

void Button::LoadStored(const pugi::xml_node& node) {
  ReadBool(node, "interactable", interactable);
  ReadColor(node, "normal_color", colors.normalColor);
  ReadColor(node, "highlighted_color", colors.highlightedColor);
  ReadColor(node, "pressed_color", colors.pressedColor);
  ReadColor(node, "selected_color", colors.selectedColor);
  ReadColor(node, "disabled_color", colors.disabledColor);
  ReadFloat(node, "color_multiplier", colors.colorMultiplier);
  ReadFloat(node, "fade_duration", colors.fadeDuration);
}

}  // namespace engine
