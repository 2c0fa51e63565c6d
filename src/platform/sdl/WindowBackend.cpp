#include "platform/sdl/WindowBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/backend/FramePacing.h"
#include "platform/backend/InputEvent.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/render/OffscreenRender.h"
#include "platform/render/Renderer.h"
#include "platform/sdl/FrameWorkTimes.h"
#include "platform/sdl/KeyEvents.h"
#include "platform/sdl/StopSignals.h"
#include "platform/sdl/WindowRenderer.h"
#include "platform/tween/TweenTimer.h"

namespace engine {

namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER;
constexpr float kMaxFrameTime = 0.1f;
// A render resolution whose shape differs from the window's by at most this share is
// stretched over the whole window: SDL's letterboxing would leave a seam of a pixel at an edge.
constexpr float kStretchTolerance = 0.01f;

double MillisecondsSince(Uint64 start, double frequency) {
  return static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 / frequency;
}

}  // namespace

WindowBackend::WindowBackend(RunOptions options) : m_options(std::move(options)) {}

WindowBackend::~WindowBackend() {
  m_renderer.reset();  // its textures belong to the SDL renderer
  if (m_sdlRenderer) SDL_DestroyRenderer(m_sdlRenderer);
  if (m_window) SDL_DestroyWindow(m_window);
  if (m_sdlStarted) SDL_QuitSubSystem(kSubsystems);
}

void WindowBackend::DefaultWindowSize(int usableWidth, int usableHeight, int& width, int& height) {
  const float maxW = 0.9f * static_cast<float>(usableWidth), maxH = 0.9f * static_cast<float>(usableHeight);
  float h = maxH, w = h * 9.0f / 16.0f;
  if (w > maxW) {
    w = maxW;
    h = w * 16.0f / 9.0f;
  }
  width = std::max(1, static_cast<int>(w));
  height = std::max(1, static_cast<int>(h));
}

bool WindowBackend::Open(Engine& engine) {
  if (SDL_InitSubSystem(kSubsystems) != 0) {
    LogError(std::string("SDL video could not start: ") + SDL_GetError());
    return false;
  }
  m_sdlStarted = true;
  int width = m_options.windowWidth, height = m_options.windowHeight;
  if (width <= 0 || height <= 0) {
    SDL_Rect usable{0, 0, 600, 1066};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) LogWarning(std::string("display size unknown: ") + SDL_GetError());
    DefaultWindowSize(usable.w, usable.h, width, height);
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  m_window = SDL_CreateWindow(m_options.windowTitle.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                              height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
  if (!m_window) {
    LogError(std::string("window could not be opened: ") + SDL_GetError());
    return false;
  }
  const WindowRenderer made = CreateWindowRenderer(m_window);
  m_sdlRenderer = made.renderer;
  m_vsync = made.vsync;
  if (!m_sdlRenderer) return false;
  ReadDisplayRefreshRate();
  // Typed letters (any layout, Cyrillic too) arrive as text events.
  SDL_StartTextInput();
  SDL_GetWindowSize(m_window, &width, &height);
  engine.GetScreen().SetDevice(width, height);
  m_renderer = std::make_unique<Renderer>(m_sdlRenderer, engine.Resources(), FindFonts(m_options.fontPath));
  m_renderer->clearColor = clearColor;
  // Desktop SDL takes text input from the start; phones open their keyboard only when asked.
  return true;
}

RectInt WindowBackend::DeviceSafeArea(const Screen& screen) const {
  const RectInt whole{0, 0, screen.DeviceWidth(), screen.DeviceHeight()};
  // Only a full-screen window (a phone) has system bars over it; a desktop window is all safe.
  if (!m_window || !(SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN)) return whole;
  const int display = SDL_GetWindowDisplayIndex(m_window);
  SDL_Rect bounds, usable;
  if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0 ||
      bounds.w <= 0 || bounds.h <= 0)
    return whole;
  const float kx = static_cast<float>(whole.width) / static_cast<float>(bounds.w);
  const float ky = static_cast<float>(whole.height) / static_cast<float>(bounds.h);
  const int x = static_cast<int>((usable.x - bounds.x) * kx), w = static_cast<int>(usable.w * kx);
  const int top = static_cast<int>((usable.y - bounds.y) * ky), h = static_cast<int>(usable.h * ky);
  return {x, whole.height - top - h, w, h};  // origin at the bottom left
}

void WindowBackend::ApplyPendingResolution(Engine& engine) {
  Screen& screen = engine.GetScreen();
  if (!screen.ResolutionPending()) return;
  screen.ApplyResolution(DeviceSafeArea(engine.GetScreen()));
  FitDrawingToWindow(screen);
  m_logicalSizeSet = true;
}

void WindowBackend::FitDrawingToWindow(const Screen& screen) {
  int outW = 0, outH = 0, pointsW = 0, pointsH = 0;
  SDL_GetWindowSize(m_window, &pointsW, &pointsH);
  const bool known = SDL_GetRendererOutputSize(m_sdlRenderer, &outW, &outH) == 0 && outW > 0 && outH > 0 &&
                     pointsW > 0 && pointsH > 0 && screen.Width() > 0 && screen.Height() > 0;
  const float sx = known ? static_cast<float>(outW) / static_cast<float>(screen.Width()) : 1.0f;
  const float sy = known ? static_cast<float>(outH) / static_cast<float>(screen.Height()) : 1.0f;
  m_stretched = known && std::fabs(sx / sy - 1.0f) <= kStretchTolerance;
  if (m_stretched) {
    // Every pixel of the window is drawn; the pointer is mapped back here.
    SDL_RenderSetLogicalSize(m_sdlRenderer, 0, 0);
    SDL_RenderSetViewport(m_sdlRenderer, nullptr);
    SDL_RenderSetScale(m_sdlRenderer, sx, sy);
    m_pointsToPixels = {static_cast<float>(screen.Width()) / static_cast<float>(pointsW),
                        static_cast<float>(screen.Height()) / static_cast<float>(pointsH)};
  } else {
    // SDL scales the drawing to the window (letterboxed) and maps mouse positions back.
    SDL_RenderSetScale(m_sdlRenderer, 1, 1);
    SDL_RenderSetLogicalSize(m_sdlRenderer, screen.Width(), screen.Height());
    m_pointsToPixels = {1, 1};
  }
}

Vec2 WindowBackend::ToScreenPixels(const Screen& screen, int x, int y) const {
  // Event positions are pixels of the drawing area (the logical size once SDL letterboxes, else
  // window points), from the top left; the engine counts from the bottom left, at pixel centres.
  const float height = static_cast<float>(screen.Height());
  const float px = (static_cast<float>(x) + 0.5f) * m_pointsToPixels.x;
  const float py = (static_cast<float>(y) + 0.5f) * m_pointsToPixels.y;
  return {px, height - py};
}

void WindowBackend::HandleEvent(Engine& engine, const SDL_Event& event) {
  m_pacer.Wake();
  switch (event.type) {
    case SDL_QUIT:
      // Closing the window is a focus loss the game never gets back: it saves, then we quit.
      engine.GetScene().NotifyFocus(false);
      engine.RequestQuit();
      break;
    case SDL_WINDOWEVENT:
      // The window may have lost its pixels or changed size: draw the next frame in full.
      m_renderer->Invalidate();
      // It may have moved to another display.
      ReadDisplayRefreshRate();
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine.QueueFocusChange(true);
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine.QueueFocusChange(false);
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        Screen& screen = engine.GetScreen();
        screen.SetDevice(event.window.data1, event.window.data2);
        if (m_logicalSizeSet) {
          screen.SetDeviceSafeArea(DeviceSafeArea(engine.GetScreen()));
          FitDrawingToWindow(screen);
        }
      }
      break;
    // Touches arrive as mouse events too (SDL's default), which gives the one pointer we need.
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT)
        ApplyInputEvent(engine, InputEvent::Down(ToScreenPixels(engine.GetScreen(), event.button.x, event.button.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT)
        ApplyInputEvent(engine, InputEvent::Up(ToScreenPixels(engine.GetScreen(), event.button.x, event.button.y)));
      break;
    case SDL_MOUSEMOTION:
      ApplyInputEvent(engine, InputEvent::Move(ToScreenPixels(engine.GetScreen(), event.motion.x, event.motion.y)));
      break;
    case SDL_MOUSEWHEEL: {
      const float delta =
          static_cast<float>(event.wheel.y) * (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
      ApplyInputEvent(engine, InputEvent::Scroll(delta));
      break;
    }
    case SDL_TEXTINPUT:
      ApplyInputEvent(engine, InputEvent::Typed(event.text.text));
      break;
    case SDL_KEYDOWN:
      if (const auto input = InputEventOfKeyDown(event.key)) ApplyInputEvent(engine, *input);
      break;
    default:
      break;
  }
}

void WindowBackend::ReadDisplayRefreshRate() {
  SDL_DisplayMode mode;
  m_displayRefreshRate = SDL_GetWindowDisplayMode(m_window, &mode) == 0 ? mode.refresh_rate : 0;
}

bool WindowBackend::ComposesLayer(const Screen& screen) {
  // A software renderer gains from reusing what did not change, as long as the layer reaches
  // the window 1:1: drawn at the render resolution when that is the window's, else at the
  // window's pixels, scaled as the window's drawing is (stretched over the whole window).
  m_renderer->layerPixelWidth = m_renderer->layerPixelHeight = 0;
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(m_sdlRenderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return false;
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(m_sdlRenderer, &width, &height) != 0) return false;
  if (width == screen.Width() && height == screen.Height()) return true;
  if (!m_stretched) return false;
  m_renderer->layerPixelWidth = width;
  m_renderer->layerPixelHeight = height;
  return true;
}

int WindowBackend::Run(Engine& engine) {
  if (!m_renderer && !Open(engine)) return 1;
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 previous = SDL_GetPerformanceCounter();
  Uint64 statsSince = previous;
  int stepped = 0, drawn = 0;
  FrameWorkTimes workTimes;
  int frame = 0;
  // When the next frame is due: frames keep a steady rate instead of each adding its own
  // rounding to the wait.
  Uint64 nextFrameDue = previous;
  while ((m_options.frames < 0 || frame < m_options.frames) && !engine.QuitRequested()) {
    ApplyPendingResolution(engine);
    engine.GetInput().BeginFrame();
    SDL_Event event;
    // Nothing on screen moves: rest until input comes or the game has something due.
    if (const double wait = m_pacer.IdleWait(); wait > 0) {
      if (SDL_WaitEventTimeout(&event, static_cast<int>(std::ceil(wait * 1000.0)))) HandleEvent(engine, event);
    }
    while (SDL_PollEvent(&event)) HandleEvent(engine, event);
    if (StopSignalReceived()) break;
    if (engine.QuitRequested()) break;
    const Uint64 frameStart = SDL_GetPerformanceCounter();
    const float realDt = static_cast<float>(static_cast<double>(frameStart - previous) / frequency);
    previous = frameStart;
    engine.Step(m_options.dt > 0 ? m_options.dt : std::min(realDt, kMaxFrameTime));
    m_renderer->clearColor = clearColor;
    m_renderer->composeLayer = ComposesLayer(engine.GetScreen());
    const bool drew = m_renderer->RenderIfChanged(engine);
    // A present that waits for the display's refresh is not the frame's work.
    if (m_options.frameStats && m_vsync) workTimes.Add(MillisecondsSince(frameStart, frequency));
    if (drew) SDL_RenderPresent(m_sdlRenderer);
    if (m_options.frameStats && !m_vsync) workTimes.Add(MillisecondsSince(frameStart, frequency));
    m_pacer.FrameDone(drew, engine.Tweens().SecondsToNextEvent());
    ++frame;
    ++stepped;
    drawn += drew ? 1 : 0;
    if (m_options.frameStats && static_cast<double>(frameStart - statsSince) / frequency >= 1.0) {
      Log("frames in the last second: " + std::to_string(stepped) + " run, " + std::to_string(drawn) + " drawn" +
          workTimes.TakeSummary());
      statsSince = frameStart;
      stepped = drawn = 0;
    }
    if (m_pacer.IdleWait() > 0) {
      nextFrameDue = 0;
      continue;
    }
    const int fps = PacedFrameRate(engine.GetScreen().targetFrameRate, m_displayRefreshRate, m_vsync);
    const auto period = static_cast<Uint64>(frequency / fps);
    const Uint64 now = SDL_GetPerformanceCounter();
    if (drew && m_vsync) {
      // The present has waited for the display's refresh: that is the pace.
      nextFrameDue = now;
      continue;
    }
    nextFrameDue = nextFrameDue == 0 ? now + period : nextFrameDue + period;
    // Far behind (a slow frame): the rate starts again from now.
    if (nextFrameDue + period < now) nextFrameDue = now;
    if (nextFrameDue > now) {
      const auto rest = static_cast<Uint32>(static_cast<double>(nextFrameDue - now) * 1000.0 / frequency);
      if (rest > 0) SDL_Delay(rest);
    }
  }
  if (const int signal = StopSignalReceived()) {
    // The same as closing the window: the game saves, then we quit.
    Log(std::string("stopped by ") + StopSignalName(signal) + ": saving and exiting");
    engine.GetScene().NotifyFocus(false);
    return 128 + signal;
  }
  if (!m_options.screenshotPath.empty()) {
    ApplyPendingResolution(engine);
    if (!WriteScreenshot(engine, m_options.screenshotPath, FindFonts(m_options.fontPath), clearColor)) return 1;
  }
  return 0;
}

}  // namespace engine
