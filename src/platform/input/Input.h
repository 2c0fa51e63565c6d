#pragma once
// Pointer (mouse or one touch), wheel and keyboard text as seen during one frame.
// Positions are screen pixels of the current resolution, origin at the bottom left, y up.
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

// Save is the save shortcut (Ctrl+S, or Cmd+S on a Mac keyboard).
enum class Key { Backspace, Enter, Escape, Left, Right, Delete, Home, End, Save };

class Input {
 public:
  bool PointerHeld() const { return m_held; }
  bool PointerPressedThisFrame() const { return m_pressed; }
  bool PointerReleasedThisFrame() const { return m_released; }
  Vec3 PointerPosition() const { return {m_position.x, m_position.y, 0}; }
  float WheelDelta() const { return m_wheel; }
  const std::string& TypedText() const { return m_typed; }
  const std::vector<Key>& KeysPressed() const { return m_keys; }
  // Text has been typed at some time in this run: the player has a keyboard at hand (a phone's
  // on-screen keyboard never opens over the game, which has no text field of its own there).
  bool KeyboardSeen() const { return m_keyboardSeen; }

  // Fed by a back end (window events or a script) before the frame's logic runs.
  void BeginFrame() {
    m_pressed = m_released = false;
    m_wheel = 0;
    m_typed.clear();
    m_keys.clear();
  }
  void PointerDown(Vec2 position) {
    m_position = position;
    if (!m_held) m_pressed = true;
    m_held = true;
  }
  void PointerMove(Vec2 position) { m_position = position; }
  void PointerUp(Vec2 position) {
    m_position = position;
    if (m_held) m_released = true;
    m_held = false;
  }
  void Wheel(float delta) { m_wheel += delta; }
  void Text(const std::string& utf8) {
    m_typed += utf8;
    if (!utf8.empty()) m_keyboardSeen = true;
  }
  void KeyPressed(Key key) { m_keys.push_back(key); }

 private:
  bool m_held = false, m_pressed = false, m_released = false;
  Vec2 m_position;
  float m_wheel = 0;
  std::string m_typed;
  std::vector<Key> m_keys;
  bool m_keyboardSeen = false;
};

}  // namespace engine
