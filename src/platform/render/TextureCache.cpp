/*
 * Makes textures from surfaces and picks the sizes at which pictures are rasterised.
 * TextureFromSurface scans the surface for transparency and records the answer in the texture's
 * user data, where IsOpaqueTexture reads it back without touching pixels.
 */
#include "platform/render/TextureCache.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

namespace {
char gOpaqueMark;  // the user data of textures without a transparent pixel

// Answers false when the pixels cannot be examined, so such a texture is still blended.
bool IsOpaque(SDL_Surface* surface) {
  if (!SDL_ISPIXELFORMAT_ALPHA(surface->format->format)) return true;
  if (surface->format->BytesPerPixel != 4 || SDL_LockSurface(surface) != 0) return false;
  bool opaque = true;
  for (int y = 0; y < surface->h && opaque; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      if ((row[x] & surface->format->Amask) != surface->format->Amask) {
        opaque = false;
        break;
      }
    }
  }
  SDL_UnlockSurface(surface);
  return opaque;
}
}  // namespace

SDL_Texture* TextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
  if (!surface) return nullptr;
  // Must come before the surface is freed below; the surface is gone even when no texture could be
  // made.
  const bool opaque = IsOpaque(surface);
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  SDL_FreeSurface(surface);
  if (texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    if (opaque) SDL_SetTextureUserData(texture, &gOpaqueMark);
  }
  return texture;
}

// The loop stops at the largest power of two below pixels: 24 gives power 16 and between 23, so
// the step is 32, and 32 itself also stays 32.
int RasterStep(int pixels) {
  if (pixels <= 16) return std::max(pixels, 1);
  // 16, 23, 32, 46, 64, 91, 128, 181, ...: each power of two and that times 181/128 (about
  // the square root of two), rounded up.
  int power = 16;
  while (power * 2 < pixels) power *= 2;
  const int between = (power * 181 + 127) / 128;
  return pixels <= between ? between : power * 2;
}

bool IsOpaqueTexture(SDL_Texture* texture) { return texture && SDL_GetTextureUserData(texture) == &gOpaqueMark; }

void DestroyTexture(SDL_Texture* texture) {
  if (texture) SDL_DestroyTexture(texture);
}

}  // namespace engine
