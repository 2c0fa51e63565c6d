#pragma once
// Draws the scene through the main camera onto an SDL_Renderer whose drawing area is the
// current render resolution: images (sprites or plain colour), text, particles, in the
// order of the draw list, with canvas-group alpha and mask clipping.
#include <memory>

#include "platform/core/Math.h"
#include "platform/render/FontCache.h"
#include "platform/render/SpriteCache.h"
#include "platform/render/TextTextureCache.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Engine;
class Camera;
class IResources;
class SceneObject;
struct DrawItem;

class Renderer {
 public:
  Renderer(SDL_Renderer* renderer, IResources& resources, FontFiles fonts);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  Color clearColor{0.12f, 0.1f, 0.09f, 1};

  // Clears and draws the engine's scene at its current resolution (the caller presents).
  void Render(Engine& engine);
  // Clears and draws the objects under root through camera onto width x height pixels.
  void Render(SceneObject& root, const Camera& camera, int width, int height);

  SpriteCache& Sprites() { return m_sprites; }
  TextTextureCache& Texts() { return m_texts; }

 private:
  struct Target;
  void DrawItemContents(const DrawItem& item, const Target& target);
  void DrawImage(const DrawItem& item, const Target& target);
  void DrawText(const DrawItem& item, const Target& target);
  void DrawParticles(const DrawItem& item, const Target& target);
  SDL_Texture* WhiteTexture();
  SDL_Texture* SoftDotTexture();

  SDL_Renderer* m_renderer;
  FontCache m_fonts;
  SpriteCache m_sprites;
  TextTextureCache m_texts;
  SDL_Texture* m_white = nullptr;
  SDL_Texture* m_softDot = nullptr;
};

}  // namespace engine
