#pragma once
// Textures kept by key for as long as they are drawn: one not used for keepFrames frames is
// destroyed. The caches of sized sprites and of rendered text lines share this bookkeeping.
#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// A texture of the surface (which it frees), alpha-blended and scaled linearly; nullptr
// without a surface.
SDL_Texture* TextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface);
// Whether a texture has no transparent pixel (drawn without blending when fully visible).
bool IsOpaqueTexture(SDL_Texture* texture);
// Destroys a texture; nothing for nullptr.
void DestroyTexture(SDL_Texture* texture);

// Pictures whose drawn size keeps changing are rasterised at steps of these sizes, two per
// octave, and drawn scaled down from them: a raster serves every size from itself down to
// kMaxDownscale times smaller, so a flight or a pulse rasterises a picture a few times, not
// once per frame.
constexpr float kMaxDownscale = 1.4142f;
// The step at or above pixels (at least 1); sizes up to 16 are their own step.
int RasterStep(int pixels);
// Whether a raster `raster` pixels long may draw a picture `drawn` pixels long.
inline bool RasterServes(int raster, int drawn) {
  return raster >= drawn && static_cast<float>(raster) <= static_cast<float>(drawn) * kMaxDownscale;
}

template <class Key, class Value>
class TextureCache {
 public:
  // textureOf gives the texture a value holds (nullptr: none); the cache destroys it.
  using TextureOf = SDL_Texture* (*)(const Value&);
  TextureCache(std::int64_t keepFrames, TextureOf textureOf) : m_keepFrames(keepFrames), m_textureOf(textureOf) {}
  ~TextureCache() { Clear(); }
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The value kept for the key, marked as used this frame; nullptr when there is none.
  const Value* Find(const Key& key) {
    const auto it = m_entries.find(key);
    if (it == m_entries.end()) return nullptr;
    it->second.lastUsed = m_frame;
    return &it->second.value;
  }
  // The first value kept for a key in [first, last] for which fits(key, value) holds, marked
  // as used this frame; nullptr when there is none.
  template <class Fits>
  const Value* FindIf(const Key& first, const Key& last, Fits fits) {
    for (auto it = m_entries.lower_bound(first); it != m_entries.end() && !(last < it->first); ++it) {
      if (!fits(it->first, it->second.value)) continue;
      it->second.lastUsed = m_frame;
      return &it->second.value;
    }
    return nullptr;
  }
  void Add(Key key, Value value) { m_entries[std::move(key)] = {std::move(value), m_frame}; }
  // Ends a drawn frame: destroys what was not used for keepFrames frames.
  void EndFrame() {
    ++m_frame;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
      if (m_frame - it->second.lastUsed > m_keepFrames) {
        DestroyTexture(m_textureOf(it->second.value));
        it = m_entries.erase(it);
      } else {
        ++it;
      }
    }
  }
  void Clear() {
    for (auto& [key, entry] : m_entries) DestroyTexture(m_textureOf(entry.value));
    m_entries.clear();
  }
  std::size_t Size() const { return m_entries.size(); }

 private:
  struct Entry {
    Value value;
    std::int64_t lastUsed = 0;
  };
  std::int64_t m_keepFrames;
  TextureOf m_textureOf;
  std::map<Key, Entry> m_entries;
  std::int64_t m_frame = 0;
};

}  // namespace engine
