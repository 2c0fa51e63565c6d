// Drawing a tiny scene offscreen: where things land, alpha, clipping, rotation, tint, text
// and the stability of the written PNG.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/anim/ParticleSystem.h"
#include "platform/core/Scene.h"
#include "platform/render/FontFiles.h"
#include "platform/render/OffscreenRender.h"
#include "support/TestEngine.h"

namespace {

using engine::Color;
using engine::Rgba;
using engine::Vec2;
using engine::Vec3;

// Builds small scenes, draws them into an offscreen image and reads single pixels back. Tests add
// rectangles, text or particles through the fixture's TestEngine, then draw; the background is
// black unless Draw is given a colour. Pixels are addressed in two ways: test.PixelAt takes world
// coordinates with the origin in the middle and y upwards, while the image's own PixelAt takes
// column and row from the top left. Plain fills are compared exactly, blended or tinted ones
// through Near.
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBlack{0, 0, 0, 255};

// Alpha is not compared. The tolerance takes up the rounding of 8-bit blending, where half of 255
// may come out as 127 or 128.
bool Near(Rgba p, Rgba q, int tolerance = 2) {
  return std::abs(p.r - q.r) <= tolerance && std::abs(p.g - q.g) <= tolerance && std::abs(p.b - q.b) <= tolerance;
}

constexpr int kWidth = 100, kHeight = 200;

// A 100 x 200 screen on which one world unit is one pixel, with resources of the test's own.
class SceneRenderTest : public ::testing::Test {
 protected:
  // Must stay above the engine, which is given this path as it is constructed.
  TempDir folder;
  TestEngine test{
      {.resourcesDir = folder.Path().string(), .screenWidth = kWidth, .screenHeight = kHeight, .pixelCamera = true}};
};

TEST_F(SceneRenderTest, RectangleLandsWhereTheCameraPutsIt) {
  // Centred on its position, the square spans x 15 to 25 and y 25 to 35. The points below lie one
  // unit inside a corner, one unit past the right and upper edges, and at the mirrored place.
  test.ColouredRect("red", {20, 30}, {10, 10}, {1, 0, 0, 1});
  const auto image = test.Draw();
  EXPECT_EQ(test.PixelAt(*image, {20, 30}), kRed);
  EXPECT_EQ(test.PixelAt(*image, {16, 34}), kRed);
  EXPECT_EQ(test.PixelAt(*image, {26, 30}), kBlack);
  EXPECT_EQ(test.PixelAt(*image, {20, 36}), kBlack);
  EXPECT_EQ(test.PixelAt(*image, {-20, -30}), kBlack) << "y must not be mirrored";
}

TEST_F(SceneRenderTest, CameraSizeScalesTheWorld) {
  // Twice the orthographic size: a 20-unit square covers 10 pixels.
  test.Get().MainCamera().orthographicSize = kHeight;
  test.ColouredRect("red", {0, 0}, {20, 20}, {1, 0, 0, 1});
  const auto image = test.Draw();
  // The square reaches 5 pixels from the middle of the screen at (50, 100), so an offset of 4 is
  // inside and 6 outside. Reading by column and row keeps the check independent of the helper's
  // conversion from world units.
  EXPECT_EQ(image->PixelAt(50 + 4, 100 - 4), kRed);
  EXPECT_EQ(image->PixelAt(50 + 6, 100), kBlack);
}

TEST_F(SceneRenderTest, CanvasGroupAlphaMultipliesDownTheTree) {
  engine::SceneObject* outer = test.Scene().CreateObject("outer");
  outer->AddComponent<engine::CanvasGroup>().alpha = 0.5f;
  engine::SceneObject* inner = test.Scene().CreateObject("inner", outer);
  test.ColouredRect("half", {-20, 0}, {10, 10}, {1, 0, 0, 1}, outer);
  inner->AddComponent<engine::CanvasGroup>().alpha = 0.5f;
  // Both groups apply here: 0.5 * 0.5 * 255 = 63.75, about 64. The square directly under the outer
  // group gets 0.5 * 255, about 128.
  test.ColouredRect("quarter", {20, 0}, {10, 10}, {1, 0, 0, 1}, inner);
  // Stands outside the groups; its colour's own alpha gives the same 128 as one group of 0.5.
  test.ColouredRect("own alpha", {0, 50}, {10, 10}, {1, 0, 0, 0.5f});
  const auto image = test.Draw();
  EXPECT_TRUE(Near(test.PixelAt(*image, {-20, 0}), {128, 0, 0, 255}))
      << ::testing::PrintToString(test.PixelAt(*image, {-20, 0}));
  EXPECT_TRUE(Near(test.PixelAt(*image, {20, 0}), {64, 0, 0, 255}))
      << ::testing::PrintToString(test.PixelAt(*image, {20, 0}));
  EXPECT_TRUE(Near(test.PixelAt(*image, {0, 50}), {128, 0, 0, 255}))
      << ::testing::PrintToString(test.PixelAt(*image, {0, 50}));
}

TEST_F(SceneRenderTest, MaskClipsItsChildrenButNotItsSiblings) {
  engine::SceneObject* window = test.Rect("window", {0, 0}, {20, 20});
  window->AddComponent<engine::Mask>().showMaskGraphic = false;
  window->AddComponent<engine::Image>().color = {0, 0, 1, 1};
  // Reaches 30 units from the middle while the mask reaches 10, so the points at 12 would be red
  // if the mask did not clip.
  test.ColouredRect("inside", {0, 0}, {60, 60}, {1, 0, 0, 1}, window);
  test.ColouredRect("sibling", {0, -60}, {60, 10}, {1, 0, 0, 1});
  const auto image = test.Draw();
  EXPECT_EQ(test.PixelAt(*image, {0, 0}), kRed) << "the hidden mask graphic is not drawn, the child is";
  EXPECT_EQ(test.PixelAt(*image, {9, 9}), kRed);
  EXPECT_EQ(test.PixelAt(*image, {12, 0}), kBlack);
  EXPECT_EQ(test.PixelAt(*image, {0, -12}), kBlack);
  // Far beyond the mask's sides but inside the sibling, which is no child of the mask and keeps
  // its full width.
  EXPECT_EQ(test.PixelAt(*image, {25, -60}), kRed);
}

TEST_F(SceneRenderTest, RotationTurnsCounterClockwiseAboutThePivot) {
  engine::SceneObject* bar = test.Rect("bar", {0, 0}, {40, 4});
  // The middle of the left edge. The object's position is that of its pivot, so before turning the
  // bar runs from the origin 40 units to the right.
  bar->pivot = {0, 0.5f};
  bar->localRotationZ = 30;
  bar->AddComponent<engine::Image>().color = {1, 0, 0, 1};
  const auto image = test.Draw();
  // Along the direction (cos 30°, sin 30°) from the pivot.
  EXPECT_EQ(test.PixelAt(*image, {8.7f, 5}), kRed);
  EXPECT_EQ(test.PixelAt(*image, {26, 15}), kRed);
  // About 8.7 units from the turned bar's axis, well past its half thickness of 2.
  EXPECT_EQ(test.PixelAt(*image, {26, 5}), kBlack) << "turned the wrong way";
  // On the bar's line but behind the pivot; a bar turned about its centre would reach 20 units
  // this way and cover it.
  EXPECT_EQ(test.PixelAt(*image, {-10, -5}), kBlack) << "turned about the centre instead of the pivot";
}

TEST_F(SceneRenderTest, ATurnedPictureThatHoldsIsCopiedFromATurnedRasterThatLooksTheSame) {
  folder.Write("sprites/bar.svg",
               "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='80' viewBox='0 0 20 80'>"
               "<rect width='20' height='80' fill='#ff0000'/></svg>");
  engine::SceneObject* bar = test.Rect("bar", {0, 0}, {20, 80});
  bar->localRotationZ = 30;
  bar->AddComponent<engine::Image>().sprite = "sprites/bar";
  // One render object serves the whole test, because whether a picture has held depends on the
  // frames that went before.
  engine::OffscreenRender image(kWidth, kHeight, test.Get().Resources(), engine::FindFonts());
  // Red values row by row, so that index i is column i % kWidth of row i / kWidth; the sums below
  // rely on this order.
  const auto redOf = [&image] {
    std::vector<int> red;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) red.push_back(image.PixelAt(x, y).r);
    return red;
  };
  image.Draw(test.Get());
  ASSERT_EQ(image.GetRenderer()->LastFrame().size(), 1u);
  EXPECT_NE(image.GetRenderer()->LastFrame()[0].angle, 0) << "turned by SDL while it has not held";
  const std::vector<int> bySdl = redOf();
  // Twelve more frames of an unchanged scene are enough for the picture to count as holding.
  for (int i = 0; i < 12; ++i) image.Draw(test.Get());
  ASSERT_EQ(image.GetRenderer()->LastFrame().size(), 1u);
  // The turn is now in the raster itself, so SDL is left with a plain copy at angle 0.
  EXPECT_EQ(image.GetRenderer()->LastFrame()[0].angle, 0) << "not copied from a turned raster";
  const std::vector<int> byUs = redOf();
  // The same bar in the same place: as much red, about the same middle (SDL's turned copies
  // are jagged and fringed with white, ours smooth, so edge pixels differ).
  double sdlSum = 0, ourSum = 0, sdlX = 0, sdlY = 0, ourX = 0, ourY = 0;
  // Total red stands for the area, and the sums weighted by x and y, divided by it, give the
  // middle. This compares the two pictures without asking for equal edge pixels.
  for (std::size_t i = 0; i < bySdl.size(); ++i) {
    const double x = static_cast<double>(i % kWidth), y = static_cast<double>(i / kWidth);
    sdlSum += bySdl[i];
    ourSum += byUs[i];
    sdlX += x * bySdl[i];
    sdlY += y * bySdl[i];
    ourX += x * byUs[i];
    ourY += y * byUs[i];
  }
  // The bar covers 20 * 80 = 1600 pixels, so 3 % allows for about 48 fully red ones.
  EXPECT_NEAR(ourSum, sdlSum, 0.03 * sdlSum);
  EXPECT_NEAR(ourX / ourSum, sdlX / sdlSum, 0.75);
  EXPECT_NEAR(ourY / ourSum, sdlY / sdlSum, 0.75);
}

TEST_F(SceneRenderTest, DisabledImageAndInactiveObjectAreNotDrawn) {
  test.ColouredRect("disabled", {-20, 0}, {10, 10}, {1, 0, 0, 1}).enabled = false;
  test.ColouredRect("inactive", {20, 0}, {10, 10}, {1, 0, 0, 1}).Owner()->SetActive(false);
  const auto image = test.Draw();
  EXPECT_EQ(test.PixelAt(*image, {-20, 0}), kBlack);
  EXPECT_EQ(test.PixelAt(*image, {20, 0}), kBlack);
}

TEST_F(SceneRenderTest, ButtonStateTintsTheImage) {
  engine::Image& image = test.ColouredRect("button", {0, 0}, {10, 10}, {1, 1, 1, 1});
  auto& button = image.Owner()->AddComponent<engine::Button>();
  button.SetState(engine::SelectionState::Pressed);
  // The tint is asked of the button instead of written here as a number, so other tint values do
  // not break the test.
  const Color tint = button.CurrentTint();
  const auto drawn = test.Draw();
  // White times the tint, rounded to the nearest step. Red stands for the three channels, which
  // takes the tint to be grey.
  const auto expected = static_cast<std::uint8_t>(tint.r * 255 + 0.5f);
  // Without this, a tint of 1 would let an untinted image pass the check below.
  EXPECT_LT(tint.r, 1.0f);
  EXPECT_TRUE(Near(test.PixelAt(*drawn, {0, 0}), {expected, expected, expected, 255}))
      << ::testing::PrintToString(test.PixelAt(*drawn, {0, 0}));
}

// The bounding box of the dark pixels of a white image.
SDL_Rect InkBounds(const engine::OffscreenRender& image) {
  // Started inside out, so the first dark pixel sets all four edges. With no dark pixel the width
  // comes out negative, -100 for an image 100 wide, and the callers' checks fail.
  int x0 = image.Width(), y0 = image.Height(), x1 = -1, y1 = -1;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x)
      if (image.PixelAt(x, y).r < 128) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
  // Both ends are dark pixels, hence the + 1: columns 12 to 20 are 9 wide.
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

TEST_F(SceneRenderTest, TextIsAlignedInsideItsRectangle) {
  struct Case {
    engine::TextAlign alignment;
    bool left, top;
  };
  const Case cases[] = {{engine::TextAlign::UpperLeft, true, true},
                        {engine::TextAlign::LowerRight, false, false},
                        {engine::TextAlign::UpperRight, false, true},
                        {engine::TextAlign::LowerLeft, true, false}};
  // Leaves a margin of 5 pixels at the sides of the 100 x 200 screen, the limits used for ink.x
  // below.
  engine::SceneObject* label = test.Rect("label", {0, 0}, {90, 180});
  auto& text = label->AddComponent<engine::Text>();
  text.text = "КОТ";
  text.fontSize = 20;
  for (const Case& c : cases) {
    text.alignment = c.alignment;
    // A white background, because InkBounds looks for dark pixels; the text keeps its default
    // colour.
    const SDL_Rect ink = InkBounds(*test.Draw(Color::White()));
    SCOPED_TRACE(static_cast<int>(c.alignment));
    ASSERT_GT(ink.w, 10) << "the text is drawn";
    EXPECT_GT(ink.h, 8);
    // The middle of the ink is compared, since the text's own width would blur a check of one
    // edge.
    EXPECT_EQ(ink.x + ink.w / 2 < kWidth / 2, c.left);
    EXPECT_EQ(ink.y + ink.h / 2 < kHeight / 2, c.top);
    EXPECT_GE(ink.x, 5) << "inside the rectangle";
    EXPECT_LE(ink.x + ink.w, kWidth - 5);
  }
}

TEST_F(SceneRenderTest, TextLinesStackDownwards) {
  engine::SceneObject* label = test.Rect("label", {0, 0}, {90, 180});
  auto& text = label->AddComponent<engine::Text>();
  text.fontSize = 20;
  text.text = "CAT";
  const SDL_Rect one = InkBounds(*test.Draw(Color::White()));
  text.text = "CAT\nCAT\nCAT";
  const SDL_Rect three = InkBounds(*test.Draw(Color::White()));
  // Three lines measure one ink height plus two line advances; lines drawn over each other would
  // stay near one.h.
  EXPECT_GT(three.h, 2 * one.h + 10);
  EXPECT_NEAR(three.y + three.h / 2.0, one.y + one.h / 2.0, 3.0) << "middle alignment keeps the block centred";
}

TEST_F(SceneRenderTest, ParticlesAreDrawnWhereTheSystemPutsThem) {
  engine::SceneObject* emitter = test.Scene().CreateObject("emitter");
  emitter->localPosition = {-20, 40};
  engine::ParticleSystem* system = nullptr;
  {
    // The batch closes after playOnAwake is switched off, so the system does not start by itself
    // and the particle placed by hand is the one drawn.
    engine::Scene::Batch batch(test.Scene());
    system = &emitter->AddComponent<engine::ParticleSystem>();
    system->playOnAwake = false;
  }
  engine::Particle particle;
  particle.position = {10, 0};  // local to the emitter
  particle.size = 12;
  particle.color = {1, 0, 0, 1};
  system->Particles().push_back(particle);
  const auto image = test.Draw();
  // The emitter at (-20, 40) plus the local (10, 0) gives (-10, 40). The wider tolerance is for
  // the dot's soft shading.
  EXPECT_TRUE(Near(test.PixelAt(*image, {-10, 40}), kRed, 8))
      << ::testing::PrintToString(test.PixelAt(*image, {-10, 40}));
  // This point and the next are 10 units from the particle's centre, beyond half its size of 12.
  EXPECT_EQ(test.PixelAt(*image, {-20, 40}), kBlack);
  EXPECT_EQ(test.PixelAt(*image, {-10, 50}), kBlack) << "a soft round dot, not a square";
}

TEST_F(SceneRenderTest, PngBytesAreTheSameOnEveryRun) {
  test.ColouredRect("red", {20, 30}, {10, 10}, {1, 0, 0, 1});
  auto& text = test.Rect("label", {0, -40}, {90, 40})->AddComponent<engine::Text>();
  text.text = "Кошка";
  text.color = Color::White();
  ASSERT_TRUE(test.Draw()->SavePng((folder.Path() / "first.png").string()));
  ASSERT_TRUE(test.Draw()->SavePng((folder.Path() / "second.png").string()));
  const std::string first = folder.Read("first.png");
  EXPECT_GT(first.size(), 8u);
  // A PNG file opens with an 8-byte signature whose first byte is not a letter; "PNG" follows it.
  EXPECT_EQ(first.substr(1, 3), "PNG");
  EXPECT_EQ(first, folder.Read("second.png"));
  // The counter-check: one changed letter must change the bytes, or equal files would prove
  // nothing about the text.
  text.text = "Кошки";
  ASSERT_TRUE(test.Draw()->SavePng((folder.Path() / "third.png").string()));
  EXPECT_NE(first, folder.Read("third.png"));
}

}  // namespace
