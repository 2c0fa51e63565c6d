/*
 * Keeps the text, caret, focus and caret blink of an editable field and mirrors them onto its
 * child objects. The caret is an index in code points, not bytes, so edits decode the UTF-8 text,
 * change it and encode it again. Edits end in SetTextKeepingCaret, which refreshes the labels and
 * then tells the listeners.
 */
#include <pugixml.hpp>

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Components.h"
#include "platform/ui/StoredAttributes.h"
#include "platform/ui/TextMeasure.h"

namespace engine {

namespace {

template <class Listeners>
void Notify(const Listeners& listeners, const std::string& text) {
  const Listeners copy = listeners;  // a listener may change the list
  for (const auto& listener : copy)
    if (listener) listener(text);
}

// The left edge of a label's text in its own local units, for its alignment.
float TextLeftEdge(const SceneObject& label, const Text& shown, float width) {
  // A label without a rectangle counts as a box exactly as wide as its text, so every alignment
  // gives the same edge. With a box of 100, pivot 0.5 and text 40 wide, the edge is -50 for left,
  // -20 for centre and 10 for right.
  const float box = label.hasRect ? label.rectSize.x : width;
  const float left = -box * label.pivot.x;
  switch (shown.alignment) {
    case TextAlign::UpperLeft:
    case TextAlign::MiddleLeft:
    case TextAlign::LowerLeft:
      return left;
    case TextAlign::UpperRight:
    case TextAlign::MiddleRight:
    case TextAlign::LowerRight:
      return left + box - width;
    default:
      return left + (box - width) / 2;
  }
}

}  // namespace

void InputField::SetFocused(bool focused) {
  // Setting the same state again does nothing, so onEndEdit runs once per loss of focus.
  if (m_focused == focused) return;
  m_focused = focused;
  RestartBlink();
  if (!focused) Notify(onEndEdit, text);
}

void InputField::SetText(const std::string& utf8) {
  std::string value = utf8::ReplaceInvalid(utf8);
  if (characterLimit > 0) value = utf8::FirstCodePoints(value, static_cast<std::size_t>(characterLimit));
  const std::size_t end = utf8::Length(value);
  SetTextKeepingCaret(std::move(value), end);
}

void InputField::SetTextKeepingCaret(std::string value, std::size_t caret) {
  // Compared before the move below overwrites the old text. Listeners run last, when text, caret
  // and labels already agree.
  const bool changed = value != text;
  text = std::move(value);
  m_caret = std::min(caret, utf8::Length(text));
  RefreshLabels();
  if (changed) Notify(onValueChanged, text);
}

void InputField::ApplyTyping(const std::string& typed, bool backspace, bool enter) {
  if (!m_focused || !interactable) return;
  std::u32string letters = utf8::Decode(text);
  // Clamped because inserting past the end of the string would throw.
  std::size_t caret = std::min(m_caret, letters.size());
  const std::u32string added = utf8::Decode(utf8::WithoutControlCharacters(utf8::ReplaceInvalid(typed)));
  // Typing past the limit is dropped before the backspace applies, so backspace always
  // removes a letter the player can see.
  std::size_t room = added.size();
  // With a limit of 5 and 4 letters present, typing 3 leaves room for 1. The inner min stops the
  // unsigned subtraction from wrapping when the text is already over the limit: 7 letters give
  // room 0.
  if (characterLimit > 0)
    room = std::min(room, static_cast<std::size_t>(characterLimit) -
                              std::min(letters.size(), static_cast<std::size_t>(characterLimit)));
  letters.insert(caret, added, 0, room);
  caret += room;
  if (backspace && caret > 0) letters.erase(--caret, 1);
  if (!added.empty() || backspace) RestartBlink();
  SetTextKeepingCaret(utf8::Encode(letters), caret);
  // Focus is dropped last, so onEndEdit receives the text with this call's typing included.
  if (enter) SetFocused(false);
}

void InputField::ApplyKey(Key key) {
  if (!m_focused || !interactable) return;
  const std::size_t length = utf8::Length(text);
  switch (key) {
    case Key::Backspace:
      // ApplyTyping does its own label refresh, so this case and Enter return instead of breaking
      // to the shared code below.
      ApplyTyping("", true, false);
      return;
    case Key::Enter:
      ApplyTyping("", false, true);
      return;
    case Key::Delete:
      if (m_caret < length) {
        std::u32string letters = utf8::Decode(text);
        // The caret stays put: the letters after the erased one move up to it.
        letters.erase(m_caret, 1);
        SetTextKeepingCaret(utf8::Encode(letters), m_caret);
      }
      break;
    case Key::Left:
      if (m_caret > 0) --m_caret;
      break;
    case Key::Right:
      m_caret = std::min(m_caret + 1, length);
      break;
    case Key::Home:
      m_caret = 0;
      break;
    case Key::End:
      m_caret = length;
      break;
    default:
      return;
  }
  RestartBlink();
  RefreshLabels();
}

void InputField::AdvanceBlink(float deltaTime) {
  if (!m_focused) return;
  m_blinkTime += deltaTime;
  bool changed = false;
  // A long frame may span several blink intervals. Each one toggles the caret and the remainder
  // carries over: 2.5 intervals toggle twice and leave half an interval.
  while (m_blinkTime >= kCaretBlinkSeconds) {
    m_blinkTime -= kCaretBlinkSeconds;
    m_caretOn = !m_caretOn;
    changed = true;
  }
  if (changed) RefreshLabels();
}

void InputField::RestartBlink() {
  m_caretOn = true;
  m_blinkTime = 0;
  RefreshLabels();
}

void InputField::RefreshLabels() {
  SceneObject* owner = Owner();
  if (!owner) return;
  SceneObject* label = owner->FindChild("text");
  Text* shown = label ? label->GetComponent<Text>() : nullptr;
  // Set before DrawnFontSize is asked below, since a best-fit size depends on the text.
  if (shown) shown->text = text;
  if (SceneObject* placeholder = owner->FindChild("placeholder")) placeholder->SetActive(text.empty());
  SceneObject* caret = owner->FindChild("caret");
  if (!caret) return;
  caret->SetActive(CaretShown());
  if (!shown || !CaretShown()) return;
  const int size = shown->DrawnFontSize();
  // The caret sits after the width of the letters before it, measured at the size actually drawn.
  // With the label at 10, a left edge of -50 and 24 units before the caret, x becomes -16.
  const float before = MeasureTextBlock(utf8::FirstCodePoints(text, m_caret), size).x;
  const float whole = MeasureTextBlock(text, size).x;
  caret->localPosition.x = label->localPosition.x + TextLeftEdge(*label, *shown, whole) + before;
}

void InputField::LoadStored(const pugi::xml_node& node) {
  // The limit is read before the text so that SetText cuts the stored text to it.
  ReadInt(node, "character_limit", characterLimit);
  ReadBool(node, "interactable", interactable);
  std::string stored = text;
  ReadString(node, "text", stored);
  SetText(stored);
}

}  // namespace engine
