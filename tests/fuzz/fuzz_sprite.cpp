// A sprite's SVG document, taken as the sprite cache takes it: the size check, the check before
// the rasteriser, the document restated at a drawing size and rasterised, which must give
// exactly that size.
#include <SDL_image.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzEngine.h"
#include "platform/render/SvgCheck.h"
#include "platform/render/SvgSize.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  FuzzEngine fuzz;
  if (!engine::SvgNaturalSize(text)) return 0;
  const auto sized = engine::SvgAtSize(text, 48, 32);
  FuzzCheck(sized.has_value(), "a usable document can be restated at any size");
  const auto restated = engine::SvgNaturalSize(*sized);
  FuzzCheck(restated && restated->x == 48 && restated->y == 32, "a restated document states the new size");
  // A refused sprite is drawn as an empty image: it never reaches the rasteriser.
  if (engine::SvgProblem(text)) return 0;

  SDL_RWops* rw = SDL_RWFromConstMem(sized->data(), static_cast<int>(sized->size()));
  if (SDL_Surface* surface = rw ? IMG_LoadSVG_RW(rw) : nullptr) {
    FuzzCheck(surface->w == 48 && surface->h == 32, "a restated document is rasterised at the stated size");
    SDL_FreeSurface(surface);
  }
  if (rw) SDL_RWclose(rw);
  return 0;
}
