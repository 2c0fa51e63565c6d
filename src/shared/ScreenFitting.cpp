#include "shared/ScreenFitting.h"

#include <algorithm>

#include "platform/core/Screen.h"
#include "platform/engine/Engine.h"
#include "shared/Globals.h"

// Compares the whole code exactly, so anything other than "ru" or "uk", an empty string included,
// gives "en".
std::string LanguagePostfixForDevice(const std::string& systemLanguage) {
  return systemLanguage == "ru" || systemLanguage == "uk" ? "ru" : "en";
}

void FitScreenToDesignCanvas(bool keepPortrait) {
  engine::Engine& engine = engine::Engine::Get();
  engine::Screen& screen = engine.GetScreen();
  const float DW = static_cast<float>(Globals::gDefaultGameWidth);
  const float DH = static_cast<float>(Globals::gDefaultGameHeight);
  // Fitting again (the window changed shape) starts from the values a launch starts from.
  Globals::gGameWidth = Globals::gDefaultGameWidth;
  Globals::gGameHeight = Globals::gDefaultGameHeight;
  Globals::gNeedHudScale = Globals::gNeedDlgLayerScale = Globals::gNeedGameBoundsScaleX = 1;
  Globals::gSafeAreaDelta = 0;

  // The device's shape: the window as it is now, whatever resolution an earlier fitting set.
  int w = screen.DeviceWidth();
  float h = static_cast<float>(screen.DeviceHeight());
  const float r = h / DH;
  if (r > 1.0f) {
    w = static_cast<int>(static_cast<float>(screen.DeviceWidth()) / r);
    h = DH;
  }
  float aspect = static_cast<float>(w) / h;
  // A window wider than the widest game area is laid out as a screen of that shape; its
  // width in layout units at that height is the render resolution.
  int viewWidth = 0;
  if (keepPortrait && aspect > kWidestGameAspect) {
    h = DW / kWidestGameAspect;
    viewWidth = static_cast<int>(aspect * h);
    w = Globals::gDefaultGameWidth;
    aspect = kWidestGameAspect;
  }
  Globals::gGameWidth = static_cast<int>(aspect * static_cast<float>(Globals::gGameHeight));
  // The editor keeps the full height and widens instead.
  if (aspect > 0.5625f && keepPortrait) {
    Globals::gGameWidth = Globals::gDefaultGameWidth;
    Globals::gGameHeight = static_cast<int>((h / static_cast<float>(w)) * DW);
  }
  Globals::gCameraSize = Globals::gGameHeight / 2;
  engine.MainCamera().orthographicSize = static_cast<float>(Globals::gCameraSize);
  engine.MainCamera().stageHalfSize = {};
  if (viewWidth > Globals::gGameWidth)
    engine.MainCamera().stageHalfSize = {static_cast<float>(Globals::gGameWidth) / 2,
                                         static_cast<float>(Globals::gGameHeight) / 2};

  screen.autorotateToPortrait = true;
  screen.autorotateToPortraitUpsideDown = true;
  screen.autorotateToLandscapeLeft = false;
  screen.autorotateToLandscapeRight = false;

  if (Globals::gGameHeight < Globals::gDefaultGameHeight)
    Globals::gNeedDlgLayerScale = Globals::gNeedHudScale = static_cast<float>(Globals::gGameHeight) / DH;
  if (Globals::gGameWidth < Globals::gDefaultGameWidth)
    Globals::gNeedHudScale = Globals::gNeedDlgLayerScale = static_cast<float>(Globals::gGameWidth) / DW;
  Globals::gNeedGameBoundsScaleX = static_cast<float>(Globals::gGameWidth) / DW;

  screen.SetResolution(std::max(viewWidth, Globals::gGameWidth), Globals::gGameHeight, true);
}

void ScreenShapeWatch::Fitted(const engine::Screen& screen) {
  m_width = m_seenWidth = screen.DeviceWidth();
  m_height = m_seenHeight = screen.DeviceHeight();
  m_heldFor = 0;
}

bool ScreenShapeWatch::ShapeSettled(const engine::Screen& screen, float dt) {
  const int w = screen.DeviceWidth(), h = screen.DeviceHeight();
  if (w != m_seenWidth || h != m_seenHeight || (w == m_width && h == m_height)) {
    // Back to the fitted shape, or another step of a drag or a rotation: the wait starts again.
    m_seenWidth = w;
    m_seenHeight = h;
    m_heldFor = 0;
    return false;
  }
  m_heldFor += dt;
  return m_heldFor >= kSettleSeconds;
}
