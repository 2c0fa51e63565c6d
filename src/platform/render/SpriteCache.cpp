#include "platform/render/SpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/render/SvgCheck.h"
#include "platform/render/SvgSize.h"
#include "platform/services/Services.h"

namespace engine {

namespace {

constexpr std::streamsize kMaxFileBytes = 32 * 1024 * 1024;

std::optional<std::string> ReadFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  in.seekg(0, std::ios::end);
  const std::streamsize size = in.tellg();
  if (size < 0 || size > kMaxFileBytes) return std::nullopt;
  in.seekg(0);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  if (!in.read(bytes.data(), size)) return std::nullopt;
  return bytes;
}

bool EndsWith(const std::string& s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}
}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, IResources& resources)
    : m_renderer(renderer),
      m_resources(resources),
      m_textures(kKeepFrames, [](SDL_Texture* const& texture) { return texture; }) {}

SpriteCache::~SpriteCache() { Clear(); }

void SpriteCache::Clear() {
  m_textures.Clear();
  for (auto& [path, source] : m_sources) DestroyTexture(source.bitmap);
  m_sources.clear();
}

void SpriteCache::Fail(const std::string& path, const std::string& why) {
  if (m_reported.insert(path).second) LogWarning("sprite \"" + path + "\" " + why + "; it is not drawn");
}

const SpriteCache::Source& SpriteCache::Load(const std::string& path) {
  if (auto it = m_sources.find(path); it != m_sources.end()) return it->second;
  Source& source = m_sources[path];
  const auto file = m_resources.ResolveFile(path, {".svg", ".png"});
  if (!file) {
    Fail(path, "was not found");
    return source;
  }
  const auto bytes = ReadFile(*file);
  if (!bytes) {
    Fail(path, "could not be read");
    return source;
  }
  if (EndsWith(*file, ".svg")) {
    const auto size = SvgNaturalSize(*bytes);
    if (!size) {
      Fail(path, "is not a usable SVG document");
      return source;
    }
    source.svg = true;
    source.naturalSize = *size;
    source.usable = true;
    // A sprite the rasteriser cannot be trusted with keeps its size in the layout and is
    // drawn as an empty image.
    if (const auto problem = SvgProblem(*bytes)) {
      Fail(path, "is refused: it " + *problem);
      source.empty = true;
      return source;
    }
    source.svgText = *bytes;
    return source;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
  // Decoded as PNG only: content of another kind (an SVG by another name) is not taken in
  // past the SVG check.
  SDL_Surface* surface = rw ? IMG_LoadPNG_RW(rw) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (surface) source.naturalSize = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
  source.bitmap = TextureFromSurface(m_renderer, surface);
  if (!source.bitmap) {
    Fail(path, std::string("could not be decoded (") + IMG_GetError() + ")");
    return source;
  }
  source.usable = true;
  return source;
}

std::optional<Vec2> SpriteCache::NaturalSize(const std::string& path) {
  const Source& source = Load(path);
  if (!source.usable) return std::nullopt;
  return source.naturalSize;
}

int SpriteCache::ClampSize(int pixels) { return std::clamp(pixels, 1, kMaxPixels); }

SDL_Texture* SpriteCache::Rasterise(const std::string& path, const Source& source, int width, int height) {
  auto key = std::make_tuple(path, width, height);
  if (SDL_Texture* const* kept = m_textures.Find(key)) return *kept;
  SDL_Texture* texture = nullptr;
  if (const auto sized = SvgAtSize(source.svgText, width, height)) {
    SDL_RWops* rw = SDL_RWFromConstMem(sized->data(), static_cast<int>(sized->size()));
    texture = TextureFromSurface(m_renderer, rw ? IMG_LoadSVG_RW(rw) : nullptr);
    if (rw) SDL_RWclose(rw);
  }
  if (!texture) Fail(path, "could not be rasterised");
  // A failed size is remembered too, so it is not retried every frame.
  m_textures.Add(std::move(key), texture);
  return texture;
}

SDL_Texture* SpriteCache::Get(const std::string& path, int width, int height) {
  const Source& source = Load(path);
  if (!source.usable || source.empty) return nullptr;
  if (!source.svg) return source.bitmap;
  return Rasterise(path, source, ClampSize(width), ClampSize(height));
}

SDL_Texture* SpriteCache::GetScaled(const std::string& path, int width, int height) {
  const Source& source = Load(path);
  if (!source.usable || source.empty) return nullptr;
  if (!source.svg) return source.bitmap;
  width = ClampSize(width);
  height = ClampSize(height);
  // Drawn stretched to the rectangle either way, so a raster of another shape only differs in
  // how finely each side is sampled.
  const auto fits = [width, height](const std::tuple<std::string, int, int>& key, SDL_Texture* texture) {
    return texture && RasterServes(std::get<1>(key), width) && RasterServes(std::get<2>(key), height);
  };
  if (SDL_Texture* const* kept = m_textures.Find({path, width, height}); kept && *kept) return *kept;
  const int widest = static_cast<int>(static_cast<float>(width) * kMaxDownscale);
  if (SDL_Texture* const* near = m_textures.FindIf({path, width, 0}, {path, widest, kMaxPixels}, fits)) return *near;
  return Rasterise(path, source, ClampSize(RasterStep(width)), ClampSize(RasterStep(height)));
}

void SpriteCache::EndFrame() { m_textures.EndFrame(); }

}  // namespace engine
