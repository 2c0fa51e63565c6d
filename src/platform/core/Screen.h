#pragma once
// The device screen, the render resolution the game asked for, the safe area and the
// orthographic camera. Layout units: origin at the centre, y up.
#include "platform/core/Math.h"

namespace engine {

struct RectInt {
  int x = 0, y = 0, width = 0, height = 0;
  friend constexpr bool operator==(RectInt, RectInt) = default;
};

class Screen {
 public:
  // The device (or window) size in pixels; what the game sees before it sets a resolution.
  int DeviceWidth() const { return m_deviceWidth; }
  int DeviceHeight() const { return m_deviceHeight; }
  // The current resolution in pixels: the device size until SetResolution takes effect.
  int Width() const { return m_width; }
  int Height() const { return m_height; }
  // The part of the screen free of notches and bars, in pixels of the current resolution.
  RectInt SafeArea() const { return m_safeArea; }

  void SetResolution(int width, int height, bool fullScreen) {
    m_requestedWidth = width;
    m_requestedHeight = height;
    m_fullScreen = fullScreen;
    m_resolutionPending = true;
  }
  int RequestedWidth() const { return m_requestedWidth; }
  int RequestedHeight() const { return m_requestedHeight; }

  int targetFrameRate = -1;
  bool autorotateToPortrait = true, autorotateToPortraitUpsideDown = true;
  bool autorotateToLandscapeLeft = true, autorotateToLandscapeRight = true;

  // Back ends: the device size, and the moment a requested resolution takes effect.
  void SetDevice(int width, int height) {
    m_deviceWidth = width;
    m_deviceHeight = height;
    if (!m_resolutionApplied) {
      m_width = width;
      m_height = height;
      m_safeArea = {0, 0, width, height};
    }
  }
  bool ResolutionPending() const { return m_resolutionPending; }
  // The requested resolution becomes current; the safe area is the device's, mapped into it.
  void ApplyResolution(RectInt deviceSafeArea) {
    m_resolutionPending = false;
    m_resolutionApplied = true;
    m_width = m_requestedWidth;
    m_height = m_requestedHeight;
    SetDeviceSafeArea(deviceSafeArea);
  }
  void SetDeviceSafeArea(RectInt deviceArea) {
    if (m_deviceWidth <= 0 || m_deviceHeight <= 0) return;
    const float kx = static_cast<float>(m_width) / static_cast<float>(m_deviceWidth);
    const float ky = static_cast<float>(m_height) / static_cast<float>(m_deviceHeight);
    m_safeArea = {static_cast<int>(deviceArea.x * kx), static_cast<int>(deviceArea.y * ky),
                  static_cast<int>(deviceArea.width * kx + 0.5f), static_cast<int>(deviceArea.height * ky + 0.5f)};
  }

 private:
  int m_deviceWidth = 1080, m_deviceHeight = 1920;
  int m_width = 1080, m_height = 1920;
  int m_requestedWidth = 1080, m_requestedHeight = 1920;
  bool m_fullScreen = true;
  bool m_resolutionPending = false, m_resolutionApplied = false;
  RectInt m_safeArea{0, 0, 1080, 1920};
};

// The main camera: orthographic, centred on the origin, orthographicSize world units from
// the centre to the top edge.
class Camera {
 public:
  float orthographicSize = 540;
  Vec3 position{0, 0, -10};
  // Half the size of the centred world rectangle the game is laid out in, when the view is
  // wider than it (a landscape window around a portrait game); (0, 0): the whole view.
  Vec2 stageHalfSize{0, 0};
  bool HasStage() const { return stageHalfSize.x > 0 && stageHalfSize.y > 0; }

  // World units per screen pixel for a screen of this height.
  float UnitsPerPixel(int screenHeight) const {
    return screenHeight > 0 ? 2.0f * orthographicSize / static_cast<float>(screenHeight) : 1.0f;
  }
  // Screen pixels (origin bottom left) to world coordinates (z = 0).
  Vec3 ScreenToWorld(Vec3 screen, int screenWidth, int screenHeight) const {
    const float k = UnitsPerPixel(screenHeight);
    return {position.x + (screen.x - screenWidth * 0.5f) * k, position.y + (screen.y - screenHeight * 0.5f) * k, 0};
  }
  Vec3 WorldToScreen(Vec3 world, int screenWidth, int screenHeight) const {
    const float k = UnitsPerPixel(screenHeight);
    return {(world.x - position.x) / k + screenWidth * 0.5f, (world.y - position.y) / k + screenHeight * 0.5f, 0};
  }
};

// The size in world units of everything the camera shows on this screen.
inline Vec2 ViewSize(const Camera& camera, const Screen& screen) {
  const float h = 2 * camera.orthographicSize;
  if (screen.Height() <= 0) return {h, h};
  return {h * static_cast<float>(screen.Width()) / static_cast<float>(screen.Height()), h};
}

// The size in world units of the part of the view the game is laid out in: its stage, or
// the whole view.
inline Vec2 StageSize(const Camera& camera, const Screen& screen) {
  if (camera.HasStage()) return {2 * camera.stageHalfSize.x, 2 * camera.stageHalfSize.y};
  return ViewSize(camera, screen);
}

// The scale, at most 1, at which a panel drawn in a frame of this many world units fits the
// stage whole.
inline float FitToStage(const Camera& camera, const Screen& screen, float frameWidth, float frameHeight) {
  const Vec2 stage = StageSize(camera, screen);
  float s = 1;
  if (frameWidth > 0 && stage.x < frameWidth * s) s = stage.x / frameWidth;
  if (frameHeight > 0 && stage.y < frameHeight * s) s = stage.y / frameHeight;
  return s;
}

}  // namespace engine
