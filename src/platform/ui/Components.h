#pragma once
// The user-interface components. They are plain data read by the renderer, the event
// system and the tweens; the little behaviour they have lives in their .cpp files. The
// attributes each LoadStored reads are listed in resources/README-formats.md.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/input/Input.h"
#include "platform/text/TextStyle.h"

namespace engine {

enum class TextAlign {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// A line (or a few lines) of text drawn inside the object's rectangle.
class Text final : public Component {
 public:
  std::string text;
  int fontSize = 40;
  Color color = Color::Black();
  TextAlign alignment = TextAlign::MiddleCenter;
  // Best fit: the drawn size shrinks (never grows past bestFitMaxSize) until the text fits the rectangle.
  bool bestFit = false;
  int bestFitMinSize = 10;
  int bestFitMaxSize = 40;
  bool bold = false;
  bool raycastTarget = false;
  // Wrap: lines longer than the rectangle break between words (explicit '\n' breaks stay).
  bool wrap = false;
  // The face: body (DejaVu) or display (the rounded face, drawn in capitals).
  TextFace face = TextFace::Body;
  // Empty space kept inside the rectangle, x at the left and the right, y at the top and the
  // bottom: best fit and wrapping fit the text into the rectangle less this margin, and
  // aligned text keeps it from the edges.
  Vec2 margin{0, 0};
  // With wrap: the lines are made as even as the width allows (a bubble's last line never
  // holds one lonely word when a more even break exists), instead of filling each line greedily.
  bool balanceLines = false;

  TextStyle Style() const { return {face, bold, face == TextFace::Display}; }
  // The rectangle less the margin on every side; (-1, -1) without a rectangle.
  Vec2 InnerBox() const;

  // The lines as drawn at a font size: the text itself (in capitals for the display face), or
  // with wrap its words broken into lines that fit the inner box's width.
  std::string LaidOutText(int size) const;
  // Width of the text at fontSize, measured with the real font, in layout units.
  float PreferredWidth() const;
  float PreferredHeight() const;
  // The font size actually drawn (best fit applied against the rectangle).
  int DrawnFontSize() const;
  const char* TypeName() const override { return "text"; }
  void LoadStored(const pugi::xml_node& node) override;
  std::unique_ptr<Component> Clone() const override { return std::make_unique<Text>(*this); }

 private:
  int FitFontSize() const;
  // The last best fit and what it depended on: drawing asks every frame, the answer rarely changes.
  struct FitMemo {
    std::string text;
    Vec2 box;
    int minSize = 0, maxSize = 0;
    bool wrap = false, balance = false;
    TextStyle style;
    int size = -1;
  };
  mutable FitMemo m_fit;
  // The last wrapped layout: drawing asks for it every frame.
  struct LayoutMemo {
    std::string text;
    int size = -1;
    Vec2 box;
    TextStyle style;
    bool balance = false;
    std::string laidOut;
  };
  mutable LayoutMemo m_layout;
};

// A sprite (or a plain colour rectangle when there is none) filling the object's rectangle.
class Image final : public Component {
 public:
  std::string sprite;  // resource path without extension, e.g. "sprites/coin"; empty: plain colour
  Color color = Color::White();
  bool enabled = true;
  bool raycastTarget = true;
  bool preserveAspect = false;
  const char* TypeName() const override { return "image"; }
  void LoadStored(const pugi::xml_node& node) override;
  std::unique_ptr<Component> Clone() const override { return std::make_unique<Image>(*this); }
};

struct ColorBlock {
  Color normalColor = Color::White();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;
};

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

// A clickable element: tints the image on the same object by its state and calls its
// listeners when a press is released over it.
class Button final : public Component {
 public:
  bool interactable = true;
  ColorBlock colors;
  std::vector<std::function<void()>> onClick;

  void AddListener(std::function<void()> listener) { onClick.push_back(std::move(listener)); }
  // Calls every listener in the order they were added (a listener may add more).
  void Click();
  SelectionState State() const { return m_state; }
  void SetState(SelectionState state) { m_state = state; }
  // The tint for the current state, including the multiplier.
  Color CurrentTint() const;
  const char* TypeName() const override { return "button"; }
  void LoadStored(const pugi::xml_node& node) override;

 private:
  SelectionState m_state = SelectionState::Normal;
};

// Alpha for a whole subtree, and a switch for hit-testing of that subtree.
class CanvasGroup final : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
  const char* TypeName() const override { return "canvas_group"; }
  void LoadStored(const pugi::xml_node& node) override;
  std::unique_ptr<Component> Clone() const override { return std::make_unique<CanvasGroup>(*this); }
};

// Marks a subtree drawn across the whole window (the background, the dark layers behind
// dialogs and cards): where the window is wider than the game's stage, everything else is cut
// to the stage, and these fill the bars on either side.
class FillsWindow final : public Component {
 public:
  const char* TypeName() const override { return "fills_window"; }
  std::unique_ptr<Component> Clone() const override { return std::make_unique<FillsWindow>(*this); }
};

// Marks a subtree that looks the same from the frame it appears until it goes away (a
// crossword the editor shows fully open): a renderer that keeps unchanged pictures in a
// composed layer takes its pieces in at once instead of waiting for them to settle.
class StillPicture final : public Component {
 public:
  const char* TypeName() const override { return "still_picture"; }
  std::unique_ptr<Component> Clone() const override { return std::make_unique<StillPicture>(*this); }
};

// Marks a subtree that changes now and then and rests in between (a progress line): a
// renderer that keeps unchanged pictures in a composed layer keeps its pieces out of it, as
// each change of a piece in the layer means composing the whole layer again.
class ChangingPicture final : public Component {
 public:
  const char* TypeName() const override { return "changing_picture"; }
  std::unique_ptr<Component> Clone() const override { return std::make_unique<ChangingPicture>(*this); }
};

// Clips the object's children to its rectangle.
class Mask final : public Component {
 public:
  bool showMaskGraphic = true;
  const char* TypeName() const override { return "mask"; }
  void LoadStored(const pugi::xml_node& node) override;
  std::unique_ptr<Component> Clone() const override { return std::make_unique<Mask>(*this); }
};

// A drawing layer: with overrideSorting, the subtree is drawn in its sorting layer's turn.
class Canvas final : public Component {
 public:
  bool overrideSorting = false;
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  const char* TypeName() const override { return "canvas"; }
  void LoadStored(const pugi::xml_node& node) override;
  std::unique_ptr<Component> Clone() const override { return std::make_unique<Canvas>(*this); }

  // The drawing order of sorting layers, back to front; the scene file may set it.
  static std::vector<std::string>& SortingLayers();
  static int SortingLayerIndex(const std::string& name);  // 0 ("Default") for unknown names
};

// Makes the object's rectangle (or a circle of this radius) a target of pointer-over events;
// the behaviours on the object receive enter, over and exit.
class PointerTarget final : public Component {
 public:
  float radius = 0;  // 0: the rectangle
  const char* TypeName() const override { return "pointer_target"; }
  void LoadStored(const pugi::xml_node& node) override;
  std::unique_ptr<Component> Clone() const override { return std::make_unique<PointerTarget>(*this); }
};

// A one-line text field that takes keyboard text while it has focus. Its text is shown
// by the Text component of its child "text", its placeholder by the child "placeholder", and,
// while focused, a blinking caret by its child "caret" (optional), placed after the letters
// before the caret.
class InputField final : public Component {
 public:
  // The caret blinks on and off this many seconds each.
  static constexpr float kCaretBlinkSeconds = 0.5f;

  std::string text;
  int characterLimit = 0;  // 0: no limit; counted in code points
  bool interactable = true;
  std::vector<std::function<void(const std::string&)>> onValueChanged;
  std::vector<std::function<void(const std::string&)>> onEndEdit;

  bool IsFocused() const { return m_focused; }
  // Losing focus ends editing: onEndEdit gets the text.
  void SetFocused(bool focused);
  // Sets the text (trimmed to the limit), puts the caret at its end, updates the child labels
  // and notifies listeners.
  void SetText(const std::string& utf8);
  // Applies typed text and editing keys of this frame (called by the event system), only while
  // focused: the text is inserted at the caret, then backspace removes the letter before the
  // caret, then enter ends editing.
  void ApplyTyping(const std::string& typed, bool backspace, bool enter);
  // One editing key while focused: backspace, delete, enter, and the caret moves left, right,
  // home and end. Other keys do nothing.
  void ApplyKey(Key key);
  // The caret's place, in letters from the start of the text.
  std::size_t Caret() const { return m_caret; }
  bool CaretShown() const { return m_focused && m_caretOn; }
  // Advances the caret's blink (called each frame by the event system for the focused field).
  void AdvanceBlink(float deltaTime);
  // Shows the text in the child "text", the child "placeholder" only while the text is empty,
  // and the child "caret" while focused and in the visible half of its blink.
  void RefreshLabels();
  const char* TypeName() const override { return "input_field"; }
  void LoadStored(const pugi::xml_node& node) override;

 private:
  void SetTextKeepingCaret(std::string value, std::size_t caret);
  void RestartBlink();

  bool m_focused = false;
  std::size_t m_caret = 0;
  bool m_caretOn = true;
  float m_blinkTime = 0;
};

}  // namespace engine
