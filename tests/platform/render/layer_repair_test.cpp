// The composed layer mended where pictures it held went away: the frames drawn over it keep
// the pixels of frames drawn whole, also where a scaled picture crosses the mended place (SDL
// samples a scaled copy cut at a clip rectangle differently).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/core/Scene.h"
#include "platform/render/FontFiles.h"
#include "platform/render/OffscreenRender.h"
#include "support/TestEngine.h"

namespace {

constexpr int kWidth = 120, kHeight = 160;

// Thirty one-unit stripes in three colours: any shift of a sample shows.
std::string StripesSvg() {
  std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="30" viewBox="0 0 30 30">)";
  const char* colours[] = {"#ff0000", "#00ff00", "#0000ff"};
  for (int i = 0; i < 30; ++i)
    svg += "<rect x=\"" + std::to_string(i) + "\" y=\"0\" width=\"1\" height=\"30\" fill=\"" + colours[i % 3] +
           "\" opacity=\"" + (i % 2 ? "0.6" : "1") + "\"/>";
  return svg + "</svg>";
}

bool SamePixels(engine::OffscreenRender& a, engine::OffscreenRender& b) {
  SDL_Surface* sa = a.Surface();
  SDL_Surface* sb = b.Surface();
  for (int y = 0; y < sa->h; ++y)
    if (std::memcmp(static_cast<const Uint8*>(sa->pixels) + y * sa->pitch,
                    static_cast<const Uint8*>(sb->pixels) + y * sb->pitch, static_cast<std::size_t>(sa->w) * 4) != 0)
      return false;
  return true;
}

TEST(LayerRepairTest, AMendedLayerGivesThePixelsOfFramesDrawnWhole) {
  TempDir folder;
  folder.Write("sprites/stripes.svg", StripesSvg());
  TestEngine test(
      {.resourcesDir = folder.Path().string(), .screenWidth = kWidth, .screenHeight = kHeight, .pixelCamera = true});
  // A plain background (no picture covers everything: a mended place starts from the clear
  // colour), two squares that go away, a scaled striped picture over the first of them, a
  // striped picture drawn 1:1 and a square drawn over the second.
  test.ColouredRect("background", {0, 0}, {100, 140}, {0.2f, 0.3f, 0.4f, 1});
  engine::SceneObject* first = test.ColouredRect("first", {-20, 30}, {30, 30}, {1, 1, 0, 0.8f}).Owner();
  test.ColouredRect("scaled", {-6.25f, 30}, {33.5f, 20.5f}, {1, 1, 1, 1}).sprite = "sprites/stripes";
  engine::SceneObject* second = test.ColouredRect("second", {20, -30}, {24, 24}, {0, 1, 1, 1}).Owner();
  test.ColouredRect("plain", {25, -40}, {30, 30}, {1, 1, 1, 0.9f}).sprite = "sprites/stripes";
  test.ColouredRect("over", {10, -20}, {10, 10}, {1, 0, 1, 1});

  engine::Engine& game = test.Get();
  engine::OffscreenRender composed(kWidth, kHeight, game.Resources(), engine::FindFonts());
  engine::OffscreenRender whole(kWidth, kHeight, game.Resources(), engine::FindFonts());
  ASSERT_TRUE(composed.Ready() && whole.Ready());
  whole.GetRenderer()->composeLayer = false;
  const auto draw = [&] {
    composed.Draw(game);
    whole.Draw(game);
  };
  draw();
  draw();  // the layer is composed of everything
  ASSERT_EQ(composed.GetRenderer()->LayersComposed(), 1);

  for (engine::SceneObject* gone : {first, second}) {
    const std::string name = gone->Name();
    test.Scene().Destroy(gone);
    draw();
    EXPECT_TRUE(SamePixels(composed, whole)) << name << " gone";
    draw();
    EXPECT_TRUE(SamePixels(composed, whole)) << "the frame after " << name << " went";
  }
  EXPECT_EQ(composed.GetRenderer()->LayersRepaired(), 2) << "mended where each square lay";
  EXPECT_EQ(composed.GetRenderer()->LayersComposed(), 1) << "never composed afresh";
}

}  // namespace
