#pragma once
// Draws the scene through the main camera onto an SDL_Renderer whose drawing area is the
// current render resolution: images (sprites or plain colour), text, particles, in the
// order of the draw list, with canvas-group alpha and mask clipping.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/DrawCommand.h"
#include "platform/render/FontCache.h"
#include "platform/render/PieceSizes.h"
#include "platform/render/SpriteCache.h"
#include "platform/render/StaticLayer.h"
#include "platform/render/TextTextureCache.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Engine;
class Camera;
class IResources;
class SceneObject;
struct DrawItem;

// The pixel size a particle drawn size pixels wide is rasterised and drawn at.
int ParticleRasterSize(float size);

class Renderer {
 public:
  Renderer(SDL_Renderer* renderer, IResources& resources, FontFiles fonts);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  Color clearColor{0.12f, 0.1f, 0.09f, 1};

  // Keep the commands that stay the same from frame to frame composed in a layer, so a frame
  // draws that layer and only what changed over it. Pays off for software rendering.
  bool composeLayer = false;
  // Frames a command drawn over the layer must stay the same before it is drawn into it: past
  // the rounding pauses of a slow movement, short enough that crosswords the editor shows one
  // after another join the layer before the next ones come.
  static constexpr int kSettledFrames = 3;
  // The target keeps its pixels from one frame to the next (an image in memory): over an
  // unchanged layer only the places drawn over it need the layer's pixels back.
  bool targetKeepsPixels = false;
  // The surface SDL's software renderer draws the frame into, when it does (offscreen): tinted
  // or faded pictures drawn 1:1 (particles, a fading square or line of text) are blended
  // straight into it, with SDL's arithmetic at a fraction of its cost.
  SDL_Surface* memoryTarget = nullptr;
  // The SDL pixel format of the layer, that of the drawing target so blending is the same;
  // 0: ARGB8888.
  std::uint32_t layerFormat = 0;
  // The target's own pixel size when SDL scales the drawing onto it (a window smaller or
  // larger than the render resolution); 0: the render resolution. The layer is kept at the
  // target's pixels, its commands scaled as they are onto the target, so it reaches the target
  // 1:1 instead of being scaled again at every frame.
  int layerPixelWidth = 0, layerPixelHeight = 0;

  // Clears and draws the engine's scene at its current resolution (the caller presents).
  void Render(Engine& engine);
  // Clears and draws the objects under root through camera onto width x height pixels.
  void Render(SceneObject& root, const Camera& camera, int width, int height);
  // Draws the engine's scene only when it would look different from the last drawn frame;
  // false when nothing was drawn (the target still shows that frame, nothing to present).
  bool RenderIfChanged(Engine& engine);
  // The target lost its pixels (a window was uncovered or resized): the next frame is drawn.
  void Invalidate();
  // Frames drawn as the composed layer with the changed commands over it.
  std::int64_t FramesOverLayer() const { return m_framesOverLayer; }
  // Commands drawn into the layer after it was composed, once they had settled.
  std::int64_t CommandsAddedToLayer() const { return m_commandsAddedToLayer; }
  // Times the layer was composed whole, and times it was mended where commands it held
  // changed or went away (RepairLayer).
  std::int64_t LayersComposed() const { return m_layersComposed; }
  std::int64_t LayersRepaired() const { return m_layersRepaired; }

  // The commands of the last drawn frame, in drawing order.
  const std::vector<DrawCommand>& LastFrame() const { return m_previous; }
  SpriteCache& Sprites() { return m_sprites; }
  TextTextureCache& Texts() { return m_texts; }

 private:
  struct Target;
  void BuildFrame(SceneObject& root, const Camera& camera, int width, int height);
  void AddImage(const DrawItem& item, const Target& target, DrawCommand piece);
  void AddText(const DrawItem& item, const Target& target, const DrawCommand& base);
  void AddParticles(const DrawItem& item, const Target& target, const DrawCommand& base);
  void Clear();
  // Clears and draws these commands of the frame in order.
  void DrawOver(const std::vector<std::size_t>& order);
  void DrawFrame();
  // Draws the unchanged commands into a new layer; the indices of the others, or nullopt.
  // The layer's pixel size for the current frame, and whether the layer is that and valid.
  int LayerPixelWidth() const { return layerPixelWidth > 0 ? layerPixelWidth : m_width; }
  int LayerPixelHeight() const { return layerPixelHeight > 0 ? layerPixelHeight : m_height; }
  bool LayerFits() const;
  // Draws into the layer from now on, at the scale the target is drawn at; false if it cannot.
  bool TargetLayer();
  // Copies the whole layer onto the target, pixel for pixel.
  void CopyWholeLayer();
  std::optional<std::vector<std::size_t>> ComposeLayer();
  // Mends a layer that no longer fits the frame where its commands changed or went away
  // (PlanLayerRepair): the indices of the commands drawn over it, and in repaired the pixel
  // rectangles drawn again; nullopt when composing it afresh is the better way.
  std::optional<std::vector<std::size_t>> RepairLayer(std::vector<SDL_Rect>& repaired);
  // Draws into the layer the commands drawn over it that have settled (PlanLayerAdditions);
  // those drawn (none when the layer cannot be drawn into).
  std::vector<std::size_t> AddSettledToLayer(const std::vector<std::size_t>& over, const std::vector<int>& sameFrames);
  void EndFrame();
  SDL_Texture* WhiteTexture();
  SDL_Texture* SoftDotTexture();

  SDL_Renderer* m_renderer;
  bool m_software = false;  // SDL's software renderer, which turns a copy at a high cost
  FontCache m_fonts;
  SpriteCache m_sprites;
  TextTextureCache m_texts;
  PieceSizes m_pieceSizes;
  SDL_Texture* m_white = nullptr;
  SDL_Texture* m_softDot = nullptr;

  std::vector<DrawCommand> m_frame;  // being built
  int m_width = 0, m_height = 0;
  std::vector<DrawCommand> m_previous;  // the last drawn frame
  int m_previousWidth = 0, m_previousHeight = 0;
  Color m_previousClear;
  bool m_drawnBefore = false;
  SDL_Texture* m_layer = nullptr;
  bool m_layerUnavailable = false;  // SDL could not make it: every frame is drawn whole
  int m_layerWidth = 0, m_layerHeight = 0;
  // The layer texture's pixels (the render resolution's, or the target's when SDL scales).
  int m_layerPixelWidth = 0, m_layerPixelHeight = 0;
  Color m_layerClear;
  std::vector<DrawCommand> m_layerCommands;  // what the layer holds, in order
  std::int64_t m_framesOverLayer = 0;
  std::int64_t m_commandsAddedToLayer = 0;
  std::int64_t m_layersComposed = 0;
  std::int64_t m_layersRepaired = 0;
  bool m_targetShowsLayer = false;           // the last frame was drawn over the current layer
  std::vector<SDL_Rect> m_touchedOverLayer;  // where it drew over the layer
  OverLayerHistory m_overHistory;
};

}  // namespace engine
