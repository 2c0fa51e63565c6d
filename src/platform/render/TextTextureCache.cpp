#include "platform/render/TextTextureCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/render/FontCache.h"

namespace engine {

TextTextureCache::~TextTextureCache() {
  for (auto& [key, entry] : m_textures)
    if (entry.text.texture) SDL_DestroyTexture(entry.text.texture);
}

TextTextureCache::Metrics TextTextureCache::LineMetrics(int pixelSize, bool bold) {
  TTF_Font* font = m_fonts.Get(pixelSize, bold);
  if (!font) return {pixelSize, pixelSize};
  return {TTF_FontLineSkip(font), TTF_FontHeight(font)};
}

TextTexture TextTextureCache::Get(const std::string& line, int pixelSize, bool bold) {
  if (line.empty() || pixelSize <= 0) return {};
  auto key = std::make_tuple(line, pixelSize, bold);
  if (auto it = m_textures.find(key); it != m_textures.end()) {
    it->second.lastUsed = m_frame;
    return it->second.text;
  }
  TextTexture text;
  TTF_Font* font = m_fonts.Get(pixelSize, bold);
  int width = 0, height = 0;
  if (font && TTF_SizeUTF8(font, line.c_str(), &width, &height) == 0 && width <= kMaxLineWidth) {
    if (SDL_Surface* surface = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255})) {
      text.texture = SDL_CreateTextureFromSurface(m_renderer, surface);
      text.width = surface->w;
      text.height = surface->h;
      SDL_FreeSurface(surface);
      if (text.texture) {
        SDL_SetTextureBlendMode(text.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(text.texture, SDL_ScaleModeLinear);
      }
    }
  }
  m_textures[std::move(key)] = {text, m_frame};
  return text;
}

void TextTextureCache::EndFrame() {
  ++m_frame;
  for (auto it = m_textures.begin(); it != m_textures.end();) {
    if (m_frame - it->second.lastUsed > kKeepFrames) {
      if (it->second.text.texture) SDL_DestroyTexture(it->second.text.texture);
      it = m_textures.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
