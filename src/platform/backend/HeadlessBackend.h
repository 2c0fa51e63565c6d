#pragma once
// Runs the engine without a window: a fixed frame time, input from a script file or queued
// by code (tests, the autoplay bot), a given number of frames, then one software-rendered
// screenshot when asked.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/backend/InputScript.h"
#include "platform/backend/RunOptions.h"
#include "platform/core/Math.h"

namespace engine {

class Engine;

class HeadlessBackend {
 public:
  static constexpr float kDefaultDt = 0.01f;
  static constexpr int kDefaultWidth = 1080, kDefaultHeight = 1920;

  // Tells the engine's screen the device size (RunOptions' window size, or 1080 x 1920).
  HeadlessBackend(Engine& engine, RunOptions options);

  // Reads the script file of the options (if any) and queues its events, once however often
  // it is called; false when it cannot be read (logged).
  bool LoadScriptFile();
  void AddScript(const InputScript& script);
  // Queues an event for a frame (counted from 0), or for the next frame to run.
  void QueueAt(int frame, InputEvent event);
  void Queue(InputEvent event) { QueueAt(m_frame, std::move(event)); }
  // Called before each frame's queued events are fed, with the frame's index (the bot acts here).
  std::function<void(HeadlessBackend&, int frame)> beforeFrame;

  // Runs one frame: applies a pending resolution, feeds the frame's events, steps the engine.
  void StepFrame();
  // Runs the frames of the options (or until the engine asks to quit), then writes the
  // screenshot when one is asked. 0 on success, 1 when the script or screenshot failed;
  // 128 + the signal when SIGTERM or SIGINT stopped it (the game has saved).
  int Run();
  bool WriteScreenshot(const std::string& path);

  int FramesRun() const { return m_frame; }
  float Dt() const { return m_dt; }
  Color clearColor{0.12f, 0.1f, 0.09f, 1};

 private:
  Engine& m_engine;
  RunOptions m_options;
  float m_dt;
  int m_frame = 0;
  bool m_scriptFailed = false;
  bool m_scriptLoaded = false;
  std::map<int, std::vector<InputEvent>> m_queued;
};

}  // namespace engine
