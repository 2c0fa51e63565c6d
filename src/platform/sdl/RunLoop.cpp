/*
 * Picks the backend from the options and loads the scene after that backend is set up but before
 * its first frame; a window that fails to open returns 1 with nothing loaded.
 */
#include "platform/sdl/RunLoop.h"

#include "platform/sdl/HeadlessBackend.h"
#include "platform/sdl/WindowBackend.h"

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
