// A window smaller than the render resolution: SDL scales every picture onto it. The composed
// layer is kept at the window's pixels, its pictures scaled as they are onto the window, and
// copied 1:1: the frames give the pixels of frames drawn whole, scaled picture by picture.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "platform/core/Scene.h"
#include "platform/render/FontFiles.h"
#include "platform/render/Renderer.h"
#include "support/TestEngine.h"

namespace {

constexpr int kWidth = 120, kHeight = 160;  // the render resolution
constexpr int kWindowWidth = 60, kWindowHeight = 80;

// A window's surface drawn by SDL's software renderer at the scale of the window to the render
// resolution, as the window backend draws a stretched window.
struct ScaledWindow {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWindowWidth, kWindowHeight, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  std::unique_ptr<engine::Renderer> renderer;

  ScaledWindow(engine::IResources& resources, bool composed) {
    if (!sdl) return;
    SDL_RenderSetScale(sdl, static_cast<float>(kWindowWidth) / kWidth, static_cast<float>(kWindowHeight) / kHeight);
    renderer = std::make_unique<engine::Renderer>(sdl, resources, engine::FindFonts());
    renderer->composeLayer = composed;
    renderer->layerPixelWidth = kWindowWidth;
    renderer->layerPixelHeight = kWindowHeight;
  }
  ~ScaledWindow() {
    renderer.reset();
    if (sdl) SDL_DestroyRenderer(sdl);
    if (surface) SDL_FreeSurface(surface);
  }
  ScaledWindow(const ScaledWindow&) = delete;
  ScaledWindow& operator=(const ScaledWindow&) = delete;
};

bool SamePixels(const SDL_Surface& a, const SDL_Surface& b) {
  for (int y = 0; y < a.h; ++y)
    if (std::memcmp(static_cast<const Uint8*>(a.pixels) + y * a.pitch,
                    static_cast<const Uint8*>(b.pixels) + y * b.pitch, static_cast<std::size_t>(a.w) * 4) != 0)
      return false;
  return true;
}

TEST(ScaledLayerTest, AScaledWindowDrawsOverALayerAtItsOwnPixelsWithThePixelsOfFramesDrawnWhole) {
  TestEngine test({.screenWidth = kWidth, .screenHeight = kHeight, .pixelCamera = true});
  // A background that covers everything, half-transparent squares over it at positions that
  // fall between the window's pixels, and one that moves over them.
  test.ColouredRect("background", {0, 0}, {kWidth, kHeight}, {0.2f, 0.3f, 0.4f, 1});
  test.ColouredRect("left", {-17.5f, 23.25f}, {31, 27}, {1, 1, 0, 0.7f});
  test.ColouredRect("right", {21, -30.5f}, {25, 33}, {0, 1, 1, 0.55f});
  engine::SceneObject* mover = test.ColouredRect("mover", {0, 0}, {13, 11}, {1, 0, 1, 0.8f}).Owner();

  engine::Engine& game = test.Get();
  ScaledWindow composed(game.Resources(), true), whole(game.Resources(), false);
  ASSERT_TRUE(composed.renderer && whole.renderer) << SDL_GetError();
  for (int frame = 0; frame < 8; ++frame) {
    mover->localPosition.x = -30.0f + 7.5f * static_cast<float>(frame);
    for (ScaledWindow* window : {&composed, &whole}) {
      ASSERT_TRUE(window->renderer->RenderIfChanged(game));
      SDL_RenderPresent(window->sdl);
    }
    EXPECT_TRUE(SamePixels(*composed.surface, *whole.surface)) << "frame " << frame;
  }
  EXPECT_EQ(composed.renderer->LayersComposed(), 1) << "the still squares are composed once";
  EXPECT_GE(composed.renderer->FramesOverLayer(), 6) << "and every later frame draws over them";
}

}  // namespace
