#pragma once
// Scripted input for headless runs, one event a line:
//   <frame> down <x> <y>     <frame> move <x> <y>     <frame> up <x> <y>
//   <frame> wheel <delta>    <frame> text <utf8 text to the end of the line>
//   <frame> key backspace|enter|escape|back|left|right|delete|home|end|save  (back: Escape)
//   <frame> focus 0|1
// Frames count from 0 (the first frame run); coordinates are pixels of the current
// resolution, origin at the bottom left. Blank lines and lines starting with '#' are
// ignored; malformed lines are logged with their line number and skipped.
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/InputEvent.h"

namespace engine {

struct ScriptedEvent {
  int frame = 0;
  InputEvent event;
};

struct InputScript {
  std::vector<ScriptedEvent> events;  // in file order
  int malformedLines = 0;
};

InputScript ParseInputScript(std::string_view text, std::string_view sourceName = "script");

}  // namespace engine
