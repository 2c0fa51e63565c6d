// A scripted-input file of a headless run.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzEngine.h"
#include "platform/backend/InputScript.h"

// Feeds arbitrary bytes to the script parser and checks two rules of what comes back: events and
// complaints together never outnumber the lines, and no event has a negative frame.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const FuzzEngine fuzz;
  const engine::InputScript script = engine::ParseInputScript(text);
  // Starts at 1 because the last line needs no newline: "a\nb" counts 2.
  std::size_t lines = 1;
  for (const char c : text) lines += c == '\n';
  FuzzCheck(script.events.size() + static_cast<std::size_t>(script.malformedLines) <= lines,
            "at most one event or complaint a line");
  for (const engine::ScriptedEvent& event : script.events) FuzzCheck(event.frame >= 0, "frames count from 0");
  return 0;
}
