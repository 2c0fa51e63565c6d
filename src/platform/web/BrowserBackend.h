#pragma once
// Runs the engine in a browser page: the browser owns the loop and calls one frame per display
// refresh (requestAnimationFrame). Events, stepping and drawing are the window's; what differs
// is the page around the canvas: its size at the device's pixel ratio, its safe-area insets,
// and the page being hidden or closed, on which the game saves as when it loses focus.
// While nothing moves, refreshes pass without stepping or drawing (the window's idle pacing).
// A headless run in the page (the autoplay bot) is stepped by its HeadlessBackend as on the
// desktop, at its fixed frame time with input queued by code, as many frames per refresh as fit
// in a few milliseconds; the canvas shows the last one.
#include <string>
#include <string_view>

#include "platform/sdl/FrameWorkTimes.h"
#include "platform/sdl/WindowBackend.h"

namespace engine {

class HeadlessBackend;

// The page's canvas: its backing-store size in pixels and the safe-area insets in pixels of
// that store, read from the page (web/pre.js).
struct BrowserViewport {
  int width = 0, height = 0;
  int insetTop = 0, insetRight = 0, insetBottom = 0, insetLeft = 0;
  friend constexpr bool operator==(const BrowserViewport&, const BrowserViewport&) = default;
};

class BrowserBackend final : public WindowBackend {
 public:
  // stepper: steps the frames instead of the page's own input and clock (a headless run); or null.
  BrowserBackend(RunOptions options, HeadlessBackend* stepper);
  ~BrowserBackend() override;

  bool Open(Engine& engine) override;
  // Hands the frames to the browser; does not return while the page lives.
  int Run(Engine& engine) override;

  // The page is being hidden or closed: the game saves as when it loses focus.
  void PageHidden();
  void PageShown();
  // The page's deviceorientation event, in degrees: fed to the gyroscope, a frame woken.
  void DeviceTilted(float betaDegrees, float gammaDegrees);
  // The scene's active objects at the end of this path, for the page's tests (ScenePeek.h).
  std::string FindObjects(std::string_view path);

  // What the sound sources play, for the page's tests: a JSON list of {"clip", "playing",
  // "volume", "played" (seconds of the clip the browser has taken since it started)}; null when
  // the game plays silent (no audio device).
  std::string AudioSources();

  // The device safe area (origin at the bottom left) of a viewport.
  static RectInt SafeAreaOf(const BrowserViewport& viewport);

 private:
  RectInt DeviceSafeArea(const Screen& screen) const override;
  void Frame();
  // Steps the stepper's frames for this refresh; false once its run is over.
  bool StepHeadless(double since);
  void EndRun();
  void FollowViewport();
  void LogFrameStats(double now);

  Engine* m_engine = nullptr;
  HeadlessBackend* m_stepper = nullptr;
  BrowserViewport m_viewport;
  double m_previousStep = 0;
  bool m_firstFrameTold = false;
  // --frame-stats: the frames of the last second and the time each one's work took.
  double m_statsSince = 0;
  int m_stepped = 0, m_drawn = 0;
  FrameWorkTimes m_workMs;
};

}  // namespace engine
