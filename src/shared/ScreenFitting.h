#pragma once
// What every screen's root does first: the language of the resources for the device's
// language, and the fitting of the 1080 x 1920 design canvas to the screen (the visible game
// area, the camera, the render resolution and the HUD and dialog scales). The game's root and
// the editor screen share them.
#include <string>

// "ru" for a Russian or Ukrainian device, else "en".
std::string LanguagePostfixForDevice(const std::string& systemLanguage);

// The widest game area, width over height: a window wider than this (a landscape desktop or
// browser window) gets a portrait game area of this shape in its middle, and the render
// resolution spans the whole window, the background filling the bars on either side.
inline constexpr float kWidestGameAspect = 0.75f;

// Sets Globals::gGameWidth, gGameHeight, gCameraSize and the scales from the screen's device
// size, points the camera and asks for the render resolution; it may run again when the screen
// changes shape. keepPortrait: the game area is never wider than kWidestGameAspect (the game);
// otherwise it is always the canvas's full 1920 high and as wide as the window is at that
// height (the editor, whose toolbar and columns are laid out for the full height).
void FitScreenToDesignCanvas(bool keepPortrait);

namespace engine {
class Screen;
}

// Watches the device's shape after a fitting: a window or page resized, a phone turned. A new
// shape counts once it has held for kSettleSeconds of frame time, so a burst of resize events
// (a window dragged by its corner, a rotation's steps) is fitted once, for the last size.
class ScreenShapeWatch {
 public:
  static constexpr float kSettleSeconds = 0.3f;
  // The device shape the screen was fitted to.
  void Fitted(const engine::Screen& screen);
  // Per frame: true once the device has kept another shape than the fitted one long enough.
  bool ShapeSettled(const engine::Screen& screen, float dt);

 private:
  int m_width = 0, m_height = 0;          // fitted for
  int m_seenWidth = 0, m_seenHeight = 0;  // the latest shape seen
  float m_heldFor = 0;
};
