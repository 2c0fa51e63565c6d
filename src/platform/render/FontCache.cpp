#include "platform/render/FontCache.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "platform/core/Log.h"

namespace engine {

namespace {
// Sizes animated by scale tweens would open a font per frame; past this many, start afresh.
constexpr std::size_t kMaxOpenFonts = 48;
}  // namespace

FontCache::FontCache(FontFiles files) : m_files(std::move(files)) {
  // TTF_Init counts its callers, so every cache may init and quit on its own.
  m_ttfReady = TTF_Init() == 0;
  if (!m_ttfReady) LogError(std::string("SDL_ttf could not start: ") + TTF_GetError());
}

FontCache::~FontCache() {
  Clear();
  if (m_ttfReady) TTF_Quit();
}

void FontCache::Clear() {
  for (auto& [key, font] : m_fonts)
    if (font) TTF_CloseFont(font);
  m_fonts.clear();
}

TTF_Font* FontCache::Get(int size, const TextStyle& style) {
  if (!m_ttfReady || !m_files.Found()) return nullptr;
  size = std::clamp(size, 1, kMaxSize);
  const auto key = std::make_pair(size, style.FaceIndex());
  if (auto it = m_fonts.find(key); it != m_fonts.end()) return it->second;
  if (m_fonts.size() >= kMaxOpenFonts) Clear();
  // A face without its own bold file gets its regular file emboldened.
  // A face without files falls back to the body face of the same weight.
  TextStyle used = style;
  if (m_files.For(used).empty()) used.face = TextFace::Body;
  const std::string& path = m_files.For(used);
  const bool synthesiseBold = used.bold && path == m_files.For(TextStyle{used.face, false});
  TTF_Font* font = TTF_OpenFont(path.c_str(), size);
  if (!font) {
    if (!m_failureLogged) LogError(std::string("font could not be opened: ") + TTF_GetError());
    m_failureLogged = true;
  } else if (synthesiseBold) {
    TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  }
  m_fonts[key] = font;
  return font;
}

}  // namespace engine
