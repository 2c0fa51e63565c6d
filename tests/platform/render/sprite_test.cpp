// Sprites: SVG files drawn crisp at the size they are shown, PNG files stretched, and
// missing or broken files logged once and skipped.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <vector>

#include "platform/anim/ParticleSystem.h"
#include "platform/core/Scene.h"
#include "platform/render/PieceSizes.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteCache.h"
#include "platform/render/SvgSize.h"
#include "support/TestEngine.h"

namespace {

using engine::Rgba;

// Red on the left half, blue on the right half.
constexpr const char* kHalvesSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">)"
    R"(<rect x="0" y="0" width="5" height="10" fill="#ff0000"/><rect x="5" y="0" width="5" height="10" fill="#0000ff"/></svg>)";

// The two fills of kHalvesSvg and the background. Exact comparison works away from the line where
// the halves meet; near it scaling may mix them.
constexpr Rgba kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255};

constexpr int kWidth = 100, kHeight = 200;

// A 100 x 200 screen on which one world unit is one pixel, with resources of the test's own.
class SpriteTest : public ::testing::Test {
 protected:
  // Built before the engine, which needs the path, and removed after it.
  TempDir folder;
  TestEngine test{
      {.resourcesDir = folder.Path().string(), .screenWidth = kWidth, .screenHeight = kHeight, .pixelCamera = true}};
};

TEST(SvgSizeTest, RootSizeIsRewrittenAndTheViewBoxKept) {
  // A square picture is asked for at 40 x 20, so width and height have to be rewritten separately.
  const auto sized = engine::SvgAtSize(kHalvesSvg, 40, 20);
  ASSERT_TRUE(sized);
  EXPECT_NE(sized->find(R"(width="40")"), std::string::npos);
  EXPECT_NE(sized->find(R"(height="20")"), std::string::npos);
  // The viewBox is the frame the shapes are drawn in. Left alone while the size changes, it is
  // what makes them scale.
  EXPECT_NE(sized->find(R"(viewBox="0 0 10 10")"), std::string::npos);
  // Reads the rewritten text back, so the two functions are also checked against each other.
  const auto natural = engine::SvgNaturalSize(*sized);
  ASSERT_TRUE(natural);
  EXPECT_EQ(natural->x, 40);
  EXPECT_EQ(natural->y, 20);

  // With no viewBox one has to be added: otherwise the shapes would keep their 8 x 4 extent in a
  // corner of the 16 x 8 picture. The "px" unit is dropped on the way.
  const auto noViewBox = engine::SvgAtSize(R"(<svg width="8px" height="4"><g/></svg>)", 16, 8);
  ASSERT_TRUE(noViewBox);
  EXPECT_NE(noViewBox->find(R"(viewBox="0 0 8 4")"), std::string::npos) << "the old size becomes the drawing's frame";

  // Empty input, text that is not XML, another root element, a tag that does not end, and relative
  // units, which give no size in pixels by themselves.
  for (const char* bad : {"", "not xml", "<html/>", "<svg width='10'", R"(<svg width="50%" height="1em"/>)"})
    EXPECT_FALSE(engine::SvgNaturalSize(bad)) << bad;
}

// Found by fuzz_sprite: SDL_image's rasteriser takes the size of any <svg> element for the
// picture's, so a nested one made the sprite 300222220 pixels wide whatever size it was drawn
// at; it ends a tag at the first '>', so one in a quoted value lost the stated size; and of a
// repeated width it took the last, where the game had read and restated the first.
TEST(SvgSizeTest, DocumentsTheRasteriserWouldMisreadAreRefused) {
  // A nested svg element, a second root, a '>' inside a quoted value of the root and of a child, a
  // '>' inside CDATA, and a repeated width.
  const char* const misreadDocuments[] = {
      R"(<svg width="10" height="10"><g><svg width="300222220" height="10"><rect width="5" height="5"/></svg></g></svg>)",
      R"(<svg width="10" height="10"/><svg width="300222220" height="10"/>)",
      R"(<svg xmlns="a>b" width="64" height="32"><rect width="64" height="6"/></svg>)",
      R"(<svg width="64" height="32"><rect id="a>b" width="64" height="6"/></svg>)",
      R"(<svg width="64" height="32"><style><![CDATA[ a > b {} ]]></style></svg>)",
      R"(<svg width="144" height="144" width="1" viewBox="0 0 150 150"/>)",
  };
  // Both entry points have to refuse, since a caller may ask for a resized document without asking
  // for its natural size.
  for (const char* misread : misreadDocuments) {
    EXPECT_FALSE(engine::SvgNaturalSize(misread)) << misread;
    EXPECT_FALSE(engine::SvgAtSize(misread, 40, 20)) << misread;
  }
  // The counter-check: nested elements and a '>' inside a comment are still accepted.
  const std::string plain = R"(<svg width="10" height="10"><g><rect width="5" height="5"/></g><!-- a > b --></svg>)";
  EXPECT_TRUE(engine::SvgNaturalSize(plain));
  const auto sized = engine::SvgAtSize(plain, 40, 20);
  ASSERT_TRUE(sized);
  // The stream reads straight from the string and makes no copy, so sized has to live until the
  // picture is loaded.
  SDL_RWops* rw = SDL_RWFromConstMem(sized->data(), static_cast<int>(sized->size()));
  SDL_Surface* surface = IMG_LoadSVG_RW(rw);
  // Loading leaves the stream open, so it is closed here, before the assertion that could leave
  // the test.
  SDL_RWclose(rw);
  ASSERT_NE(surface, nullptr);
  // The rasteriser itself agrees with the size written into the text.
  EXPECT_EQ(surface->w, 40);
  EXPECT_EQ(surface->h, 20);
  SDL_FreeSurface(surface);
}

TEST_F(SpriteTest, SvgSpriteIsRasterisedAtEachDrawnSize) {
  folder.Write("sprites/halves.svg", kHalvesSvg);
  test.ColouredRect("small", {-20, 50}, {40, 20}, {1, 1, 1, 1}).sprite = "sprites/halves";
  test.ColouredRect("large", {0, -40}, {80, 40}, {1, 1, 1, 1}).sprite = "sprites/halves";
  auto image = test.Draw();
  EXPECT_EQ(test.PixelAt(*image, {-30, 50}), kRed);
  // The rectangle spans x -40 to 0, so its halves meet at -20. A letterboxed square 20 wide would
  // end at this point.
  EXPECT_EQ(test.PixelAt(*image, {-10, 50}), kBlue) << "stretched to the rectangle, not letterboxed";
  EXPECT_EQ(test.PixelAt(*image, {-35, -40}), kRed);
  EXPECT_EQ(test.PixelAt(*image, {35, -40}), kBlue);
  // In the gap between the two rectangles, which end at y 40 and y -20.
  EXPECT_EQ(test.PixelAt(*image, {0, 15}), kBlack);

  // One texture per size, each as large as it is drawn (sizes already on the raster steps).
  engine::SpriteCache& sprites = image->GetRenderer()->Sprites();
  EXPECT_EQ(sprites.TextureCount(), 2u);
  for (const auto& [w, h] : {std::pair{40, 20}, std::pair{80, 40}}) {
    int tw = 0, th = 0;
    // Asks for a size that was just drawn, so the cache hands out the texture it has; the count
    // checked afterwards shows that none was added.
    SDL_QueryTexture(sprites.Get("sprites/halves", w, h), nullptr, nullptr, &tw, &th);
    EXPECT_EQ(tw, w);
    EXPECT_EQ(th, h);
  }
  EXPECT_EQ(sprites.TextureCount(), 2u) << "the sizes drawn are reused";
}

TEST_F(SpriteTest, SizesNoLongerDrawnAreFreed) {
  folder.Write("sprites/halves.svg", kHalvesSvg);
  engine::SceneObject* object = test.Rect("growing", {0, 0}, {20, 20});
  object->AddComponent<engine::Image>().sprite = "sprites/halves";
  auto image = test.Draw();
  engine::SpriteCache& sprites = image->GetRenderer()->Sprites();
  object->rectSize = {30, 30};
  // The new size first has to settle, and the old texture may serve during that time. The frames
  // it is kept after its last use come on top, hence the sum, with one frame more from the <=.
  for (std::int64_t i = 0; i <= engine::SpriteCache::kKeepFrames + engine::PieceSizes::kSettleFrames; ++i)
    image->Draw(test.Get());
  EXPECT_EQ(sprites.TextureCount(), 1u) << "only the size still drawn is kept";
  EXPECT_EQ(test.PixelAt(*image, {-10, 0}), kRed);
}

// The size of the texture an image was last drawn from.
std::pair<int, int> DrawnTextureSize(engine::OffscreenRender& image) {
  std::pair<int, int> size{0, 0};
  // Plain fills have no texture and are passed over. The last textured command wins, so this suits
  // scenes with a single picture; with none the size stays 0 x 0.
  for (const engine::DrawCommand& c : image.GetRenderer()->LastFrame())
    if (c.texture) SDL_QueryTexture(c.texture, nullptr, nullptr, &size.first, &size.second);
  return size;
}

TEST_F(SpriteTest, APulsingSpriteIsRasterisedAFewTimesAndCrispOnceAtRest) {
  folder.Write("sprites/halves.svg", kHalvesSvg);
  engine::SceneObject* object = test.Rect("pulsing", {0, 0}, {150, 150});
  object->AddComponent<engine::Image>().sprite = "sprites/halves";
  auto image = test.Draw();
  engine::SpriteCache& sprites = image->GetRenderer()->Sprites();
  EXPECT_EQ(DrawnTextureSize(*image), std::make_pair(150, 150)) << "at rest: its own size";
  // Down to 120 and up to 165 and back, a pixel a frame, twice over.
  std::vector<int> sizes;
  // The three loops make 30 + 45 + 14 = 89 sizes. The last stops at 151, so the second round goes
  // straight on to 149 and no two frames in a row have the same size: the sprite does not come to
  // rest.
  for (int p = 149; p >= 120; --p) sizes.push_back(p);
  for (int p = 121; p <= 165; ++p) sizes.push_back(p);
  for (int p = 164; p >= 151; --p) sizes.push_back(p);
  // The second round shows that rasters are taken up again, since the texture count is checked
  // after both.
  for (int round = 0; round < 2; ++round)
    for (const int p : sizes) {
      object->rectSize = {static_cast<float>(p), static_cast<float>(p)};
      image->Draw(test.Get());
      const auto [w, h] = DrawnTextureSize(*image);
      // While the size changes the raster need not match it, but it has to be large enough and not
      // too large for the size shown.
      ASSERT_TRUE(engine::RasterServes(w, p) && engine::RasterServes(h, p)) << p << " drawn from " << w << "x" << h;
    }
  // The 150 raster serves 150 down to 120. Sizes 151 to 165 round up to the raster step 181, which
  // makes the second texture.
  EXPECT_LE(sprites.TextureCount(), 2u) << "the size at rest serves the way down; one raster the way up";

  // Coming to rest at a new size: after a few frames it is rasterised at exactly that size.
  object->rectSize = {140, 70};
  // One draw more than kSettleFrames, because the first is the one that notices the change. Width
  // and height differ, so both have to be exact.
  for (int i = 0; i <= engine::PieceSizes::kSettleFrames; ++i) image->Draw(test.Get());
  EXPECT_EQ(DrawnTextureSize(*image), std::make_pair(140, 70));
  EXPECT_EQ(test.PixelAt(*image, {-30, 0}), kRed);
  EXPECT_EQ(test.PixelAt(*image, {30, 0}), kBlue);
}

TEST_F(SpriteTest, OneSpriteShownAtTwoSizesIsCrispAtBothFromTheFirstFrame) {
  folder.Write("sprites/halves.svg", kHalvesSvg);
  test.ColouredRect("small", {0, 50}, {60, 60}, {1, 1, 1, 1}).sprite = "sprites/halves";
  test.ColouredRect("large", {0, -40}, {70, 70}, {1, 1, 1, 1}).sprite = "sprites/halves";
  const auto image = test.Draw();
  // A set, because neither the order of the commands nor a repeated size matters here.
  std::set<std::pair<int, int>> drawnFrom;
  for (const engine::DrawCommand& c : image->GetRenderer()->LastFrame()) {
    if (!c.texture) continue;
    std::pair<int, int> size;
    SDL_QueryTexture(c.texture, nullptr, nullptr, &size.first, &size.second);
    drawnFrom.insert(size);
  }
  // After a single draw both textures have exact sizes: one sprite in two places must not be taken
  // for one place whose size is changing.
  EXPECT_EQ(drawnFrom, (std::set<std::pair<int, int>>{{60, 60}, {70, 70}}));
}

TEST_F(SpriteTest, PreserveAspectFitsTheSpriteInsideItsRectangle) {
  folder.Write("sprites/halves.svg", kHalvesSvg);
  engine::Image& image = test.ColouredRect("square", {0, 0}, {80, 20}, {1, 1, 1, 1});
  image.sprite = "sprites/halves";
  // The square picture is scaled by the smaller of 80 / 10 and 20 / 10, so it becomes 20 x 20 and
  // spans x -10 to 10.
  image.preserveAspect = true;
  const auto drawn = test.Draw();
  EXPECT_EQ(test.PixelAt(*drawn, {-5, 0}), kRed);
  EXPECT_EQ(test.PixelAt(*drawn, {5, 0}), kBlue);
  // Inside the 80-wide rectangle but outside the fitted picture, so it would be coloured if the
  // sprite were stretched.
  EXPECT_EQ(test.PixelAt(*drawn, {-20, 0}), kBlack) << "a 20 x 20 square in the middle";
}

TEST_F(SpriteTest, PngSpriteIsStretchedToItsRectangle) {
  // Two pixels side by side, red and blue, the smallest picture that shows both the stretching and
  // which side is left.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(surface, nullptr);
  SDL_Rect left{0, 0, 1, 1}, right{1, 0, 1, 1};
  SDL_FillRect(surface, &left, SDL_MapRGBA(surface->format, 255, 0, 0, 255));
  SDL_FillRect(surface, &right, SDL_MapRGBA(surface->format, 0, 0, 255, 255));
  // Saving does not create folders, so this one has to exist first.
  std::filesystem::create_directories(folder.Path() / "sprites");
  ASSERT_EQ(IMG_SavePNG(surface, (folder.Path() / "sprites/pair.png").string().c_str()), 0);
  SDL_FreeSurface(surface);
  test.ColouredRect("pair", {0, 0}, {40, 40}, {1, 1, 1, 1}).sprite = "sprites/pair";
  const auto image = test.Draw();
  // Well away from the middle, where smooth scaling would blend the two source pixels.
  EXPECT_EQ(test.PixelAt(*image, {-15, 0}), kRed);
  EXPECT_EQ(test.PixelAt(*image, {15, 0}), kBlue);
}

TEST_F(SpriteTest, MissingOrBrokenSpriteIsLoggedOnceAndNotDrawn) {
  CapturedLog log;
  // Three ways to fail: this SVG is cut off in its tag, the PNG below holds plain text, and the
  // third sprite has no file.
  folder.Write("sprites/broken.svg", "<svg width='10' height=");
  folder.Write("sprites/garbage.png", "not a png at all");
  // The colour is red so that a plain rectangle drawn in place of the sprite would be seen.
  test.ColouredRect("missing", {-30, 0}, {10, 10}, {1, 0, 0, 1}).sprite = "sprites/nothing_here";
  test.ColouredRect("broken", {0, 0}, {10, 10}, {1, 0, 0, 1}).sprite = "sprites/broken";
  test.ColouredRect("garbage", {30, 0}, {10, 10}, {1, 0, 0, 1}).sprite = "sprites/garbage";
  auto image = test.Draw();
  // Draws twice more with the same image and so the same cache: the failure has to be remembered,
  // or the messages would be counted three times.
  image->Draw(test.Get());
  image->Draw(test.Get());
  for (float x : {-30.0f, 0.0f, 30.0f}) EXPECT_EQ(test.PixelAt(*image, {x, 0}), kBlack) << x;
  EXPECT_EQ(log.lines.CountContaining("sprites/nothing_here"), 1);
  EXPECT_EQ(log.lines.CountContaining("sprites/broken"), 1);
  EXPECT_EQ(log.lines.CountContaining("sprites/garbage"), 1);
}

// The rasteriser reads some valid SVG as nothing at all (a radial gradient in bounding-box
// fractions came out fully transparent): every shipped sprite must leave visible pixels.
TEST(ShippedSprites, EveryOneRasterisesToSomethingVisible) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(LUMBRIX_RESOURCES_DIR)) {
    if (entry.path().extension() != ".svg") continue;
    SDL_Surface* loaded = IMG_Load(entry.path().c_str());
    ASSERT_NE(loaded, nullptr) << entry.path() << ": " << IMG_GetError();
    // A fixed byte order makes alpha the fourth byte of a pixel, which the count below relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    int visible = 0;
    for (int y = 0; y < rgba->h; ++y) {
      // Rows are found by pitch, as they may be padded beyond w * 4 bytes.
      const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
      // Alpha up to 32 of 255 counts as invisible, so a faint haze does not pass for a picture.
      for (int x = 0; x < rgba->w; ++x) visible += row[x * 4 + 3] > 32 ? 1 : 0;
    }
    // More than one pixel in fifty: a 100 x 100 sprite needs over 200 visible ones.
    EXPECT_GT(visible, rgba->w * rgba->h / 50) << entry.path() << " draws (almost) nothing";
    SDL_FreeSurface(rgba);
  }
}

}  // namespace

TEST(SpriteRasterStep, ChangingSizesUseTwoStepsPerOctave) {
  // Sizes round up to the next step: 17 goes to 23 and 24 to 32, while 16, 23, 32 and 181 are
  // steps and stay. Zero gives 1, so a raster is not empty.
  const std::pair<int, int> cases[] = {{0, 1},   {1, 1},     {16, 16},   {17, 23},   {23, 23},   {24, 32},    {32, 32},
                                       {33, 46}, {100, 128}, {150, 181}, {181, 181}, {182, 256}, {4095, 4096}};
  for (const auto& [pixels, step] : cases) EXPECT_EQ(engine::RasterStep(pixels), step) << pixels;
  // Every size is served by its step: never enlarged, never shrunk by more than the limit.
  for (int p = 1; p <= 4096; ++p) ASSERT_TRUE(engine::RasterServes(engine::RasterStep(p), p)) << p;
}

namespace {

TEST(ParticleRasterSize, SizesStepByAFewPercent) {
  // Unlike RasterStep this takes a near step on either side: 17.2 goes up to 18, but 33 goes down
  // to 32 and 66 to 64. The ends are held at 1 and 512.
  const std::pair<float, int> cases[] = {{0.2f, 1}, {4.6f, 5}, {16.4f, 16}, {17.2f, 18}, {30.9f, 32},
                                         {33, 32},  {35, 36},  {54, 56},    {66, 64},    {1000, 512}};
  for (const auto& [size, pixels] : cases) EXPECT_EQ(engine::ParticleRasterSize(size), pixels) << size;
  // Never more than about 7 % away from the drawn size.
  for (float size = 4; size <= 512; size += 0.25f)
    ASSERT_NEAR(static_cast<float>(engine::ParticleRasterSize(size)), size, size * 0.07f + 0.5f) << size;
}

// Looser than an exact match because the picture has been turned and resampled; alpha is left out.
bool Close(Rgba p, Rgba q) {
  return std::abs(p.r - q.r) <= 24 && std::abs(p.g - q.g) <= 24 && std::abs(p.b - q.b) <= 24;
}

TEST(SpriteParticle, IsDrawnTurnedFromItsOwnRaster) {
  struct Case {
    float rotation;
    // Where red and blue should be found, in world units from the particle's centre. A quarter
    // turn takes (x, y) to (-y, x), so red at (-10, 0) moves to (0, -10).
    engine::Vec3 red, blue;
  };
  // Turned counter-clockwise, the left (red) half goes down, then right; angles between the
  // kept steps take the nearest.
  const Case cases[] = {{0, {-10, 0, 0}, {10, 0, 0}},
                        {90, {0, -10, 0}, {0, 10, 0}},
                        {182, {10, 0, 0}, {-10, 0, 0}},
                        {-90, {0, 10, 0}, {0, -10, 0}}};
  for (const Case& c : cases) {
    // A new folder and engine for each angle, so no raster kept from the case before can stand in
    // for this one.
    TempDir folder;
    TestEngine test{
        {.resourcesDir = folder.Path().string(), .screenWidth = kWidth, .screenHeight = kHeight, .pixelCamera = true}};
    folder.Write("sprites/halves.svg", kHalvesSvg);
    engine::SceneObject* emitter = test.Scene().CreateObject("emitter");
    engine::ParticleSystem* system = nullptr;
    {
      // Holds until the sprite is set and playOnAwake is off, so the particle added below is the
      // one drawn.
      engine::Scene::Batch batch(test.Scene());
      system = &emitter->AddComponent<engine::ParticleSystem>();
      system->playOnAwake = false;
      system->sprite = "sprites/halves";
    }
    engine::Particle particle;
    // Each half is 20 units wide, so the points 10 from the centre fall in the middle of a half,
    // away from edges and the seam.
    particle.size = 40;
    particle.rotation = c.rotation;
    system->Particles().push_back(particle);
    const auto image = test.Draw();
    EXPECT_TRUE(Close(test.PixelAt(*image, c.red), kRed)) << c.rotation;
    EXPECT_TRUE(Close(test.PixelAt(*image, c.blue), kBlue)) << c.rotation;
    // Beyond the picture at whatever angle: its corners reach about 28 units from the centre.
    EXPECT_EQ(test.PixelAt(*image, {0, 30, 0}), kBlack) << c.rotation;
  }
}

}  // namespace
