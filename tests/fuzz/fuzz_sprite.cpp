// A sprite's SVG document: the size check the sprite cache makes and the document restated at
// a drawing size. With FUZZ_SPRITE_RASTERISE set, the restated document is also rasterised as
// the cache would and must come out at the stated size; that is off by default because
// SDL_image's rasteriser still crashes on some numbers (a gradient end at 2e302) that no check
// of the game keeps from it yet.
#include <SDL_image.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzEngine.h"
#include "platform/render/SvgSize.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool rasterise = std::getenv("FUZZ_SPRITE_RASTERISE") != nullptr;
  const std::string text(reinterpret_cast<const char*>(data), size);
  FuzzEngine fuzz;
  if (!engine::SvgNaturalSize(text)) return 0;
  const auto sized = engine::SvgAtSize(text, 48, 32);
  FuzzCheck(sized.has_value(), "a usable document can be restated at any size");
  const auto restated = engine::SvgNaturalSize(*sized);
  FuzzCheck(restated && restated->x == 48 && restated->y == 32, "a restated document states the new size");
  if (!rasterise) return 0;

  SDL_RWops* rw = SDL_RWFromConstMem(sized->data(), static_cast<int>(sized->size()));
  if (SDL_Surface* surface = rw ? IMG_LoadSVG_RW(rw) : nullptr) {
    FuzzCheck(surface->w == 48 && surface->h == 32, "a restated document is rasterised at the stated size");
    SDL_FreeSurface(surface);
  }
  if (rw) SDL_RWclose(rw);
  return 0;
}
