#pragma once
// Runs the engine in a resizable portrait window: SDL events into the engine's input, one
// engine step per loop, paced to the display (FramePacing), and a frame drawn when the
// picture changed. While nothing moves the loop waits for input (see IdlePacer).
#include <memory>
#include <string>

#include "platform/backend/IdlePacer.h"
#include "platform/backend/RunOptions.h"
#include "platform/core/Math.h"
#include "platform/core/Screen.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

class Engine;
class Renderer;

class WindowBackend {
 public:
  explicit WindowBackend(RunOptions options);
  virtual ~WindowBackend();
  WindowBackend(const WindowBackend&) = delete;
  WindowBackend& operator=(const WindowBackend&) = delete;

  // Opens the window and its renderer and tells the engine the window size; false when SDL
  // cannot (logged).
  virtual bool Open(Engine& engine);
  // Runs until the window closes, the engine asks to quit or the frame count is reached;
  // writes the screenshot of the options after the last frame. 0 on success, 1 on failure,
  // 128 + the signal when SIGTERM or SIGINT stopped it (the game has saved).
  virtual int Run(Engine& engine);
  Color clearColor{0.12f, 0.1f, 0.09f, 1};

  // The largest 9:16 size that fits 90 % of the given usable area.
  static void DefaultWindowSize(int usableWidth, int usableHeight, int& width, int& height);

 protected:
  // The browser's back end (platform/web) runs its frames the browser's way over these.
  void ApplyPendingResolution(Engine& engine);
  void FitDrawingToWindow(const Screen& screen);
  virtual RectInt DeviceSafeArea(const Screen& screen) const;
  void HandleEvent(Engine& engine, const SDL_Event& event);
  Vec2 ToScreenPixels(const Screen& screen, int x, int y) const;
  bool ComposesLayer(const Screen& screen);
  void ReadDisplayRefreshRate();

  RunOptions m_options;
  bool m_sdlStarted = false;
  SDL_Window* m_window = nullptr;
  SDL_Renderer* m_sdlRenderer = nullptr;
  std::unique_ptr<Renderer> m_renderer;
  bool m_logicalSizeSet = false;
  // The render resolution is stretched over the whole window (it has the window's shape to
  // within a pixel), rather than letterboxed by SDL: the scale of window points to pixels of
  // the render resolution.
  bool m_stretched = false;
  Vec2 m_pointsToPixels{1, 1};
  bool m_vsync = false;          // presenting waits for the display's refresh
  int m_displayRefreshRate = 0;  // 0: unknown
  IdlePacer m_pacer;
};

}  // namespace engine
