#include "platform/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

#include "platform/anim/ParticleSystem.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/render/RectCover.h"
#include "platform/render/StaticLayer.h"
#include "platform/render/TintedBlend.h"
#include "platform/text/TextLines.h"
#include "platform/ui/Components.h"
#include "platform/ui/DrawList.h"

namespace engine {

namespace {

// Parts of one object's drawing: its image, then its text lines, then its particles.
constexpr int kFirstParticlePart = 1 << 20;
// The angle of an image is followed as a piece of its own, at this part less the image's.
constexpr int kAnglePart = -1;
// The angles a turning particle's raster is kept at, in degrees.
constexpr int kParticleTurnStep = 15;

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Where an object's rectangle lands in SDL pixels (y down): its centre, the signed pixels per
// local unit along its axes and its rotation (degrees counter-clockwise in the world).
struct Placement {
  float cx = 0, cy = 0;
  float sx = 1, sy = 1;
  float rotation = 0;

  // A point given in pixels from the rectangle's centre along the object's axes (y up).
  SDL_FPoint At(float x, float y) const {
    const float a = rotation * kDegToRad;
    const float c = std::cos(a), s = std::sin(a);
    return {cx + x * c - y * s, cy - (x * s + y * c)};
  }
};

SDL_RendererFlip FlipFor(float sx, float sy) {
  int flip = SDL_FLIP_NONE;
  if (sx < 0) flip |= SDL_FLIP_HORIZONTAL;
  if (sy < 0) flip |= SDL_FLIP_VERTICAL;
  return static_cast<SDL_RendererFlip>(flip);
}

}  // namespace

struct Renderer::Target {
  const Camera& camera;
  int width, height;
  float pixelsPerUnit;

  SDL_FPoint ToPixels(Vec3 world) const {
    const Vec3 s = camera.WorldToScreen(world, width, height);
    return {s.x, static_cast<float>(height) - s.y};
  }
  Placement Place(const SceneObject& object) const {
    const Vec3 centre = object.TransformPoint(
        {(0.5f - object.pivot.x) * object.rectSize.x, (0.5f - object.pivot.y) * object.rectSize.y, 0});
    const SDL_FPoint p = ToPixels(centre);
    const Vec3 scale = object.LossyScale();
    return {p.x, p.y, scale.x * pixelsPerUnit, scale.y * pixelsPerUnit, object.WorldRotationZ()};
  }
  // The clip rectangle of a mask in whole pixels; false when nothing is left visible.
  bool ClipRect(const RectF& world, SDL_Rect& out) const {
    const SDL_FPoint a = ToPixels({world.xMin, world.yMax, 0});
    const SDL_FPoint b = ToPixels({world.xMax, world.yMin, 0});
    const int x0 = static_cast<int>(std::lround(a.x)), y0 = static_cast<int>(std::lround(a.y));
    const int x1 = static_cast<int>(std::lround(b.x)), y1 = static_cast<int>(std::lround(b.y));
    out = {x0, y0, x1 - x0, y1 - y0};
    return out.w > 0 && out.h > 0;
  }
};

namespace {

// The command that draws texture (or a plain fill when texture is null) as a w x h pixel quad
// centred at p, turned by the world rotation, mirrored by negative scales; false when
// nothing would be seen.
}  // namespace

int ParticleRasterSize(float size) {
  const int pixels = static_cast<int>(std::lround(std::clamp(size, 1.0f, 512.0f)));
  // Small sparks step by one pixel, larger ones by about 6 % of their size, so a step is
  // never seen while a particle shrinks.
  const int step = pixels <= 16 ? 1 : pixels <= 32 ? 2 : pixels <= 64 ? 4 : 8;
  return std::max(1, (pixels + step / 2) / step * step);
}

namespace {

bool MakeQuad(DrawCommand& c, SDL_Texture* texture, SDL_Texture* white, SDL_FPoint p, float w, float h, float rotation,
              Color color, SDL_RendererFlip flip, bool snapToPixels = false) {
  SDL_FRect dst{p.x - std::fabs(w) * 0.5f, p.y - std::fabs(h) * 0.5f, std::fabs(w), std::fabs(h)};
  if (snapToPixels && rotation == 0) {
    // Glyphs drawn 1:1 on whole pixels stay sharp.
    dst.x = std::round(dst.x);
    dst.y = std::round(dst.y);
  }
  if (dst.w <= 0 || dst.h <= 0) return false;
  c.r = ToByte(color.r);
  c.g = ToByte(color.g);
  c.b = ToByte(color.b);
  c.a = ToByte(color.a);
  if (c.a == 0) return false;
  c.x = dst.x;
  c.y = dst.y;
  c.w = dst.w;
  c.h = dst.h;
  if (!texture && rotation == 0) {
    c.fill = true;
    return true;
  }
  if (!texture) texture = white;
  if (!texture) return false;
  c.texture = texture;
  // A fully visible picture without transparent pixels (the background) needs no blending,
  // which is most of the cost of a software-rendered frame.
  c.blend = !(c.a == 255 && IsOpaqueTexture(texture));
  // SDL turns clockwise on a y-down screen; the world turns counter-clockwise with y up.
  c.angle = -rotation;
  c.flip = flip;
  return true;
}

// Whether a command paints every pixel of a width x height target whatever lies under it: an
// opaque picture copied over all of it, so nothing drawn before it shows.
bool CoversTarget(const DrawCommand& c, int width, int height) {
  // A plain colour at full opacity paints its rectangle whatever its blending (the dark layer
  // behind a question the player must answer).
  const bool opaqueFill = c.fill && c.a == 255;
  if (c.clipped || c.angle != 0 || c.flip != 0) return false;
  if (!opaqueFill && (c.fill || c.blend || !c.texture)) return false;
  // SDL's software renderer cuts the destination down to whole pixels.
  return c.x <= 0 && c.y <= 0 && c.x + c.w >= static_cast<float>(width + 2) &&
         c.y + c.h >= static_cast<float>(height + 2);
}

// The position in `order` of the last command that covers the whole target, or order.size().
std::size_t LastCovering(const std::vector<DrawCommand>& frame, const std::vector<std::size_t>& order, int width,
                         int height) {
  for (std::size_t k = order.size(); k-- > 0;)
    if (CoversTarget(frame[order[k]], width, height)) return k;
  return order.size();
}

// The whole pixels of the bounds inside a width x height target; empty when none.
SDL_Rect PixelRect(const PixelBounds& b, int width, int height) {
  const int x0 = std::max(0, static_cast<int>(std::floor(b.x0)));
  const int y0 = std::max(0, static_cast<int>(std::floor(b.y0)));
  const int x1 = std::min(width, static_cast<int>(std::ceil(b.x1)));
  const int y1 = std::min(height, static_cast<int>(std::ceil(b.y1)));
  return {x0, y0, x1 - x0, y1 - y0};
}

// Whether SDL's software renderer draws the command other than as a plain copy of its
// texture's pixels (scaled, turned or mirrored), so that cutting it at a clip rectangle may
// move its samples: such a command is only drawn whole, never cut by a repair of the layer.
bool DrawnOnlyWhole(const DrawCommand& c) {
  if (c.fill || !c.texture) return false;
  if (c.angle != 0 || c.flip != 0) return true;
  int w = 0, h = 0;
  if (SDL_QueryTexture(c.texture, nullptr, nullptr, &w, &h) != 0) return true;
  // SDL's software renderer copies to the whole pixels it cuts the destination down to.
  return static_cast<int>(c.w) != w || static_cast<int>(c.h) != h;
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

std::int64_t Area(const SDL_Rect& r) { return std::int64_t{r.w} * r.h; }

// Adds r to rects, joined with those it overlaps as long as the joined rectangle is no larger
// than the parts put together (the squares of one crossword, their shadows and letters), so
// the pixels they share are copied or drawn once.
void AddJoined(std::vector<SDL_Rect>& rects, SDL_Rect r) {
  if (r.w <= 0 || r.h <= 0) return;
  for (std::size_t k = 0; k < rects.size();) {
    SDL_Rect joined;
    SDL_UnionRect(&rects[k], &r, &joined);
    if (Area(joined) <= Area(rects[k]) + Area(r)) {
      // The joined rectangle may now reach rectangles tried before: all are tried again.
      r = joined;
      rects[k] = rects.back();
      rects.pop_back();
      k = 0;
    } else {
      ++k;
    }
  }
  rects.push_back(r);
}

// Draws the command; within, when given, is a clip rectangle it is cut to as well; memory: the
// surface that renderer draws into when it is SDL's software renderer drawing onto its own
// surface (null otherwise).
void Execute(SDL_Renderer* renderer, const DrawCommand& c, const SDL_Rect* within = nullptr,
             SDL_Surface* memory = nullptr) {
  SDL_Rect clip{c.clipX, c.clipY, c.clipW, c.clipH};
  if (within && !c.clipped) {
    clip = *within;
  } else if (within && !SDL_IntersectRect(&clip, within, &clip)) {
    return;
  }
  const bool clipped = c.clipped || within;
  const Tint tint{c.r, c.g, c.b, c.a};
  if (memory && c.pixels && c.blend && !c.fill && c.angle == 0 && c.flip == 0 && static_cast<int>(c.w) == c.pixels->w &&
      static_cast<int>(c.h) == c.pixels->h && CanBlendTinted(*memory, *c.pixels, tint)) {
    // Whatever SDL still holds queued lands first; it places a copy at the whole pixels it
    // truncates to.
    SDL_RenderFlush(renderer);
    BlendTinted(*memory, clipped ? &clip : nullptr, *c.pixels, static_cast<int>(c.x), static_cast<int>(c.y), tint);
    return;
  }
  SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
  const SDL_FRect dst{c.x, c.y, c.w, c.h};
  if (c.fill) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer, &dst);
    return;
  }
  SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(c.texture, c.a);
  SDL_SetTextureBlendMode(c.texture, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  const auto flip = static_cast<SDL_RendererFlip>(c.flip);
  if (c.angle == 0 && flip == SDL_FLIP_NONE) {
    SDL_RenderCopyF(renderer, c.texture, nullptr, &dst);
    return;
  }
  SDL_RenderCopyExF(renderer, c.texture, nullptr, &dst, c.angle, nullptr, flip);
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, IResources& resources, FontFiles fonts)
    : m_renderer(renderer), m_fonts(std::move(fonts)), m_sprites(renderer, resources), m_texts(renderer, m_fonts) {
  SDL_RendererInfo info;
  m_software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

Renderer::~Renderer() {
  if (m_white) SDL_DestroyTexture(m_white);
  if (m_softDot) SDL_DestroyTexture(m_softDot);
  if (m_layer) SDL_DestroyTexture(m_layer);
}

SDL_Texture* Renderer::WhiteTexture() {
  if (m_white) return m_white;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return nullptr;
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 255));
  m_white = SDL_CreateTextureFromSurface(m_renderer, surface);
  SDL_FreeSurface(surface);
  if (m_white) SDL_SetTextureBlendMode(m_white, SDL_BLENDMODE_BLEND);
  return m_white;
}

SDL_Texture* Renderer::SoftDotTexture() {
  if (m_softDot) return m_softDot;
  constexpr int kSize = 64;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return nullptr;
  SDL_LockSurface(surface);
  for (int y = 0; y < kSize; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < kSize; ++x) {
      const float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
      const float d = std::sqrt(dx * dx + dy * dy);
      // Solid in the middle, fading smoothly to nothing at the edge.
      const float t = std::clamp((1.0f - d) / 0.6f, 0.0f, 1.0f);
      row[x] = SDL_MapRGBA(surface->format, 255, 255, 255, ToByte(t * t * (3 - 2 * t)));
    }
  }
  SDL_UnlockSurface(surface);
  m_softDot = SDL_CreateTextureFromSurface(m_renderer, surface);
  SDL_FreeSurface(surface);
  if (m_softDot) {
    SDL_SetTextureBlendMode(m_softDot, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(m_softDot, SDL_ScaleModeLinear);
  }
  return m_softDot;
}

void Renderer::Render(Engine& engine) {
  Screen& screen = engine.GetScreen();
  Render(engine.GetScene().Root(), engine.MainCamera(), screen.Width(), screen.Height());
}

void Renderer::Render(SceneObject& root, const Camera& camera, int width, int height) {
  BuildFrame(root, camera, width, height);
  DrawFrame();
}

bool Renderer::RenderIfChanged(Engine& engine) {
  Screen& screen = engine.GetScreen();
  BuildFrame(engine.GetScene().Root(), engine.MainCamera(), screen.Width(), screen.Height());
  const bool same = m_drawnBefore && m_frame == m_previous && m_width == m_previousWidth &&
                    m_height == m_previousHeight && clearColor == m_previousClear;
  if (same) {
    EndFrame();
    return false;
  }
  DrawFrame();
  return true;
}

void Renderer::BuildFrame(SceneObject& root, const Camera& camera, int width, int height) {
  m_frame.clear();
  m_width = width;
  m_height = height;
  if (width <= 0 || height <= 0) return;
  const Target target{camera, width, height, 1.0f / camera.UnitsPerPixel(height)};
  RectF stage;
  const bool staged = StageRect(camera, stage);
  for (const DrawItem& item : CollectDrawList(root, staged ? &stage : nullptr)) {
    if (item.alpha <= 0) continue;
    DrawCommand piece;
    piece.object = item.object->Id();
    piece.still = item.still;
    piece.changing = item.changing;
    if (item.clipped) {
      SDL_Rect clip;
      if (!target.ClipRect(item.clip, clip)) continue;
      piece.clipped = true;
      piece.clipX = clip.x;
      piece.clipY = clip.y;
      piece.clipW = clip.w;
      piece.clipH = clip.h;
    }
    AddImage(item, target, piece);
    AddText(item, target, piece);
    AddParticles(item, target, piece);
  }
  // What lies under a picture that covers the whole target is never seen: it is neither drawn
  // nor compared, so a screen moving under such a cover is a still frame.
  for (std::size_t k = m_frame.size(); k-- > 1;)
    if (CoversTarget(m_frame[k], width, height)) {
      m_frame.erase(m_frame.begin(), m_frame.begin() + static_cast<std::ptrdiff_t>(k));
      break;
    }
}

void Renderer::Clear() {
  SDL_RenderSetClipRect(m_renderer, nullptr);
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(m_renderer, ToByte(clearColor.r), ToByte(clearColor.g), ToByte(clearColor.b),
                         ToByte(clearColor.a));
  SDL_RenderClear(m_renderer);
}

void Renderer::DrawOver(const std::vector<std::size_t>& order) {
  // What a full-screen opaque picture (the background) hides need not be drawn; only done
  // offscreen, as a window's clear also paints the bars around the picture.
  const std::size_t covering = composeLayer ? LastCovering(m_frame, order, m_width, m_height) : order.size();
  if (covering == order.size()) Clear();
  SDL_Surface* const memory = SDL_GetRenderTarget(m_renderer) ? nullptr : memoryTarget;
  for (std::size_t k = covering == order.size() ? 0 : covering; k < order.size(); ++k)
    Execute(m_renderer, m_frame[order[k]], nullptr, memory);
}

void Renderer::DrawFrame() {
  std::optional<std::vector<std::size_t>> over;
  if (composeLayer && LayerFits() && m_layerClear == clearColor) over = CommandsOverLayer(m_frame, m_layerCommands);
  std::vector<SDL_Rect> repaired;
  if (!over && composeLayer && LayerFits() && !m_layerUnavailable && m_layerClear == clearColor)
    over = RepairLayer(repaired);
  bool composedNow = false;
  if (!over && composeLayer && !m_layerUnavailable && m_drawnBefore) {
    over = ComposeLayer();
    composedNow = over.has_value();
  }
  if (over) {
    // The settled commands are drawn into the layer first and reach the target with the
    // layer's pixels, so a crossword that appears is drawn once, not over the layer and again
    // into it.
    const std::vector<int> sameFrames = m_overHistory.Note(m_frame, *over);
    const std::vector<std::size_t> added = AddSettledToLayer(*over, sameFrames);
    std::vector<bool> isAdded(m_frame.size(), false);
    for (const std::size_t i : added) isAdded[i] = true;
    std::vector<SDL_Rect> touched, addedRects;
    // The particles of one system overlap heavily: one rectangle around them is restored
    // instead of each one's, as long as it is no larger than theirs put together.
    std::int64_t mergedArea = 0;
    ObjectId mergedObject{};
    for (const std::size_t i : *over) {
      const DrawCommand& c = m_frame[i];
      const SDL_Rect r = PixelRect(BoundsOf(c), m_width, m_height);
      if (r.w <= 0 || r.h <= 0) continue;
      if (isAdded[i]) {
        AddJoined(addedRects, r);
        continue;
      }
      const std::int64_t area = std::int64_t{r.w} * r.h;
      if (c.part >= kFirstParticlePart && !touched.empty() && mergedArea > 0 && c.object == mergedObject) {
        SDL_Rect joined;
        SDL_UnionRect(&touched.back(), &r, &joined);
        if (std::int64_t{joined.w} * joined.h <= mergedArea + area) {
          touched.back() = joined;
          mergedArea += area;
          continue;
        }
      }
      touched.push_back(r);
      mergedArea = c.part >= kFirstParticlePart ? area : 0;
      mergedObject = c.object;
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetTextureBlendMode(m_layer, SDL_BLENDMODE_NONE);
    const bool scaled = LayerPixelWidth() != m_width || LayerPixelHeight() != m_height;
    if (targetKeepsPixels && m_targetShowsLayer && !composedNow && !scaled) {
      // The target differs from the layer only where commands were drawn over it last frame.
      // The pieces overlap (and the places mended in the layer overlap them), so the pixels
      // of them all are copied once each.
      std::vector<SDL_Rect> restored = m_touchedOverLayer;
      restored.insert(restored.end(), touched.begin(), touched.end());
      restored.insert(restored.end(), addedRects.begin(), addedRects.end());
      restored.insert(restored.end(), repaired.begin(), repaired.end());
      for (const SDL_Rect& r : DisjointCover(restored)) SDL_RenderCopy(m_renderer, m_layer, &r, &r);
    } else {
      CopyWholeLayer();
    }
    ++m_framesOverLayer;
    for (const std::size_t i : *over)
      if (!isAdded[i]) Execute(m_renderer, m_frame[i], nullptr, memoryTarget);
    m_touchedOverLayer = std::move(touched);
    m_targetShowsLayer = true;
  } else {
    std::vector<std::size_t> all(m_frame.size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
    DrawOver(all);
    m_targetShowsLayer = false;
    m_overHistory.Clear();
  }
  SDL_RenderSetClipRect(m_renderer, nullptr);
  m_previous.swap(m_frame);
  m_previousWidth = m_width;
  m_previousHeight = m_height;
  m_previousClear = clearColor;
  m_drawnBefore = true;
  EndFrame();
}

std::optional<std::vector<std::size_t>> Renderer::ComposeLayer() {
  m_layerCommands.clear();
  if (m_previousWidth != m_width || m_previousHeight != m_height) return std::nullopt;
  const std::vector<std::size_t> inLayer = PlanStaticLayer(m_frame, m_previous);
  if (inLayer.empty()) return std::nullopt;
  if (!LayerFits()) {
    if (m_layer) SDL_DestroyTexture(m_layer);
    m_layer = SDL_RenderTargetSupported(m_renderer)
                  ? SDL_CreateTexture(m_renderer, layerFormat ? layerFormat : std::uint32_t{SDL_PIXELFORMAT_ARGB8888},
                                      SDL_TEXTUREACCESS_TARGET, LayerPixelWidth(), LayerPixelHeight())
                  : nullptr;
    m_layerWidth = m_width;
    m_layerHeight = m_height;
    m_layerPixelWidth = LayerPixelWidth();
    m_layerPixelHeight = LayerPixelHeight();
    if (!m_layer) {
      // Drawing every command each frame still gives the picture.
      LogWarning(std::string("composed layer unavailable: ") + SDL_GetError());
      m_layerUnavailable = true;
      return std::nullopt;
    }
  }
  SDL_Texture* const screen = SDL_GetRenderTarget(m_renderer);
  if (!TargetLayer()) {
    LogWarning(std::string("composed layer cannot be drawn into: ") + SDL_GetError());
    m_layerUnavailable = true;
    return std::nullopt;
  }
  DrawOver(inLayer);
  ++m_layersComposed;
  for (const std::size_t i : inLayer) m_layerCommands.push_back(m_frame[i]);
  SDL_RenderSetClipRect(m_renderer, nullptr);
  SDL_SetRenderTarget(m_renderer, screen);
  m_layerClear = clearColor;
  std::vector<std::size_t> over;
  std::size_t next = 0;
  for (std::size_t i = 0; i < m_frame.size(); ++i) {
    if (next < inLayer.size() && inLayer[next] == i)
      ++next;
    else
      over.push_back(i);
  }
  return over;
}

std::optional<std::vector<std::size_t>> Renderer::RepairLayer(std::vector<SDL_Rect>& repaired) {
  repaired.clear();
  const LayerRepair plan = PlanLayerRepair(m_frame, m_layerCommands);
  if (plan.kept.empty()) return std::nullopt;
  for (const PixelBounds& bounds : plan.dirty) AddJoined(repaired, PixelRect(bounds, m_width, m_height));
  // A kept command that is only drawn whole widens every rectangle that cuts it.
  std::vector<SDL_Rect> keptRects;
  std::vector<bool> whole;
  keptRects.reserve(plan.kept.size());
  for (const std::size_t i : plan.kept) {
    keptRects.push_back(PixelRect(BoundsOf(m_frame[i]), m_width, m_height));
    whole.push_back(DrawnOnlyWhole(m_frame[i]));
  }
  for (SDL_Rect& r : repaired)
    for (bool widened = true; widened;) {
      widened = false;
      for (std::size_t k = 0; k < keptRects.size(); ++k)
        if (whole[k] && SDL_HasIntersection(&r, &keptRects[k]) && !Contains(r, keptRects[k])) {
          SDL_UnionRect(&r, &keptRects[k], &r);
          widened = true;
        }
    }
  // Mending most of the layer costs as much as composing it afresh, which also takes in what
  // settled over it.
  std::int64_t area = 0;
  for (const SDL_Rect& r : repaired) area += Area(r);
  if (area * 4 > std::int64_t{m_width} * m_height * 3) {
    repaired.clear();
    return std::nullopt;
  }
  SDL_Texture* const screen = SDL_GetRenderTarget(m_renderer);
  if (!repaired.empty()) {
    if (!TargetLayer()) {
      repaired.clear();
      return std::nullopt;
    }
    // As ComposeLayer draws: from the last picture that covers everything, or from the clear
    // colour; each rectangle gets exactly the kept commands' pixels.
    const std::size_t covering = LastCovering(m_frame, plan.kept, m_width, m_height);
    for (const SDL_Rect& r : repaired) {
      std::size_t k = covering;
      if (covering == plan.kept.size()) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(m_renderer, ToByte(clearColor.r), ToByte(clearColor.g), ToByte(clearColor.b),
                               ToByte(clearColor.a));
        SDL_RenderFillRect(m_renderer, &r);
        k = 0;
      }
      for (; k < plan.kept.size(); ++k)
        if (SDL_HasIntersection(&r, &keptRects[k])) Execute(m_renderer, m_frame[plan.kept[k]], &r);
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderTarget(m_renderer, screen);
  }
  ++m_layersRepaired;
  m_layerCommands.clear();
  std::vector<bool> inLayer(m_frame.size(), false);
  for (const std::size_t i : plan.kept) {
    m_layerCommands.push_back(m_frame[i]);
    inLayer[i] = true;
  }
  std::vector<std::size_t> over;
  for (std::size_t i = 0; i < m_frame.size(); ++i)
    if (!inLayer[i]) over.push_back(i);
  return over;
}

std::vector<std::size_t> Renderer::AddSettledToLayer(const std::vector<std::size_t>& over,
                                                     const std::vector<int>& sameFrames) {
  const std::vector<std::size_t> added = PlanLayerAdditions(m_frame, over, sameFrames, kSettledFrames);
  if (added.empty()) return added;
  // Drawn over the layer's pixels: the layer now holds what it held and these on top.
  SDL_Texture* const screen = SDL_GetRenderTarget(m_renderer);
  if (!TargetLayer()) return {};  // they stay drawn over it
  for (const std::size_t i : added) Execute(m_renderer, m_frame[i]);
  m_commandsAddedToLayer += static_cast<std::int64_t>(added.size());
  SDL_RenderSetClipRect(m_renderer, nullptr);
  SDL_SetRenderTarget(m_renderer, screen);
  std::vector<bool> inLayer(m_frame.size(), true);
  for (const std::size_t i : over) inLayer[i] = false;
  for (const std::size_t i : added) inLayer[i] = true;
  m_layerCommands.clear();
  for (std::size_t i = 0; i < m_frame.size(); ++i)
    if (inLayer[i]) m_layerCommands.push_back(m_frame[i]);
  return added;
}

bool Renderer::LayerFits() const {
  return m_layer && m_layerWidth == m_width && m_layerHeight == m_height && m_layerPixelWidth == LayerPixelWidth() &&
         m_layerPixelHeight == LayerPixelHeight();
}

bool Renderer::TargetLayer() {
  // Setting a target resets SDL's scale to 1; the target's (the window's) comes back with it.
  if (SDL_SetRenderTarget(m_renderer, m_layer) != 0) return false;
  if (m_layerPixelWidth != m_width || m_layerPixelHeight != m_height)
    SDL_RenderSetScale(m_renderer, static_cast<float>(m_layerPixelWidth) / static_cast<float>(m_width),
                       static_cast<float>(m_layerPixelHeight) / static_cast<float>(m_height));
  return true;
}

void Renderer::CopyWholeLayer() {
  float sx = 1, sy = 1;
  SDL_RenderGetScale(m_renderer, &sx, &sy);
  SDL_RenderSetScale(m_renderer, 1, 1);
  SDL_RenderCopy(m_renderer, m_layer, nullptr, nullptr);
  SDL_RenderSetScale(m_renderer, sx, sy);
}

void Renderer::Invalidate() {
  m_drawnBefore = false;
  m_targetShowsLayer = false;
}

void Renderer::EndFrame() {
  m_pieceSizes.EndFrame();
  m_sprites.EndFrame();
  m_texts.EndFrame();
}

void Renderer::AddImage(const DrawItem& item, const Target& target, DrawCommand piece) {
  const SceneObject& object = *item.object;
  const Image* image = object.GetComponent<Image>();
  if (!image || !image->enabled || !object.hasRect) return;
  if (const Mask* mask = object.GetComponent<Mask>(); mask && !mask->showMaskGraphic) return;
  Color color = image->color;
  if (const Button* button = object.GetComponent<Button>()) color = color * button->CurrentTint();
  color.a *= item.alpha;
  if (color.a <= 0) return;
  const Placement place = target.Place(object);
  float w = object.rectSize.x * place.sx, h = object.rectSize.y * place.sy;
  SDL_Texture* texture = nullptr;
  if (!image->sprite.empty()) {
    if (image->preserveAspect) {
      // Fit the sprite's own proportions inside the rectangle.
      if (const auto natural = m_sprites.NaturalSize(image->sprite); natural && natural->x > 0 && natural->y > 0) {
        const float k = std::min(std::fabs(w) / natural->x, std::fabs(h) / natural->y);
        w = std::copysign(natural->x * k, w);
        h = std::copysign(natural->y * k, h);
      }
    }
    const int pixelsW = static_cast<int>(std::lround(std::fabs(w)));
    const int pixelsH = static_cast<int>(std::lround(std::fabs(h)));
    const bool atRest = m_pieceSizes.AtRest(piece.object, piece.part, pixelsW, pixelsH);
    // A turned picture whose size and angle hold is copied 1:1 from a raster turned once (by
    // our resampling, not SDL's: the frames before it held are drawn by SDL).
    const int tenths = static_cast<int>(std::lround(place.rotation * 10.0f));
    if (m_software && tenths % 3600 != 0 && w > 0 && h > 0 && atRest &&
        m_pieceSizes.Held(piece.object, kAnglePart - piece.part, tenths, 0)) {
      if (SDL_Texture* turned = m_sprites.GetTurned(image->sprite, pixelsW, pixelsH, tenths)) {
        int boxW = 0, boxH = 0;
        SDL_QueryTexture(turned, nullptr, nullptr, &boxW, &boxH);
        const SDL_FPoint at = place.At(0, 0);
        const float halfW = static_cast<float>(boxW) * 0.5f, halfH = static_cast<float>(boxH) * 0.5f;
        const SDL_FPoint snapped{std::round(at.x - halfW) + halfW, std::round(at.y - halfH) + halfH};
        if (MakeQuad(piece, turned, nullptr, snapped, static_cast<float>(boxW), static_cast<float>(boxH), 0, color,
                     SDL_FLIP_NONE))
          m_frame.push_back(piece);
        return;
      }
    }
    texture = atRest ? m_sprites.Get(image->sprite, pixelsW, pixelsH, &piece.pixels)
                     : m_sprites.GetScaled(image->sprite, pixelsW, pixelsH);
    if (!texture) return;
  }
  if (MakeQuad(piece, texture, WhiteTexture(), place.At(0, 0), w, h, place.rotation, color, FlipFor(w, h)))
    m_frame.push_back(piece);
}

void Renderer::AddText(const DrawItem& item, const Target& target, const DrawCommand& base) {
  const SceneObject& object = *item.object;
  const Text* text = object.GetComponent<Text>();
  if (!text || text->text.empty()) return;
  const float alpha = text->color.a * item.alpha;
  if (alpha <= 0) return;
  // The glyphs are rendered in the text's colour; drawing only fades them.
  const std::uint32_t rgb = (std::uint32_t{ToByte(text->color.r)} << 16) | (std::uint32_t{ToByte(text->color.g)} << 8) |
                            std::uint32_t{ToByte(text->color.b)};
  const Color color{1, 1, 1, alpha};
  const Placement place = target.Place(object);
  const int drawnSize = text->DrawnFontSize();
  const int pixelSize = static_cast<int>(std::lround(static_cast<float>(drawnSize) * std::fabs(place.sy)));
  if (pixelSize <= 0) return;
  // A non-uniform scale stretches the glyphs sideways.
  const float stretch = place.sy != 0 ? std::fabs(place.sx / place.sy) : 1.0f;
  const float mirrorX = place.sx < 0 ? -1.0f : 1.0f, mirrorY = place.sy < 0 ? -1.0f : 1.0f;
  // Aligned text keeps the text's margin from the rectangle's edges.
  const Vec2 inner = text->InnerBox();
  const float rectW = std::fabs(std::max(0.0f, inner.x) * place.sx),
              rectH = std::fabs(std::max(0.0f, inner.y) * place.sy);
  const std::string laidOut = text->LaidOutText(drawnSize);
  const auto lines = SplitLines(laidOut);
  // Text whose size is changing is drawn scaled from lines rendered at a few nearby sizes, and
  // laid out with the metrics of the nearest of them, so no font is opened per frame.
  const bool atRest = m_pieceSizes.AtRest(base.object, 1, pixelSize, 0);
  const int metricsSize = atRest ? pixelSize : std::min(RasterStep(pixelSize), FontCache::kMaxSize);
  const float metricsScale = static_cast<float>(pixelSize) / static_cast<float>(metricsSize);
  const auto metrics = m_texts.LineMetrics(metricsSize, text->Style());
  const float lineSkip = static_cast<float>(metrics.lineSkip) * metricsScale;
  const float blockH = static_cast<float>(metrics.height) * metricsScale +
                       lineSkip * static_cast<float>(static_cast<int>(lines.size()) - 1);
  float top = 0;
  switch (text->alignment) {
    case TextAlign::UpperLeft:
    case TextAlign::UpperCenter:
    case TextAlign::UpperRight:
      top = rectH * 0.5f;
      break;
    case TextAlign::MiddleLeft:
    case TextAlign::MiddleCenter:
    case TextAlign::MiddleRight:
      top = blockH * 0.5f;
      break;
    case TextAlign::LowerLeft:
    case TextAlign::LowerCenter:
    case TextAlign::LowerRight:
      top = -rectH * 0.5f + blockH;
      break;
  }
  const int column = static_cast<int>(text->alignment) % 3;  // 0 left, 1 centre, 2 right
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string lineText(lines[i]);
    const TextTexture line = atRest ? m_texts.Get(lineText, pixelSize, text->Style(), rgb)
                                    : m_texts.GetScaled(lineText, pixelSize, text->Style(), rgb);
    if (!line.texture) continue;
    const float scale = static_cast<float>(pixelSize) / static_cast<float>(line.pixelSize);
    const float lineW = static_cast<float>(line.width) * scale * stretch;
    const float lineH = static_cast<float>(line.height) * scale;
    const float x = column == 0 ? -rectW * 0.5f + lineW * 0.5f : column == 2 ? rectW * 0.5f - lineW * 0.5f : 0.0f;
    const float y = top - static_cast<float>(i) * lineSkip - lineH * 0.5f;
    DrawCommand piece = base;
    piece.part = 1 + static_cast<int>(i);
    piece.pixels = line.pixels.get();
    if (MakeQuad(piece, line.texture, nullptr, place.At(x * mirrorX, y * mirrorY), lineW * mirrorX, lineH * mirrorY,
                 place.rotation, color, FlipFor(mirrorX, mirrorY), stretch == 1.0f && scale == 1.0f))
      m_frame.push_back(piece);
  }
}

void Renderer::AddParticles(const DrawItem& item, const Target& target, const DrawCommand& base) {
  const SceneObject& object = *item.object;
  const ParticleSystem* system = object.GetComponent<ParticleSystem>();
  if (!system || system->Particles().empty()) return;
  const Vec3 scale = object.LossyScale();
  const float objectScale = (std::fabs(scale.x) + std::fabs(scale.y)) * 0.5f;
  const float objectRotation = object.WorldRotationZ();
  int index = -1;
  for (const Particle& particle : system->Particles()) {
    ++index;
    const Vec3 world = system->worldSpace ? particle.position : object.TransformPoint(particle.position);
    const float size = particle.size * (system->worldSpace ? 1.0f : objectScale) * target.pixelsPerUnit;
    if (size < 0.5f) continue;
    Color color = particle.color;
    color.a *= item.alpha;
    if (color.a <= 0) continue;
    const float rotation = particle.rotation + (system->worldSpace ? 0.0f : objectRotation);
    DrawCommand piece = base;
    piece.part = kFirstParticlePart + index;
    if (system->sprite.empty()) {
      if (MakeQuad(piece, SoftDotTexture(), nullptr, target.ToPixels(world), size, size, rotation, color,
                   SDL_FLIP_NONE))
        m_frame.push_back(piece);
      continue;
    }
    // Particles change size all the time. Each is drawn 1:1 from a raster of its size rounded
    // to a few pixels, on whole pixels: a copy of the same size is a plain blit, while a scaled
    // one costs several times as much in a software-rendered frame, and a burst rasterises
    // the SVG once per step, not once per particle.
    // A turning particle is drawn from a raster turned to the nearest kParticleTurnStep degrees,
    // as a copy turned by SDL's software renderer makes a new surface each time.
    const int pixels = ParticleRasterSize(size);
    const int turn = static_cast<int>(std::lround(rotation / kParticleTurnStep)) * kParticleTurnStep;
    float drawnRotation = 0;
    const SpriteCache::Particle raster = m_sprites.GetParticle(system->sprite, pixels, turn);
    SDL_Texture* texture = raster.texture;
    piece.pixels = raster.pixels;
    if (!texture) {
      texture = m_sprites.Get(system->sprite, pixels, pixels);  // a bitmap, turned as it is drawn
      drawnRotation = rotation;
    }
    if (!texture) continue;
    const SDL_FPoint at = target.ToPixels(world);
    const float half = static_cast<float>(pixels) * 0.5f;
    const SDL_FPoint snapped{std::round(at.x - half) + half, std::round(at.y - half) + half};
    const auto drawn = static_cast<float>(pixels);
    if (MakeQuad(piece, texture, nullptr, snapped, drawn, drawn, drawnRotation, color, SDL_FLIP_NONE))
      m_frame.push_back(piece);
  }
}

}  // namespace engine
