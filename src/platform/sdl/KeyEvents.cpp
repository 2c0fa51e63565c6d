#include "platform/sdl/KeyEvents.h"

#include <SDL_clipboard.h>

#include <string>

namespace engine {

namespace {

bool MapKey(SDL_Keycode code, Key& key) {
  switch (code) {
    case SDLK_BACKSPACE:
      key = Key::Backspace;
      return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      key = Key::Enter;
      return true;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      key = Key::Escape;
      return true;
    case SDLK_LEFT:
      key = Key::Left;
      return true;
    case SDLK_RIGHT:
      key = Key::Right;
      return true;
    case SDLK_DELETE:
      key = Key::Delete;
      return true;
    case SDLK_HOME:
      key = Key::Home;
      return true;
    case SDLK_END:
      key = Key::End;
      return true;
    default:
      return false;
  }
}

std::optional<std::string> ClipboardText() {
  char* clipboard = SDL_GetClipboardText();  // "" (never null) when empty or unavailable
  if (!clipboard) return std::nullopt;
  std::string text = clipboard;
  SDL_free(clipboard);
  if (text.empty()) return std::nullopt;
  return text;
}

}  // namespace

std::optional<InputEvent> InputEventOfKeyDown(const SDL_KeyboardEvent& event) {
  const SDL_Keysym& key = event.keysym;
  const bool command = (key.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
  if (command && key.sym == SDLK_s) return InputEvent::Press(Key::Save);
  if (command && key.sym == SDLK_v) {
    if (auto text = ClipboardText()) return InputEvent::Typed(std::move(*text));
    return std::nullopt;
  }
  // The back key by its place on the keyboard, whatever the layout calls it; held down, it
  // counts once (a repeat would walk back through the screens on its own).
  if (key.scancode == SDL_SCANCODE_ESCAPE || key.scancode == SDL_SCANCODE_AC_BACK) {
    if (event.repeat) return std::nullopt;
    return InputEvent::Press(Key::Escape);
  }
  Key mapped;
  if (MapKey(key.sym, mapped)) return InputEvent::Press(mapped);
  return std::nullopt;
}

}  // namespace engine
