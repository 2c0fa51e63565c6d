#pragma once
// The scene drawn without a window: SDL's software renderer on an RGBA image in memory,
// which can be read pixel by pixel or written as a PNG. The same scene gives the same bytes.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/Renderer.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  friend constexpr bool operator==(Rgba, Rgba) = default;
};

class OffscreenRender {
 public:
  OffscreenRender(int width, int height, IResources& resources, FontFiles fonts);
  ~OffscreenRender();
  OffscreenRender(const OffscreenRender&) = delete;
  OffscreenRender& operator=(const OffscreenRender&) = delete;

  // False when the image or the software renderer could not be made (logged).
  bool Ready() const { return m_renderer != nullptr; }
  int Width() const { return m_width; }
  int Height() const { return m_height; }
  // Draws the engine's scene (its current resolution should be width x height).
  void Draw(Engine& engine);
  void Draw(SceneObject& root, const Camera& camera);
  // A pixel in image coordinates: origin at the top left, y down. Transparent black outside.
  Rgba PixelAt(int x, int y) const;
  // Writes the image as a PNG; false (logged) when it cannot.
  bool SavePng(const std::string& path) const;
  Renderer* GetRenderer() { return m_renderer.get(); }
  SDL_Surface* Surface() { return m_surface; }

 private:
  int m_width, m_height;
  SDL_Surface* m_surface = nullptr;
  SDL_Renderer* m_sdlRenderer = nullptr;
  std::unique_ptr<Renderer> m_renderer;
};

// Renders the engine's scene at its current resolution and writes it to path as a PNG.
bool WriteScreenshot(Engine& engine, const std::string& path, FontFiles fonts, Color clearColor);

}  // namespace engine
