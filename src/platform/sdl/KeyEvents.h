#pragma once
// What a key pressed in the window means to the game: Ctrl+S (Cmd+S) saves, Ctrl+V (Cmd+V)
// pastes the clipboard's text, which reaches a text field as typed text and obeys the same
// rules, the back key goes back, and the editing keys move the caret or edit. Letters
// themselves arrive as SDL's text input, not here.
#include <optional>

#include <SDL_events.h>

#include "platform/backend/InputEvent.h"

namespace engine {

// The event of a key going down; nothing for keys the game does not use or an empty
// clipboard.
std::optional<InputEvent> InputEventOfKeyDown(const SDL_KeyboardEvent& event);

}  // namespace engine
