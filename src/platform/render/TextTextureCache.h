#pragma once
// Rendered lines of text, one texture per (line, pixel size, face, colour); a line whose size
// keeps changing is drawn from a few nearby sizes (GetScaled). Lines are rendered
// in their colour, so drawing them needs no colour modulation (the slow path of the software
// renderer); alpha fades reuse the texture. Textures not drawn for a while are freed.
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include "platform/render/TextureCache.h"
#include "platform/text/TextStyle.h"

namespace engine {

class FontCache;

struct TextTexture {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
  int pixelSize = 0;  // the font size it was rendered at
  // The texture's pixels (ABGR8888), kept for lines of modest size, to be blended straight
  // onto a target in memory when the line fades.
  std::shared_ptr<const SDL_Surface> pixels;
};

class TextTextureCache {
 public:
  TextTextureCache(SDL_Renderer* renderer, FontCache& fonts);
  TextTextureCache(const TextTextureCache&) = delete;
  TextTextureCache& operator=(const TextTextureCache&) = delete;

  // One line at a pixel size and colour (0xRRGGBB); an empty texture for empty lines or without a font.
  TextTexture Get(const std::string& line, int pixelSize, const TextStyle& style, std::uint32_t rgb = 0xFFFFFF);
  // The same for a line whose drawn size is changing: rendered at its own size when that is
  // kept, else at a kept size at most kMaxDownscale times larger, else at the next RasterStep
  // size; the caller scales it down by pixelSize / the texture's pixelSize.
  TextTexture GetScaled(const std::string& line, int pixelSize, const TextStyle& style, std::uint32_t rgb = 0xFFFFFF);
  // The distance between the baselines of two lines, and the height of one line, at this size.
  struct Metrics {
    int lineSkip = 0, height = 0;
  };
  Metrics LineMetrics(int pixelSize, const TextStyle& style);
  void EndFrame() { m_textures.EndFrame(); }
  std::size_t TextureCount() const { return m_textures.Size(); }

  static constexpr std::int64_t kKeepFrames = 30;
  // Wider lines are not drawn (a runaway text must not allocate a giant surface).
  static constexpr int kMaxLineWidth = 8192;
  // Lines of at most this many pixels keep their pixels beside the texture.
  static constexpr int kMaxKeptPixels = 512 * 512;

 private:
  SDL_Renderer* m_renderer;
  FontCache& m_fonts;
  TextureCache<std::tuple<std::string, int, int, std::uint32_t>, TextTexture> m_textures;
};

}  // namespace engine
