#pragma once
// The composition root shared by the programs: reads the command line, builds the platform
// services and the engine, loads the program's scene and runs it in a window or headless.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "daily/CalendarDate.h"
#include "platform/backend/CommandLine.h"

namespace engine {
class Engine;
class HeadlessBackend;
}  // namespace engine

struct ProgramInfo {
  std::string name;     // "lumbrix"
  std::string summary;  // one line for --help
  std::string scene;    // resource path of the scene, "scenes/game"
  std::string windowTitle = "Lumbrix";
  bool takesArguments = false;  // positional arguments are the program's (else an error)
  // Headless runs without --frames run one frame, unless this says the program ends itself
  // (the autoplay bot quits when it has played its levels).
  std::function<bool(const engine::CommandLineOptions&)> headlessRunsUntilQuit;
  // Adds the program's own flags.
  std::function<void(engine::CommandLine&)> addFlags;
  // Runs after the scene is loaded: checks the program's flags against what the scene and
  // its resources hold (a level that exists); a message makes the program exit with 2.
  std::function<std::string(engine::Engine&, const engine::CommandLineOptions&)> checkOptions;
  // Runs after the scene is loaded, before the first frame (the program reads its own flags).
  std::function<void(engine::Engine&, const engine::CommandLineOptions&)> afterLoad;
  // Headless runs only: called before each frame (the autoplay bot drives the pointer here).
  std::function<void(engine::HeadlessBackend&, int frame)> beforeHeadlessFrame;
  // Runs once the run has ended, before the last flush of the preferences (the game stores
  // the profile's last changes through its own save).
  std::function<void(engine::Engine&)> beforeLastSave;
};

// The day of a --date flag ("2027-01-04"); none when it is not one.
std::optional<CalendarDate> ParseDateFlag(const std::string& text);

// Returns the process exit code: 0, 1 when the program cannot run or its last save failed,
// 2 for a bad command line, 128 + the signal when SIGTERM or SIGINT stopped it.
int RunProgram(const ProgramInfo& program, int argc, const char* const* argv);
