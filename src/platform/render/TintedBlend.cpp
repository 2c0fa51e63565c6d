/*
 * Blends a tinted picture onto a surface in memory, with the same integer arithmetic in a scalar
 * and an SSE2 form. BlendTinted cuts the picture to the clip and the target, then passes each
 * visible row to BlendRow. That takes four pixels at a time where SSE2 exists and finishes with
 * BlendPixel, so the two paths must round alike or row ends would differ in shade.
 */
#include "platform/render/TintedBlend.h"

#include <SDL.h>

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// x / 255 rounded down, exact for every x up to 255 * 255.
inline std::uint32_t Div255(std::uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// One pixel: the picture's colour times the tint, premultiplied by its alpha, over the target's.
inline std::uint32_t BlendPixel(std::uint32_t s, std::uint32_t d, Tint t) {
  // Example: picture alpha 128 and tint alpha 128 give a = 64 and k = 191. A red of 200 with full
  // tint becomes 50, a target red of 100 becomes 74, and 124 is stored.
  const std::uint32_t a = Div255((s >> 24) * t.a);
  const std::uint32_t r = Div255(Div255((s & 255) * t.r) * a);
  const std::uint32_t g = Div255(Div255(((s >> 8) & 255) * t.g) * a);
  const std::uint32_t b = Div255(Div255(((s >> 16) & 255) * t.b) * a);
  const std::uint32_t k = 255 - a;
  // No channel carries into its neighbour: the picture's part is at most a and the target's at
  // most 255 - a.
  return (r + Div255(k * (d & 255))) | (g + Div255(k * ((d >> 8) & 255))) << 8 |
         (b + Div255(k * ((d >> 16) & 255))) << 16 | (a + Div255(k * (d >> 24))) << 24;
}

#if defined(__SSE2__)
// Div255 on eight 16-bit lanes.
inline __m128i Div255x8(__m128i x) {
  // The largest product, 65025, gives a sum of 65280, which still fits an unsigned 16-bit lane;
  // the shifts must therefore be logical, not arithmetic.
  const __m128i one = _mm_set1_epi16(1);
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
}

// Two pixels widened to 16-bit lanes (r, g, b, a, r, g, b, a).
inline __m128i BlendTwo(__m128i s, __m128i d, __m128i tint) {
  s = Div255x8(_mm_mullo_epi16(s, tint));
  // Each pixel's alpha in its colour lanes and 255 in its alpha lane: the colour is
  // premultiplied, the alpha stays.
  const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
  // The arguments run from the highest lane down, so -1 marks lanes 7 and 3, the two alphas.
  const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  const __m128i premultiply =
      _mm_or_si128(_mm_andnot_si128(alphaLanes, alpha), _mm_and_si128(alphaLanes, _mm_set1_epi16(255)));
  s = Div255x8(_mm_mullo_epi16(s, premultiply));
  // Uses the tinted alpha from before premultiplying, in all four lanes, so the target's alpha is
  // weighted like its colours.
  const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
  return _mm_add_epi16(s, Div255x8(_mm_mullo_epi16(d, keep)));
}
#endif

void BlendRow(std::uint32_t* dst, const std::uint32_t* src, int n, Tint t) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  // Listed from the highest lane down, which puts r in lane 0, where the lowest byte of an
  // ABGR8888 pixel lands.
  const __m128i tint = _mm_set_epi16(t.a, t.b, t.g, t.r, t.a, t.b, t.g, t.r);
  for (; i + 4 <= n; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    const __m128i low = BlendTwo(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), tint);
    const __m128i high = BlendTwo(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), tint);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(low, high));
  }
#endif
  // The rest of the row: of 10 pixels the SSE2 loop does 8 and this does 2. Without SSE2 it does
  // the whole row.
  for (; i < n; ++i) dst[i] = BlendPixel(src[i], dst[i], t);
}

}  // namespace

bool CanBlendTinted(const SDL_Surface& target, const SDL_Surface& picture, Tint tint) {
  const bool modulates = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
  return modulates && target.format->format == SDL_PIXELFORMAT_ABGR8888 &&
         picture.format->format == SDL_PIXELFORMAT_ABGR8888;
}

// Reads and writes four-byte pixels without checking formats, so the caller asks CanBlendTinted
// first.
void BlendTinted(SDL_Surface& target, const SDL_Rect* clip, const SDL_Surface& picture, int x, int y, Tint tint) {
  const SDL_Rect whole{0, 0, target.w, target.h};
  SDL_Rect area = whole;
  if (clip && !SDL_IntersectRect(&whole, clip, &area)) return;
  const SDL_Rect placed{x, y, picture.w, picture.h};
  SDL_Rect drawn;
  if (!SDL_IntersectRect(&area, &placed, &drawn)) return;
  for (int row = 0; row < drawn.h; ++row) {
    auto* dst = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target.pixels) +
                                                 static_cast<std::ptrdiff_t>(drawn.y + row) * target.pitch) +
                drawn.x;
    // The source starts where clipping cut the picture: placed at x = -3 on an unclipped target,
    // drawn.x is 0 and the first 3 columns are skipped.
    const auto* src =
        reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(picture.pixels) +
                                               static_cast<std::ptrdiff_t>(drawn.y - y + row) * picture.pitch) +
        (drawn.x - x);
    BlendRow(dst, src, drawn.w, tint);
  }
}

}  // namespace engine
