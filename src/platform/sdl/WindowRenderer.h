#pragma once
// The renderer a window draws with: SDL's accelerated one with presents synchronised to the
// display, unless that is OpenGL rasterised on the processor (a machine without a graphics
// driver, a virtual display), where SDL's software renderer on the window's own framebuffer
// draws the same frames for a fraction of the processor time. An SDL_RENDER_DRIVER set by
// the user is left to SDL.
struct SDL_Window;
struct SDL_Renderer;

namespace engine {

struct WindowRenderer {
  SDL_Renderer* renderer = nullptr;  // nullptr: none could be made (logged)
  bool vsync = false;                // presenting waits for the display's refresh
};

WindowRenderer CreateWindowRenderer(SDL_Window* window);

}  // namespace engine
