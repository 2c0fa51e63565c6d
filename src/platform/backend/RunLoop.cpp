/*
 * Runs the engine headless or in a window as the options choose and returns that loop's exit code;
 * loadScene runs once the backend is set up.
 */
#include "platform/backend/RunLoop.h"

#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/WindowBackend.h"

namespace engine {

int RunLoop(Engine& engine, const RunOptions& options, const std::function<void()>& loadScene) {
  if (options.headless) {
    HeadlessBackend headless(engine, options);
    if (loadScene) loadScene();
    return headless.Run();
  }
  WindowBackend window(options);
  if (!window.Open(engine)) return 1;
  if (loadScene) loadScene();
  return window.Run(engine);
}

}  // namespace engine
