#include "platform/render/SpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/render/SvgCheck.h"
#include "platform/render/SvgSize.h"
#include "platform/services/RegularFile.h"
#include "platform/services/Services.h"

namespace engine {

namespace {

constexpr long long kMaxFileBytes = 32 * 1024 * 1024;

std::optional<std::string> ReadFile(const std::string& file) {
  RegularFile in = RegularFile::Open(file, RegularFile::Mode::Read);
  const long long size = in.Size();
  if (size < 0 || size > kMaxFileBytes) return std::nullopt;
  return in.ReadAll();
}

// The length test comes first because s.size() - suffix.size() is unsigned and would wrap for a
// string shorter than the suffix.
bool EndsWith(const std::string& s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}
}  // namespace

// Each of the three caches is given a function that picks the texture out of its kind of entry; a
// turned picture's entry is the texture itself.
SpriteCache::SpriteCache(SDL_Renderer* renderer, IResources& resources)
    : m_renderer(renderer),
      m_resources(resources),
      m_textures(kKeepFrames, [](const SizedRaster& raster) { return raster.texture; }),
      m_turned(kKeepFrames, [](const TurnedRaster& raster) { return raster.texture; }),
      m_turnedPictures(kKeepFrames, [](SDL_Texture* const& texture) { return texture; }) {}

void SpriteCache::FreeSurface::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

SpriteCache::~SpriteCache() { Clear(); }

// Masters and sources are held in plain maps, so their surfaces and bitmaps are released by hand.
// A master that failed is stored as null, which SDL_FreeSurface ignores. m_reported is left as it
// is: a path that fails again after a Clear is not logged a second time.
void SpriteCache::Clear() {
  m_textures.Clear();
  m_turned.Clear();
  m_turnedPictures.Clear();
  for (auto& [key, surface] : m_masters) SDL_FreeSurface(surface);
  m_masters.clear();
  for (auto& [path, source] : m_sources) DestroyTexture(source.bitmap);
  m_sources.clear();
}

// Logs only the first problem of a path. Later ones are silent even when the reason differs, so a
// sprite asked for every frame cannot flood the log.
void SpriteCache::Fail(const std::string& path, const std::string& why) {
  if (m_reported.insert(path).second) LogWarning("sprite \"" + path + "\" " + why + "; it is not drawn");
}

// The entry is made before anything can fail, so each early return leaves a remembered result and
// the file is not looked for again until Clear. Callers test usable, then empty, before they draw.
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
  // The size is read here because TextureFromSurface frees the surface.
  if (surface) source.naturalSize = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
  source.bitmap = TextureFromSurface(m_renderer, surface);
  if (!source.bitmap) {
    Fail(path, std::string("could not be decoded (") + IMG_GetError() + ")");
    return source;
  }
  source.usable = true;
  return source;
}

// The first query for a path does the full load: it reads the file and, for a PNG, also creates
// the texture.
std::optional<Vec2> SpriteCache::NaturalSize(const std::string& path) {
  const Source& source = Load(path);
  if (!source.usable) return std::nullopt;
  return source.naturalSize;
}

// A size of zero or less becomes 1, so the rasteriser is never asked for an empty picture.
int SpriteCache::ClampSize(int pixels) { return std::clamp(pixels, 1, kMaxPixels); }

// Finds or makes the raster of exactly width x height; callers clamp both first. The reference
// points into m_textures, so it is for use at once, not for keeping.
const SpriteCache::SizedRaster& SpriteCache::Rasterise(const std::string& path, const Source& source, int width,
                                                       int height) {
  auto key = std::make_tuple(path, width, height);
  if (const SizedRaster* kept = m_textures.Find(key)) return *kept;
  SizedRaster raster;
  SDL_Surface* surface = RasteriseSurface(path, source, width, height);
  if (surface && width * height <= kMaxKeptPixels) {
    // The texture takes a copy of the pixels and frees the surface it is made from.
    if (SDL_Surface* kept = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0))
      raster.pixels.reset(kept, SDL_FreeSurface);
  }
  raster.texture = TextureFromSurface(m_renderer, surface);
  // Without a texture the pixels go too, so that a caller is not handed pixels for a sprite that
  // has none.
  if (!raster.texture) raster.pixels.reset();
  // A failed size is remembered too, so it is not retried every frame.
  m_textures.Add(key, std::move(raster));
  return *m_textures.Find(key);
}

// The SVG loader rasterises at the size the document states, so SvgAtSize first supplies the text
// for width x height. The caller owns the surface returned; null means failure, already reported.
SDL_Surface* SpriteCache::RasteriseSurface(const std::string& path, const Source& source, int width, int height) {
  SDL_Surface* surface = nullptr;
  if (const auto sized = SvgAtSize(source.svgText, width, height)) {
    SDL_RWops* rw = SDL_RWFromConstMem(sized->data(), static_cast<int>(sized->size()));
    surface = rw ? IMG_LoadSVG_RW(rw) : nullptr;
    if (rw) SDL_RWclose(rw);
  }
  if (!surface) Fail(path, "could not be rasterised");
  return surface;
}

namespace {

// The colour of an RGBA32 surface at (x, y) in pixels, premultiplied; nothing outside it.
struct Premultiplied {
  // The colours run from 0 to 255 times alpha, and a from 0 to 1: a red of 200 at alpha byte 128
  // is stored as r = 100.4, a = 0.502.
  float r = 0, g = 0, b = 0, a = 0;
};

// Reads the bytes as R, G, B, A, so the surface must be RGBA32. Counting the outside as
// transparent lets the picture's border fade out instead of repeating its last pixel.
Premultiplied PixelAt(const SDL_Surface& s, int x, int y) {
  if (x < 0 || y < 0 || x >= s.w || y >= s.h) return {};
  const auto* p = static_cast<const Uint8*>(s.pixels) + y * s.pitch + x * 4;
  const float a = static_cast<float>(p[3]) / 255.0f;
  return {p[0] * a, p[1] * a, p[2] * a, a};
}

// Bilinear sample at (x, y) in pixels of the surface (pixel centres at +0.5).
Premultiplied Sample(const SDL_Surface& s, float x, float y) {
  // Moves pixel centres onto whole numbers: x = 2.5 becomes 2 and takes pixel 2 alone, while x = 2
  // becomes 1.5 and takes half each of pixels 1 and 2.
  x -= 0.5f;
  y -= 0.5f;
  // Floor, not a plain cast, which rounds towards zero: x = 0.25 becomes -0.25 and must give pixel
  // -1 at weight 0.25 and pixel 0 at 0.75.
  const float fx = std::floor(x), fy = std::floor(y);
  const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
  const float tx = x - fx, ty = y - fy;
  Premultiplied out;
  const auto add = [&out](const Premultiplied& p, float w) {
    out.r += p.r * w;
    out.g += p.g * w;
    out.b += p.b * w;
    out.a += p.a * w;
  };
  add(PixelAt(s, x0, y0), (1 - tx) * (1 - ty));
  add(PixelAt(s, x0 + 1, y0), tx * (1 - ty));
  add(PixelAt(s, x0, y0 + 1), (1 - tx) * ty);
  add(PixelAt(s, x0 + 1, y0 + 1), tx * ty);
  return out;
}

// Fills an RGBA32 surface: each pixel is the mean of four samples at its quarter points,
// sample(dx, dy) taking (dx, dy) from the surface's middle, in its pixels.
template <class SampleFn>
void FillFromQuarterSamples(SDL_Surface& out, SampleFn&& sample) {
  // Samples are placed from the middle: with a width of 4, the first pixel is sampled at -1.75 and
  // -1.25, the last at 1.25 and 1.75.
  const float halfW = static_cast<float>(out.w) * 0.5f, halfH = static_cast<float>(out.h) * 0.5f;
  for (int y = 0; y < out.h; ++y) {
    auto* row = static_cast<Uint8*>(out.pixels) + y * out.pitch;
    for (int x = 0; x < out.w; ++x) {
      Premultiplied sum;
      for (const float oy : {0.25f, 0.75f})
        for (const float ox : {0.25f, 0.75f}) {
          const Premultiplied p = sample(static_cast<float>(x) + ox - halfW, static_cast<float>(y) + oy - halfH);
          sum.r += p.r * 0.25f;
          sum.g += p.g * 0.25f;
          sum.b += p.b * 0.25f;
          sum.a += p.a * 0.25f;
        }
      Uint8* p = row + x * 4;
      const float a = std::clamp(sum.a, 0.0f, 1.0f);
      // Dividing by the summed alpha restores the straight colour. A pixel half covered by opaque
      // red 200 sums to r = 100, a = 0.5 and is stored as red 200, alpha 128; without this step,
      // edges would darken. Full transparency gives 0 and avoids a division by zero.
      const float unmultiply = a > 0 ? 1.0f / sum.a : 0.0f;
      p[0] = static_cast<Uint8>(std::lround(std::clamp(sum.r * unmultiply, 0.0f, 255.0f)));
      p[1] = static_cast<Uint8>(std::lround(std::clamp(sum.g * unmultiply, 0.0f, 255.0f)));
      p[2] = static_cast<Uint8>(std::lround(std::clamp(sum.b * unmultiply, 0.0f, 255.0f)));
      p[3] = static_cast<Uint8>(std::lround(a * 255.0f));
    }
  }
}

// The master turned counter-clockwise by degrees and resampled to pixels x pixels, four
// bilinear samples a pixel, as a new RGBA32 surface.
SDL_Surface* Resample(const SDL_Surface& master, int pixels, int degrees) {
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, pixels, pixels, 32, SDL_PIXELFORMAT_RGBA32);
  if (!out) return nullptr;
  const float angle = static_cast<float>(degrees) * 3.14159265f / 180.0f;
  const float c = std::cos(angle), sn = std::sin(angle);
  const float toMaster = static_cast<float>(master.w) / static_cast<float>(pixels);
  const float masterHalf = static_cast<float>(master.w) * 0.5f;
  FillFromQuarterSamples(*out, [&](float dx, float dy) {
    // Screen y points down: a picture turned counter-clockwise takes the pixel at d from the
    // source point turned back clockwise.
    const float sx = dx * c - dy * sn, sy = dx * sn + dy * c;
    return Sample(master, masterHalf + sx * toMaster, masterHalf + sy * toMaster);
  });
  return out;
}

// The picture turned counter-clockwise by degrees about its middle onto a new RGBA32 surface
// of width x height pixels centred on it, four bilinear samples a pixel.
SDL_Surface* Turn(const SDL_Surface& picture, int width, int height, float degrees) {
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!out) return nullptr;
  const float angle = degrees * 3.14159265f / 180.0f;
  const float c = std::cos(angle), sn = std::sin(angle);
  const float pictureHalfW = static_cast<float>(picture.w) * 0.5f, pictureHalfH = static_cast<float>(picture.h) * 0.5f;
  FillFromQuarterSamples(*out, [&](float dx, float dy) {
    return Sample(picture, pictureHalfW + dx * c - dy * sn, pictureHalfH + dx * sn + dy * c);
  });
  return out;
}

}  // namespace

// Gives an SVG rasterised at width x height and then turned by tenths of a degree. The texture is
// larger than width x height and has the picture at its centre. PNG sprites give null.
SDL_Texture* SpriteCache::GetTurned(const std::string& path, int width, int height, int tenths) {
  const Source& source = Load(path);
  if (!source.usable || source.empty || !source.svg) return nullptr;
  width = std::clamp(width, 1, kMaxParticlePixels);
  height = std::clamp(height, 1, kMaxParticlePixels);
  // C++ remainders keep the sign, hence the second step: -50 becomes 3550, and 3650 becomes 50, so
  // equal angles share one entry.
  tenths = ((tenths % 3600) + 3600) % 3600;
  auto key = std::make_tuple(path, width, height, tenths);
  // A found entry may itself hold null, from an attempt that failed; that null is returned without
  // another try.
  if (SDL_Texture* const* kept = m_turnedPictures.Find(key)) return *kept;
  const float degrees = static_cast<float>(tenths) / 10.0f;
  const float a = degrees * 3.14159265f / 180.0f;
  const float c = std::fabs(std::cos(a)), sn = std::fabs(std::sin(a));
  // The turned picture's extent, with a pixel for the edge's smoothing.
  const int boxW = static_cast<int>(std::ceil(static_cast<float>(width) * c + static_cast<float>(height) * sn)) + 1;
  const int boxH = static_cast<int>(std::ceil(static_cast<float>(width) * sn + static_cast<float>(height) * c)) + 1;
  SDL_Texture* texture = nullptr;
  SDL_Surface* raster = RasteriseSurface(path, source, width, height);
  SDL_Surface* picture = raster ? SDL_ConvertSurfaceFormat(raster, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  if (raster) SDL_FreeSurface(raster);
  if (picture && SDL_LockSurface(picture) == 0) {
    texture = TextureFromSurface(m_renderer, Turn(*picture, boxW, boxH, degrees));
    SDL_UnlockSurface(picture);
  }
  if (picture) SDL_FreeSurface(picture);
  m_turnedPictures.Add(std::move(key), texture);
  return texture;
}

// Resamples a shared square master instead of rasterising the SVG for each size and angle, which
// suits particles that change both often.
SpriteCache::Particle SpriteCache::GetParticle(const std::string& path, int pixels, int degrees) {
  const Source& source = Load(path);
  if (!source.usable || source.empty || !source.svg) return {};
  pixels = std::clamp(pixels, 1, kMaxParticlePixels);
  degrees = ((degrees % 360) + 360) % 360;
  auto key = std::make_tuple(path, pixels, degrees);
  if (const TurnedRaster* kept = m_turned.Find(key)) return {kept->texture, kept->pixels.get()};
  // The smallest power of two from 8 up that covers the size: 20 uses 32, as do all sizes from 17
  // to 32. From 9 pixels up the master is thus less than twice as large, so the quarter samples
  // lie under one master pixel apart and skip none.
  int masterSize = 8;
  while (masterSize < pixels) masterSize *= 2;
  // The null placeholder stays if rasterising fails, so a bad master is not retried until Clear.
  auto [it, added] = m_masters.try_emplace({path, masterSize}, nullptr);
  if (added) {
    SDL_Surface* raster = RasteriseSurface(path, source, masterSize, masterSize);
    it->second = raster ? SDL_ConvertSurfaceFormat(raster, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (raster) SDL_FreeSurface(raster);
  }
  TurnedRaster turned;
  if (it->second && SDL_LockSurface(it->second) == 0) {
    SDL_Surface* resampled = Resample(*it->second, pixels, degrees);
    // The texture takes a copy of the pixels and frees the surface it is made from.
    if (resampled) turned.pixels.reset(SDL_ConvertSurfaceFormat(resampled, SDL_PIXELFORMAT_ABGR8888, 0));
    turned.texture = TextureFromSurface(m_renderer, resampled);
    SDL_UnlockSurface(it->second);
  }
  // Taken before turned is moved into the cache; the pointers stay good because the move hands
  // over ownership without moving the surface or texture.
  const Particle particle{turned.texture, turned.texture ? turned.pixels.get() : nullptr};
  m_turned.Add(std::move(key), std::move(turned));
  return particle;
}

// The raster matches the requested size, within ClampSize's limits. pixels, when given, receives
// the matching surface, or null for a PNG, a failure or a raster above kMaxKeptPixels.
SDL_Texture* SpriteCache::Get(const std::string& path, int width, int height, const SDL_Surface** pixels) {
  if (pixels) *pixels = nullptr;
  const Source& source = Load(path);
  if (!source.usable || source.empty) return nullptr;
  if (!source.svg) return source.bitmap;
  const SizedRaster& raster = Rasterise(path, source, ClampSize(width), ClampSize(height));
  if (pixels) *pixels = raster.pixels.get();
  return raster.texture;
}

// Accepts a kept raster of a near enough size, so a sprite that grows or shrinks smoothly need not
// be rasterised at every step. Use Get where the texture must match the size pixel for pixel.
SDL_Texture* SpriteCache::GetScaled(const std::string& path, int width, int height) {
  const Source& source = Load(path);
  if (!source.usable || source.empty) return nullptr;
  if (!source.svg) return source.bitmap;
  width = ClampSize(width);
  height = ClampSize(height);
  // Drawn stretched to the rectangle either way, so a raster of another shape only differs in
  // how finely each side is sampled.
  const auto fits = [width, height](const std::tuple<std::string, int, int>& key, const SizedRaster& raster) {
    return raster.texture && RasterServes(std::get<1>(key), width) && RasterServes(std::get<2>(key), height);
  };
  if (const SizedRaster* kept = m_textures.Find({path, width, height}); kept && kept->texture) return kept->texture;
  const int widest = static_cast<int>(static_cast<float>(width) * kMaxDownscale);
  // Keys compare by path, then width, then height, so this range covers the path's rasters from
  // width to widest; heights are left to fits.
  if (const SizedRaster* near = m_textures.FindIf({path, width, 0}, {path, widest, kMaxPixels}, fits))
    return near->texture;
  // Rasterises at the stepped size, not the requested one, so later calls for nearby sizes can be
  // served by it. Clamping comes last because the step may pass kMaxPixels.
  return Rasterise(path, source, ClampSize(RasterStep(width)), ClampSize(RasterStep(height))).texture;
}

// Sources and masters take no part in this: they stay until Clear.
void SpriteCache::EndFrame() {
  m_textures.EndFrame();
  m_turned.EndFrame();
  m_turnedPictures.EndFrame();
}

}  // namespace engine
