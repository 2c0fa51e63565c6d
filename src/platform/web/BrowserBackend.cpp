/*
 * Runs the engine inside a web page, one call of Frame per display refresh. Run opens the canvas
 * if needed, publishes this object through gPage and hands Frame to the browser's main loop. Frame
 * first adopts changes in the page's size, then either lets a headless stepper run several frames
 * or feeds input to the engine and steps it once, and presents a picture only when the renderer
 * drew one. The page's own events and questions come in through the C functions at the end, which
 * reach the back end through gPage; until Run has set it they do nothing or give an empty answer.
 */
#include "platform/web/BrowserBackend.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/render/FontFiles.h"
#include "platform/render/Renderer.h"
#include "platform/sdl/HeadlessBackend.h"
#include "platform/sdl/MixerAudioOutput.h"
#include "platform/tween/TweenTimer.h"
#include "platform/web/BrowserGyroscope.h"
#include "platform/web/BrowserLog.h"
#include "platform/web/BrowserPreferences.h"
#include "platform/web/ScenePeek.h"

namespace engine {

namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER;
constexpr float kMaxFrameTime = 0.1f;
// A headless run steps frames for this long per refresh (the refresh lasts about 16 ms).
constexpr double kHeadlessStepSeconds = 0.008;

// The one page's back end, for the page's own events.
BrowserBackend* gPage = nullptr;

// clang-format off
EM_JS(void, ReadViewport, (int* out), {
  const v = Module.lumbrixViewport();
  for (let i = 0; i < 6; ++i) HEAP32[(out >> 2) + i] = v[i];
});
// The hook is optional: a page that defines no lumbrixFirstFrame is simply not told.
EM_JS(void, TellFirstFrame, (), {
  if (Module.lumbrixFirstFrame) Module.lumbrixFirstFrame();
});
// SDL's audio context waits for a touch, a click or a key (the browsers' autoplay rule).
EM_JS(int, PageHoldsAudioBack, (), {
  const context = Module.SDL2 && Module.SDL2.audioContext;
  return context && context.state !== 'running' ? 1 : 0;
});
// clang-format on

BrowserViewport CurrentViewport() {
  // ReadViewport writes exactly six ints here by heap index, so the array must not be shorter.
  // Width and height are raised to at least 1; the four insets pass unchanged.
  int values[6] = {};
  ReadViewport(values);
  return {std::max(1, values[0]), std::max(1, values[1]), values[2], values[3], values[4], values[5]};
}

double NowSeconds() { return emscripten_get_now() / 1000.0; }

}  // namespace

BrowserBackend::BrowserBackend(RunOptions options, HeadlessBackend* stepper)
    : WindowBackend(std::move(options)), m_stepper(stepper) {
  UseBrowserConsoleForLog();
}

BrowserBackend::~BrowserBackend() {
  // Only the back end that gPage points to clears it, so destroying another one does not cut off
  // the page.
  if (gPage == this) gPage = nullptr;
}

// The rectangle starts at the left and bottom insets, so y counts from the bottom edge. A 400 x
// 800 viewport with 40 on top and 20 below gives {0, 20, 400, 740}. Insets larger than the
// viewport still leave a size of 1.
RectInt BrowserBackend::SafeAreaOf(const BrowserViewport& viewport) {
  const int width = std::max(1, viewport.width - viewport.insetLeft - viewport.insetRight);
  const int height = std::max(1, viewport.height - viewport.insetTop - viewport.insetBottom);
  return {viewport.insetLeft, viewport.insetBottom, width, height};
}

RectInt BrowserBackend::DeviceSafeArea(const Screen&) const { return SafeAreaOf(m_viewport); }

bool BrowserBackend::Open(Engine& engine) {
  if (SDL_InitSubSystem(kSubsystems) != 0) {
    LogError(std::string("SDL video could not start: ") + SDL_GetError());
    return false;
  }
  m_sdlStarted = true;
  m_viewport = CurrentViewport();
  // SDL reads this hint when a texture is created, so it is set before the renderer exists; "1"
  // asks for linear filtering.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // Not resizable for SDL: the page sizes the canvas (FollowViewport), at the pixel ratio.
  m_window = SDL_CreateWindow("Lumbrix", 0, 0, m_viewport.width, m_viewport.height, SDL_WINDOW_SHOWN);
  if (!m_window) {
    LogError(std::string("the canvas could not be used: ") + SDL_GetError());
    return false;
  }
  m_sdlRenderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED);
  if (!m_sdlRenderer) {
    LogWarning(std::string("no WebGL renderer, drawing in software: ") + SDL_GetError());
    m_sdlRenderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!m_sdlRenderer) {
    LogError(std::string("renderer could not be created: ") + SDL_GetError());
    return false;
  }
  engine.GetScreen().SetDevice(m_viewport.width, m_viewport.height);
  if (auto* mixer = dynamic_cast<MixerAudioOutput*>(&engine.Audio()))
    mixer->heldBack = [] { return PageHoldsAudioBack() != 0; };
  // Made last, after the steps that can return false: Run takes a set m_renderer to mean that
  // opening is done.
  m_renderer = std::make_unique<Renderer>(m_sdlRenderer, engine.Resources(), FindFonts(m_options.fontPath));
  m_renderer->clearColor = clearColor;
  return true;
}

// A change of the insets alone moves the safe area but leaves the canvas size as it is.
void BrowserBackend::FollowViewport() {
  const BrowserViewport now = CurrentViewport();
  if (now == m_viewport) return;
  const bool resized = now.width != m_viewport.width || now.height != m_viewport.height;
  m_viewport = now;
  Screen& screen = m_engine->GetScreen();
  if (resized) {
    SDL_SetWindowSize(m_window, now.width, now.height);
    screen.SetDevice(now.width, now.height);
  }
  if (m_logicalSizeSet) {
    FitDrawingToWindow(screen);
    screen.SetDeviceSafeArea(SafeAreaOf(now));
  }
  // The scene itself may not have changed, so the renderer is told to draw anyway and the pacer
  // not to sit out this refresh.
  m_renderer->Invalidate();
  m_pacer.Wake();
}

// Steps frames until 8 ms have passed since `since`, and gives false once the run is over. The
// limit is checked before each step, so 0 frames steps nothing and a negative count sets no limit.
// With steps of 3 ms, a call runs three frames and ends at 9 ms.
bool BrowserBackend::StepHeadless(double since) {
  // The page's own input would disturb the run: it is dropped.
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
  }
  const int frames = m_options.frames;
  do {
    if (m_engine->QuitRequested() || (frames >= 0 && m_stepper->FramesRun() >= frames)) return false;
    m_stepper->StepFrame();
  } while (NowSeconds() - since < kHeadlessStepSeconds);
  return true;
}

// Focus is taken away first, so that preferences changed in response are still flushed.
void BrowserBackend::EndRun() {
  m_engine->GetScene().NotifyFocus(false);
  m_engine->Preferences().Flush();
  emscripten_cancel_main_loop();
}

void BrowserBackend::Frame() {
  Engine& engine = *m_engine;
  FollowViewport();
  ApplyPendingResolution(engine);
  const double now = NowSeconds();
  if (m_stepper) {
    // The result is acted on only after drawing, so the last frame of a finished run still reaches
    // the screen.
    const bool running = StepHeadless(now);
    m_renderer->clearColor = clearColor;
    const bool drew = m_renderer->RenderIfChanged(engine);
    if (drew) SDL_RenderPresent(m_sdlRenderer);
    if (drew && !m_firstFrameTold) {
      m_firstFrameTold = true;
      TellFirstFrame();
    }
    if (!running) EndRun();
    return;
  }
  // Nothing on screen moves: let refreshes pass until input comes or something is due.
  if (const double wait = m_pacer.IdleWait(); wait > 0) {
    // Pumping gathers events without removing them, so the check can see them and the poll loop
    // below still gets them. A skipped refresh leaves m_previousStep alone, which lets the elapsed
    // time add up until it reaches the wait.
    SDL_PumpEvents();
    if (!SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) && now - m_previousStep < wait) return;
  }
  engine.GetInput().BeginFrame();
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(engine, event);
  const float realDt = static_cast<float>(now - m_previousStep);
  m_previousStep = now;
  // A fixed dt from the options is used as given; measured time is capped, so a pause of 5 s moves
  // the engine on by 0.1 s.
  engine.Step(m_options.dt > 0 ? m_options.dt : std::min(realDt, kMaxFrameTime));
  m_renderer->clearColor = clearColor;
  const bool drew = m_renderer->RenderIfChanged(engine);
  if (drew) SDL_RenderPresent(m_sdlRenderer);
  // Tells the pacer whether this frame drew and when the next tween event is due, for the IdleWait
  // check of later refreshes.
  m_pacer.FrameDone(drew, engine.Tweens().SecondsToNextEvent());
  if (drew && !m_firstFrameTold) {
    m_firstFrameTold = true;
    TellFirstFrame();
  }
  ++m_stepped;
  m_drawn += drew ? 1 : 0;
  if (m_options.frameStats) {
    m_workMs.Add((NowSeconds() - now) * 1000.0);
    LogFrameStats(now);
  }
  // Zero means that no counting period has begun; the first stepped frame begins it.
  if (m_statsSince == 0) m_statsSince = now;
  if (engine.QuitRequested()) EndRun();
}

void BrowserBackend::LogFrameStats(double now) {
  if (m_statsSince == 0 || now - m_statsSince < 1.0) return;
  Log("frames in the last second: " + std::to_string(m_stepped) + " run, " + std::to_string(m_drawn) + " drawn" +
      m_workMs.TakeSummary());
  m_statsSince = now;
  m_stepped = m_drawn = 0;
}

int BrowserBackend::Run(Engine& engine) {
  if (!m_renderer && !Open(engine)) return 1;
  m_engine = &engine;
  gPage = this;
  m_previousStep = NowSeconds();
  // 0 frames per second: one frame per display refresh. The call does not return: main's
  // stack (the engine and its services) stays as it is while the page runs the frames.
  emscripten_set_main_loop_arg([](void* backend) { static_cast<BrowserBackend*>(backend)->Frame(); }, this, 0, 1);
  return 0;
}

void BrowserBackend::PageHidden() {
  if (!m_engine) return;
  // A hidden page may never run another frame: save now, as the window does when closed.
  m_engine->GetScene().NotifyFocus(false);
  m_engine->Preferences().Flush();
  SaveFilesToBrowser();
}

std::string BrowserBackend::FindObjects(std::string_view path) {
  return m_engine ? FindObjectsAsJson(*m_engine, m_viewport, path) : "[]";
}

// Hiding notifies the scene at once because no frame may follow; here the change can be queued for
// the coming frames, and the wake keeps the idle check from delaying them.
void BrowserBackend::PageShown() {
  if (!m_engine) return;
  m_engine->QueueFocusChange(true);
  m_pacer.Wake();
}

// Gives "null" when there is no engine or its output is not the mixer, and "[]" when the mixer has
// no sources.
std::string BrowserBackend::AudioSources() {
  auto* mixer = m_engine ? dynamic_cast<MixerAudioOutput*>(&m_engine->Audio()) : nullptr;
  if (!mixer) return "null";
  std::string json = "[";
  for (const MixerAudioOutput::SourceState& source : mixer->Sources()) {
    char state[96];
    std::snprintf(state, sizeof state, "\"playing\":%s,\"volume\":%.3f,\"played\":%.3f",
                  source.playing ? "true" : "false", static_cast<double>(source.volume),
                  static_cast<double>(source.played));
    // A length above 1 means that an entry already follows the opening bracket.
    if (json.size() > 1) json += ",";
    // Clip names are resource paths: letters, digits, '/', '_' and '@' for a pitch.
    json += "{\"clip\":\"" + source.clip + "\"," + state + "}";
  }
  return json + "]";
}

void BrowserBackend::DeviceTilted(float betaDegrees, float gammaDegrees) {
  if (!m_engine) return;
  auto* gyroscope = dynamic_cast<BrowserGyroscope*>(&m_engine->Gyroscope());
  if (!gyroscope) return;
  gyroscope->Tilt(betaDegrees, gammaDegrees);
  // A tilt arrives outside SDL's event queue, so the idle check in Frame would not notice it.
  m_pacer.Wake();
}

}  // namespace engine

extern "C" {

// Nothing in C++ calls these functions: the macro keeps the linker from dropping them, and C
// linkage gives the page plain names to call.
EMSCRIPTEN_KEEPALIVE void LumbrixPageHidden() {
  if (engine::gPage) engine::gPage->PageHidden();
}

EMSCRIPTEN_KEEPALIVE void LumbrixPageShown() {
  if (engine::gPage) engine::gPage->PageShown();
}

EMSCRIPTEN_KEEPALIVE void LumbrixDeviceOrientation(float betaDegrees, float gammaDegrees) {
  if (engine::gPage) engine::gPage->DeviceTilted(betaDegrees, gammaDegrees);
}

// The answer stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* LumbrixAudioSources() {
  static std::string answer;
  answer = engine::gPage ? engine::gPage->AudioSources() : "null";
  return answer.c_str();
}

// The answer stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* LumbrixFindObjects(const char* path) {
  // Static so that the returned pointer outlives the call, and separate from the string in
  // LumbrixAudioSources, so neither question overwrites the other's answer.
  static std::string answer;
  // A null path is turned into an empty one, since a string_view cannot be built from a null
  // pointer.
  answer = engine::gPage ? engine::gPage->FindObjects(path ? path : "") : "[]";
  return answer.c_str();
}
}
