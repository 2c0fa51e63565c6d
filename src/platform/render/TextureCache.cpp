#include "platform/render/TextureCache.h"

#include <SDL.h>

namespace engine {

SDL_Texture* TextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
  if (!surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  SDL_FreeSurface(surface);
  if (texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  }
  return texture;
}

void DestroyTexture(SDL_Texture* texture) {
  if (texture) SDL_DestroyTexture(texture);
}

}  // namespace engine
