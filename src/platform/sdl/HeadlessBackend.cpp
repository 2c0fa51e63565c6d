#include "platform/sdl/HeadlessBackend.h"

#include "platform/sdl/StopSignals.h"

#include <cmath>
#include <optional>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/render/OffscreenRender.h"
#include "platform/services/RegularFile.h"

namespace engine {

HeadlessBackend::HeadlessBackend(Engine& engine, RunOptions options)
    : m_engine(engine),
      m_options(std::move(options)),
      m_dt(m_options.dt > 0 && std::isfinite(m_options.dt) ? m_options.dt : kDefaultDt) {
  const bool sized = m_options.windowWidth > 0 && m_options.windowHeight > 0;
  m_engine.GetScreen().SetDevice(sized ? m_options.windowWidth : kDefaultWidth,
                                 sized ? m_options.windowHeight : kDefaultHeight);
}

bool HeadlessBackend::LoadScriptFile() {
  if (m_options.scriptPath.empty()) return true;
  // The launcher reads the script before the scene loads and Run reads it again: its events
  // are queued the first time only.
  if (m_scriptLoaded) return !m_scriptFailed;
  m_scriptLoaded = true;
  std::string problem;
  const std::optional<std::string> text = ReadRegularFile(m_options.scriptPath, &problem);
  if (!text) {
    LogError("input script could not be read: " + problem);
    m_scriptFailed = true;
    return false;
  }
  AddScript(ParseInputScript(*text, m_options.scriptPath));
  return true;
}

void HeadlessBackend::AddScript(const InputScript& script) {
  for (const ScriptedEvent& e : script.events) QueueAt(e.frame, e.event);
}

void HeadlessBackend::QueueAt(int frame, InputEvent event) {
  if (frame < m_frame) {
    LogWarning("input event for frame " + std::to_string(frame) + " queued after that frame ran; skipped");
    return;
  }
  m_queued[frame].push_back(std::move(event));
}

namespace {
// A render resolution asked for during a frame takes effect at the next one; there are no
// notches without a device, so the whole screen is safe.
void ApplyPendingResolution(Screen& screen) {
  if (screen.ResolutionPending()) screen.ApplyResolution({0, 0, screen.DeviceWidth(), screen.DeviceHeight()});
}
}  // namespace

void HeadlessBackend::StepFrame() {
  ApplyPendingResolution(m_engine.GetScreen());
  m_engine.GetInput().BeginFrame();
  if (beforeFrame) beforeFrame(*this, m_frame);
  if (auto it = m_queued.find(m_frame); it != m_queued.end()) {
    for (const InputEvent& event : it->second) ApplyInputEvent(m_engine, event);
    m_queued.erase(it);
  }
  m_engine.Step(m_dt);
  ++m_frame;
}

bool HeadlessBackend::WriteScreenshot(const std::string& path) {
  Screen& screen = m_engine.GetScreen();
  ApplyPendingResolution(screen);
  // The game fits its render resolution to the screen; say so when the picture is not the
  // screen's size.
  if (screen.Width() != screen.DeviceWidth() || screen.Height() != screen.DeviceHeight())
    Log("screenshot: the " + std::to_string(screen.DeviceWidth()) + "x" + std::to_string(screen.DeviceHeight()) +
        " screen is drawn at the game's fitted resolution " + std::to_string(screen.Width()) + "x" +
        std::to_string(screen.Height()));
  return engine::WriteScreenshot(m_engine, path, FindFonts(m_options.fontPath), clearColor);
}

int HeadlessBackend::Run() {
  if (!LoadScriptFile()) return 1;
  if (m_options.frames < 0) Log("headless run without a frame count: running until the game asks to quit");
  while ((m_options.frames < 0 || m_frame < m_options.frames) && !m_engine.QuitRequested() && !StopSignalReceived())
    StepFrame();
  if (const int signal = StopSignalReceived()) {
    // As when a window closes: the game hears that it lost the focus, and saves.
    Log(std::string("stopped by ") + StopSignalName(signal) + " after " + std::to_string(m_frame) +
        " frames: saving and exiting");
    m_engine.GetScene().NotifyFocus(false);
    return 128 + signal;
  }
  bool ok = !m_scriptFailed;
  if (!m_options.screenshotPath.empty()) ok = WriteScreenshot(m_options.screenshotPath) && ok;
  return ok ? 0 : 1;
}

}  // namespace engine
