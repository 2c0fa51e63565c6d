#pragma once
// How every button of the game looks and answers a press: the press animation with its click,
// white tints instead of the toolkit's hover and press colours, the text of its label.
#include <string>

namespace engine {
class SceneObject;
class Button;
}  // namespace engine

namespace ButtonLook {

// Down to 90 % and back, 0.1 s each, always back to the scale of the first press.
void PlayPressAnim(engine::SceneObject* buttonObj);
// Hover, press, selected and disabled tints become opaque white.
void DisableOverDownColors(engine::Button* button);
// Sets the text of the button's "text_label"; hides the label for an empty text.
void SetText(engine::SceneObject* buttonObj, const std::string& text, int fontSize);

}  // namespace ButtonLook
