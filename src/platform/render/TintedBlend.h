#pragma once
// Blends a tinted, faded picture onto a surface in memory with the very arithmetic of SDL's
// software renderer (colour and alpha modulation, then "source over"), so the pixels are the
// same as SDL_RenderCopy gives, at a fraction of its cost: SDL runs such a copy through its
// generic per-pixel blitter and remaps the texture whenever its tint changes, which made the
// particles of a flight most of a software-rendered frame.
#include <cstdint>

struct SDL_Rect;
struct SDL_Surface;

namespace engine {

struct Tint {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

// Whether BlendTinted draws this picture onto this target with SDL's result: both surfaces
// are ABGR8888, and the tint modulates (SDL blends an untinted picture by other arithmetic).
bool CanBlendTinted(const SDL_Surface& target, const SDL_Surface& picture, Tint tint);
// Draws the picture 1:1 with its top left at (x, y) onto the target, clipped to clip (null:
// the whole target), as SDL_RenderCopy does with this tint and SDL_BLENDMODE_BLEND.
void BlendTinted(SDL_Surface& target, const SDL_Rect* clip, const SDL_Surface& picture, int x, int y, Tint tint);

}  // namespace engine
