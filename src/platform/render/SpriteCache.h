#pragma once
// Sprite textures by resource path ("sprites/coin" -> .svg or .png). An SVG is rasterised at
// the pixel size it is drawn at, so it stays crisp; each size is its own texture. While its
// drawn size changes it is drawn from a few nearby sizes instead (GetScaled). Textures
// not drawn for a while are freed. A missing or broken sprite is logged once and draws nothing;
// an SVG that fails the check before rasterising (SvgCheck.h) is drawn as an empty image.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "platform/core/Math.h"
#include "platform/render/TextureCache.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class IResources;

class SpriteCache {
 public:
  SpriteCache(SDL_Renderer* renderer, IResources& resources);
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  // The sprite for drawing at width x height pixels; nullptr when missing. An SVG is rasterised
  // at exactly that size; the pixels of a small raster are kept beside its texture (pixels,
  // when asked for: null for a large one or a PNG), to be blended straight onto a target in
  // memory.
  SDL_Texture* Get(const std::string& path, int width, int height, const SDL_Surface** pixels = nullptr);
  // The same for a sprite whose drawn size is changing: a raster of its own size when one is
  // kept, else a kept one at most kMaxDownscale times larger on each side, else a new one at
  // the next RasterStep sizes; drawn scaled down to width x height.
  SDL_Texture* GetScaled(const std::string& path, int width, int height);
  // A small picture drawn many times at changing sizes and angles (a particle): the sprite at
  // pixels x pixels, turned counter-clockwise by degrees about its middle (its corners may be
  // cut off). Resampled from a raster of the SVG at the next power of two, so each new size or
  // angle costs a few thousand samples, not a rasterisation. Its pixels are kept beside the
  // texture, to be blended straight onto a target in memory. Empty when missing or not an SVG.
  struct Particle {
    SDL_Texture* texture = nullptr;
    const SDL_Surface* pixels = nullptr;  // ABGR8888, as the texture holds them
  };
  Particle GetParticle(const std::string& path, int pixels, int degrees);
  // A picture at rest drawn turned (a light streak across a square): the sprite at width x
  // height pixels turned counter-clockwise by tenths / 10 degrees about its middle, on the
  // smallest square-pixel box that holds it, to be copied 1:1; SDL's software renderer turns a
  // copy by making new surfaces every time it is drawn. Null when missing or not an SVG.
  SDL_Texture* GetTurned(const std::string& path, int width, int height, int tenths);
  // The sprite's own size: the size an SVG states, a PNG's pixels.
  std::optional<Vec2> NaturalSize(const std::string& path);
  // Ends a drawn frame: frees the textures unused for kKeepFrames frames.
  void EndFrame();
  std::size_t TextureCount() const { return m_textures.Size() + m_turned.Size() + m_turnedPictures.Size(); }
  void Clear();

  static constexpr int kMaxPixels = 4096;
  static constexpr int kMaxParticlePixels = 512;
  // Rasters of at most this many pixels keep their pixels beside the texture.
  static constexpr int kMaxKeptPixels = 512 * 512;
  static constexpr std::int64_t kKeepFrames = 120;

 private:
  struct Source {
    bool usable = false;
    bool svg = false;
    bool empty = false;  // refused by the SVG check: drawn as nothing, sized as stated
    std::string svgText;
    SDL_Texture* bitmap = nullptr;  // PNG: one texture for every size
    Vec2 naturalSize;
  };
  struct SizedRaster {
    SDL_Texture* texture = nullptr;
    std::shared_ptr<const SDL_Surface> pixels;
  };
  const Source& Load(const std::string& path);
  const SizedRaster& Rasterise(const std::string& path, const Source& source, int width, int height);
  SDL_Surface* RasteriseSurface(const std::string& path, const Source& source, int width, int height);
  static int ClampSize(int pixels);
  void Fail(const std::string& path, const std::string& why);

  SDL_Renderer* m_renderer;
  IResources& m_resources;
  std::map<std::string, Source> m_sources;
  TextureCache<std::tuple<std::string, int, int>, SizedRaster> m_textures;
  struct FreeSurface {
    void operator()(SDL_Surface* surface) const;
  };
  struct TurnedRaster {
    SDL_Texture* texture = nullptr;
    std::unique_ptr<SDL_Surface, FreeSurface> pixels;
  };
  TextureCache<std::tuple<std::string, int, int>, TurnedRaster> m_turned;  // path, pixels, degrees
  std::map<std::pair<std::string, int>, SDL_Surface*> m_masters;           // path, power of two
  // path, width, height, tenths of a degree
  TextureCache<std::tuple<std::string, int, int, int>, SDL_Texture*> m_turnedPictures;
  std::set<std::string> m_reported;
};

}  // namespace engine
