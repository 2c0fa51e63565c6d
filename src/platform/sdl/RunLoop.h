#pragma once
// The one call a program's main makes: runs the frames in a window, or headless when the
// options say so. The screen knows the window (or screenshot) size before loadScene runs,
// so the game's screen fitting, done when its scene wakes, sees the real size.
// Returns the program's exit code.
#include <functional>

#include "platform/backend/RunOptions.h"

namespace engine {

class Engine;

int RunLoop(Engine& engine, const RunOptions& options, const std::function<void()>& loadScene = {});

}  // namespace engine
