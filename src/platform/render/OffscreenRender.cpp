/*
 * Draws a scene into a surface in memory with SDL's software renderer, so no window is needed, and
 * then gives out single pixels or a PNG file. The constructor builds surface, SDL renderer and
 * Renderer in that order and stops at the first failure; the methods test for what they need.
 */
#include "platform/render/OffscreenRender.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

namespace engine {

namespace {
// At four bytes a pixel, the largest image takes 8192 x 8192 x 4 bytes, or 256 MiB.
constexpr int kMaxSide = 8192;
}

OffscreenRender::OffscreenRender(int width, int height, IResources& resources, FontFiles fonts)
    : m_width(std::clamp(width, 1, kMaxSide)), m_height(std::clamp(height, 1, kMaxSide)) {
  if (width != m_width || height != m_height) LogWarning("offscreen image size out of range; clamped");
  m_surface = SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!m_surface) {
    LogError(std::string("offscreen image could not be created: ") + SDL_GetError());
    return;
  }
  m_sdlRenderer = SDL_CreateSoftwareRenderer(m_surface);
  if (!m_sdlRenderer) {
    LogError(std::string("software renderer could not be created: ") + SDL_GetError());
    return;
  }
  m_renderer = std::make_unique<Renderer>(m_sdlRenderer, resources, std::move(fonts));
  m_renderer->composeLayer = true;
  m_renderer->targetKeepsPixels = true;
  m_renderer->layerFormat = m_surface->format->format;
  m_renderer->memoryTarget = m_surface;
}

OffscreenRender::~OffscreenRender() {
  m_renderer.reset();  // its textures belong to the SDL renderer
  // The SDL renderer draws into the surface, so it has to go first.
  if (m_sdlRenderer) SDL_DestroyRenderer(m_sdlRenderer);
  if (m_surface) SDL_FreeSurface(m_surface);
}

void OffscreenRender::Draw(Engine& engine) { Draw(engine.GetScene().Root(), engine.MainCamera()); }

void OffscreenRender::Draw(SceneObject& root, const Camera& camera) {
  if (!m_renderer) return;
  m_renderer->Render(root, camera, m_width, m_height);
  // SDL may queue drawing; presenting carries it out, so the surface holds the finished picture
  // before it is read.
  SDL_RenderPresent(m_sdlRenderer);
}

Rgba OffscreenRender::PixelAt(int x, int y) const {
  if (!m_surface || x < 0 || y < 0 || x >= m_width || y >= m_height) return {};
  // Rows are pitch bytes apart, which may exceed width times 4. Pixel (3, 2) starts at 2 * pitch +
  // 12, with row 0 at the top.
  const auto* row = static_cast<const Uint8*>(m_surface->pixels) + static_cast<std::ptrdiff_t>(y) * m_surface->pitch;
  Uint32 value = 0;
  SDL_memcpy(&value, row + x * 4, 4);
  Rgba p;
  SDL_GetRGBA(value, m_surface->format, &p.r, &p.g, &p.b, &p.a);
  return p;
}

bool OffscreenRender::SavePng(const std::string& path) const {
  if (!m_surface) return false;
  if (IMG_SavePNG(m_surface, path.c_str()) != 0) {
    LogError("screenshot could not be written to " + path + ": " + IMG_GetError());
    return false;
  }
  return true;
}

bool WriteScreenshot(Engine& engine, const std::string& path, FontFiles fonts, Color clearColor) {
  Screen& screen = engine.GetScreen();
  OffscreenRender offscreen(screen.Width(), screen.Height(), engine.Resources(), std::move(fonts));
  // Checked before GetRenderer is used; the clear colour must then be set before Draw.
  if (!offscreen.Ready()) return false;
  offscreen.GetRenderer()->clearColor = clearColor;
  offscreen.Draw(engine);
  return offscreen.SavePng(path);
}

}  // namespace engine
