/*
 * Renders lines of text with SDL_ttf and keeps the results in one map keyed by line, size, face
 * and colour. Get looks for the exact key and renders on a miss; GetScaled first accepts a
 * slightly larger kept size and otherwise goes through Get, so both fill the same map. The cache
 * keeps ownership of the textures it hands out, and EndFrame destroys those unused for more than
 * kKeepFrames frames.
 */
#include "platform/render/TextTextureCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <limits>

#include "platform/render/FontCache.h"

namespace engine {

TextTextureCache::TextTextureCache(SDL_Renderer* renderer, FontCache& fonts)
    : m_renderer(renderer),
      m_fonts(fonts),
      m_textures(kKeepFrames, [](const TextTexture& text) { return text.texture; }) {}

TextTextureCache::Metrics TextTextureCache::LineMetrics(int pixelSize, const TextStyle& style) {
  TTF_Font* font = m_fonts.Get(pixelSize, style);
  if (!font) return {pixelSize, pixelSize};
  return {TTF_FontLineSkip(font), TTF_FontHeight(font)};
}

TextTexture TextTextureCache::Get(const std::string& line, int pixelSize, const TextStyle& style, std::uint32_t rgb) {
  if (line.empty() || pixelSize <= 0) return {};
  auto key = std::make_tuple(line, pixelSize, style.FaceIndex(), rgb);
  if (const TextTexture* kept = m_textures.Find(key)) return *kept;
  TextTexture text;
  TTF_Font* font = m_fonts.Get(pixelSize, style);
  int width = 0, height = 0;
  // Measured before rendering, so a line that is too wide allocates no surface.
  if (font && TTF_SizeUTF8(font, line.c_str(), &width, &height) == 0 && width <= kMaxLineWidth) {
    if (SDL_Surface* surface = TTF_RenderUTF8_Blended(
            font, line.c_str(),
            SDL_Color{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), 255})) {
      text.pixelSize = pixelSize;
      text.width = surface->w;
      text.height = surface->h;
      if (surface->w * surface->h <= kMaxKeptPixels)
        if (SDL_Surface* kept = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0))
          text.pixels.reset(kept, SDL_FreeSurface);
      // The texture takes a copy of the pixels and frees the surface it is made from.
      text.texture = TextureFromSurface(m_renderer, surface);
      // Pixels are kept only beside a texture.
      if (!text.texture) text.pixels.reset();
    }
  }
  // Failures are stored too, so a line that cannot be rendered is not tried again each frame.
  m_textures.Add(std::move(key), text);
  return text;
}

TextTexture TextTextureCache::GetScaled(const std::string& line, int pixelSize, const TextStyle& style,
                                        std::uint32_t rgb) {
  if (line.empty() || pixelSize <= 0) return {};
  const int face = style.FaceIndex();
  if (const TextTexture* kept = m_textures.Find({line, pixelSize, face, rgb}); kept && kept->texture) return *kept;
  const auto fits = [&](const std::tuple<std::string, int, int, std::uint32_t>& key, const TextTexture& text) {
    return text.texture && std::get<2>(key) == face && std::get<3>(key) == rgb &&
           RasterServes(std::get<1>(key), pixelSize);
  };
  const int largest = static_cast<int>(static_cast<float>(pixelSize) * kMaxDownscale);
  // Keys sort by line, then size, so for size 20 this walks the line's sizes 20 to 28, smallest
  // first; fits filters out other faces and colours.
  if (const TextTexture* near = m_textures.FindIf({line, pixelSize, std::numeric_limits<int>::min(), 0},
                                                  {line, largest, std::numeric_limits<int>::max(), 0xFFFFFFFF}, fits))
    return *near;
  // Size 20 is rendered at 23, which then serves the sizes 17 to 23.
  return Get(line, std::min(RasterStep(pixelSize), FontCache::kMaxSize), style, rgb);
}

}  // namespace engine
