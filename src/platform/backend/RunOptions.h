#pragma once
// How a program runs its frames: in a window or headless, for how long, with which frame
// time, what it records. Filled by the command-line parser; read by the two run loops.
#include <string>

namespace engine {

struct RunOptions {
  bool headless = false;
  int frames = -1;  // -1: until the game asks to quit
  float dt = 0;     // fixed frame time in seconds; 0: real time in the window (capped at 0.1 s), 0.01 headless
  std::string screenshotPath;  // a PNG written after the last frame; empty: none
  int windowWidth = 0;         // 0: fit the display (window) or 1080 x 1920 (headless)
  int windowHeight = 0;
  std::string scriptPath;   // scripted pointer input (headless); empty: none
  std::string fontPath;     // a font file used instead of DejaVu Sans; empty: fontconfig
  bool frameStats = false;  // the window logs the frames run and drawn each second
  std::string windowTitle = "Lumbrix";
};

}  // namespace engine
