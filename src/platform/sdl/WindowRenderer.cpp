#include "platform/sdl/WindowRenderer.h"

#include <SDL.h>

#include <cstring>
#include <string>

#include "platform/backend/FramePacing.h"
#include "platform/core/Log.h"

namespace engine {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

// The name of the OpenGL implementation behind the renderer just made, or "" when it draws
// through something else.
std::string OpenGlRendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0) return "";
  // SDL's OpenGL renderers leave their context current once made.
  if (!SDL_GL_GetCurrentContext()) return "";
  using GetString = const unsigned char* (*)(unsigned);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

bool Synchronised(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  // SDL may mark its software renderer synchronised after an accelerated one was asked for
  // it, without waiting for anything: the loop paces that one itself.
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 &&
         (info.flags & SDL_RENDERER_SOFTWARE) == 0;
}

SDL_Renderer* SoftwareRenderer(SDL_Window* window) {
  // The window's framebuffer as the X server (or the platform) shows it, not one SDL would
  // itself draw through OpenGL.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

WindowRenderer CreateWindowRenderer(SDL_Window* window) {
  const bool driverChosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) {
    LogWarning(std::string("no accelerated renderer, drawing in software: ") + SDL_GetError());
    renderer = SoftwareRenderer(window);
  } else if (const std::string gl = OpenGlRendererName(renderer); !driverChosen && IsSoftwareOpenGl(gl)) {
    Log("OpenGL here is drawn by the processor (" + gl + "): drawing with SDL's software renderer instead");
    SDL_DestroyRenderer(renderer);
    renderer = SoftwareRenderer(window);
  }
  if (!renderer) {
    LogError(std::string("renderer could not be created: ") + SDL_GetError());
    return {};
  }
  return {renderer, Synchronised(renderer)};
}

}  // namespace engine
