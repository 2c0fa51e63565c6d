#pragma once
// One input event fed to the engine at the start of a frame: pointer, wheel, typed text,
// an editing key, a focus change or a new screen size. Pointer positions are pixels of the current
// resolution, origin at the bottom left.
#include <string>

#include "platform/core/Math.h"
#include "platform/input/Input.h"

namespace engine {

class Engine;

struct InputEvent {
  enum class Kind { Down, Move, Up, Wheel, Text, Key, Focus, Resize };
  Kind kind = Kind::Move;
  Vec2 position;
  float wheel = 0;
  std::string text;
  Key key = Key::Enter;
  bool focus = true;
  int width = 0, height = 0;  // Resize: the device's new size in pixels

  static InputEvent Down(Vec2 p) { return At(Kind::Down, p); }
  static InputEvent Move(Vec2 p) { return At(Kind::Move, p); }
  static InputEvent Up(Vec2 p) { return At(Kind::Up, p); }
  static InputEvent Scroll(float delta) {
    InputEvent e = Of(Kind::Wheel);
    e.wheel = delta;
    return e;
  }
  static InputEvent Typed(std::string utf8) {
    InputEvent e = Of(Kind::Text);
    e.text = std::move(utf8);
    return e;
  }
  static InputEvent Press(Key k) {
    InputEvent e = Of(Kind::Key);
    e.key = k;
    return e;
  }
  static InputEvent Resized(int w, int h) {
    InputEvent e = Of(Kind::Resize);
    e.width = w;
    e.height = h;
    return e;
  }
  static InputEvent Focus(bool hasFocus) {
    InputEvent e = Of(Kind::Focus);
    e.focus = hasFocus;
    return e;
  }

 private:
  static InputEvent Of(Kind k) {
    InputEvent e;
    e.kind = k;
    return e;
  }
  static InputEvent At(Kind k, Vec2 p) {
    InputEvent e = Of(k);
    e.position = p;
    return e;
  }
};

// Feeds the event into the engine's input (or its focus queue).
void ApplyInputEvent(Engine& engine, const InputEvent& event);

}  // namespace engine
