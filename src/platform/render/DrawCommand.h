#pragma once
// One quad as it is handed to SDL: a texture or a plain fill at a pixel rectangle, turned,
// mirrored, tinted and clipped. A drawn frame is a list of these; two equal lists give equal
// pixels, which lets the renderer skip a frame that did not change and keep the commands that
// stay the same composed in a layer.
#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

struct DrawCommand {
  // The drawn piece: an object's image (part 0), a line of its text, or one of its particles.
  ObjectId object;
  int part = 0;
  SDL_Texture* texture = nullptr;  // with fill: unused
  // The texture's pixels in memory, when kept (particles): blended straight onto a target in
  // memory instead of through SDL.
  const SDL_Surface* pixels = nullptr;
  bool fill = false;                 // a plain rectangle of the colour
  float x = 0, y = 0, w = 0, h = 0;  // destination pixels, top left, y down
  double angle = 0;                  // degrees clockwise, as SDL turns
  int flip = 0;                      // SDL_RendererFlip
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  bool blend = true;  // false: the texture is opaque and fully visible, copied as it is
  bool clipped = false;
  int clipX = 0, clipY = 0, clipW = 0, clipH = 0;
  bool still = false;     // part of a StillPicture: settled from the frame it appears
  bool changing = false;  // part of a ChangingPicture: never goes into the layer

  friend bool operator==(const DrawCommand&, const DrawCommand&) = default;
};

// The pixels a command may touch, as a rectangle with a margin for SDL's rounding.
struct PixelBounds {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Overlaps(const PixelBounds& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};
PixelBounds BoundsOf(const DrawCommand& command);

}  // namespace engine
