// Sprites are checked before the SVG rasteriser sees them: numbers and transforms that would
// overflow inside it are refused, the sprite is logged and drawn as an empty image.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/render/SpriteCache.h"
#include "platform/render/SvgCheck.h"
#include "support/TestEngine.h"

namespace {

constexpr const char* kHead = R"~(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">)~";
constexpr const char* kStops = R"~(<stop offset="0" stop-color="#1e9999"/><stop offset="1" stop-color="blue"/>)~";

std::string Svg(const std::string& body) { return kHead + body + "</svg>"; }

// A sprite that crashed the game inside the rasteriser: small, well-formed, a gradient end
// far beyond a float.
constexpr const char* kCrashingSprite =
    R"~(<svg width="9" height="9"><linearGradient id="g" y2="2e302"><stop offset="1"/></linearGradient>)~"
    R"~(<rect width="9" height="9" fill="url(#g)"/></svg>)~";

TEST(SvgCheckTest, NumbersAndTransformsBeyondTheBoundsAreRefused) {
  const std::string nestedScales = [] {
    std::string body;
    for (int i = 0; i < 3; ++i) body += R"~(<g transform="scale(1000)">)~";
    body += R"~(<rect width="1" height="1"/>)~";
    for (int i = 0; i < 3; ++i) body += "</g>";
    return body;
  }();
  const struct {
    std::string svg;
    const char* why;  // a word of the reason; "" when the sprite is fine
  } cases[] = {
      {kCrashingSprite, "2e302"},
      {Svg(R"~(<linearGradient id="g" y2="1e39">)~" + std::string(kStops) + "</linearGradient>"), "1e39"},
      {Svg(R"~(<rect width="64" height="64" x="-1000001"/>)~"), "-1000001"},
      {Svg(R"~(<path d="M0 0L30e9 4z"/>)~"), "30e9"},
      {Svg(R"~(<rect width="64" height="64" style="stroke-width:1e400"/>)~"), "1e400"},
      {Svg(R"~(<style>.a { stroke-width: 9e99 }</style><rect class="a" width="1" height="1"/>)~"), "9e99"},
      {Svg(R"~(<linearGradient id="g" gradientTransform="scale(1e6) scale(1e6)"/>)~"), "transform"},
      {Svg(R"~(<rect width="1" height="1" transform="skewX(89.99999999)"/>)~"), "transform"},
      {Svg(nestedScales), "transform"},
      {"<html/>", "not an SVG"},
      {"<svg width='1'", "well-formed"},
      // What our own art uses passes: colours that look like exponents, tiny numbers, a
      // gradient with its stops, rotations, a transform chain that stays in bounds.
      {Svg(R"~(<linearGradient id="g1e9" x1="0" y1="0" x2="0" y2="1">)~" + std::string(kStops) +
           R"~(</linearGradient><rect width="64" height="64" fill="url(#g1e9)" opacity="1e-30"/>)~"),
       ""},
      {Svg(R"~(<g transform="translate(32 32) rotate(45) scale(1000)"><circle r=".5" fill="#E5E5E5"/></g>)~"), ""},
      {Svg(R"~(<path d="M-1e6 0L1e6 0.5.5z" stroke-width="1E+2"/>)~"), ""},
  };
  for (const auto& c : cases) {
    const auto problem = engine::SvgProblem(c.svg);
    if (*c.why == '\0') {
      EXPECT_FALSE(problem) << c.svg << ": " << problem.value_or("");
    } else {
      ASSERT_TRUE(problem) << c.svg;
      EXPECT_NE(problem->find(c.why), std::string::npos) << *problem;
    }
  }
  std::string many = kHead;
  for (int i = 0; i < 30; ++i) many += "<g/>";
  EXPECT_TRUE(engine::SvgProblem(many + "</svg>", {.maxElements = 20}));
  std::string deep = kHead;
  for (int i = 0; i < 30; ++i) deep += "<g>";
  for (int i = 0; i < 30; ++i) deep += "</g>";
  EXPECT_TRUE(engine::SvgProblem(deep + "</svg>", {.maxDepth = 20}));
}

TEST(SvgCheckTest, EveryShippedSpritePasses) {
  int checked = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(LUMBRIX_RESOURCES_DIR)) {
    if (entry.path().extension() != ".svg") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const auto problem = engine::SvgProblem(text.str());
    EXPECT_FALSE(problem) << entry.path() << ": " << problem.value_or("");
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

TEST(SvgCheckTest, ARefusedSpriteIsLoggedAndDrawnEmptyAtItsStatedSize) {
  TempDir folder;
  TestEngine test{{.resourcesDir = folder.Path().string(), .screenWidth = 40, .screenHeight = 40, .pixelCamera = true}};
  CapturedLog log;
  // The same sprite with a sound gradient end draws; with the huge one it is refused.
  std::string sound = kCrashingSprite;
  sound.replace(sound.find("2e302"), 5, "1");
  sound.replace(sound.find("url(#g)"), 7, "#ff0000");
  const std::string refused = kCrashingSprite;
  folder.Write("sprites/sound.svg", sound);
  folder.Write("sprites/refused.svg", refused);
  // A PNG name does not take SVG content past the check.
  folder.Write("sprites/disguised.png", refused);
  test.ColouredRect("sound", {-12, 0}, {8, 8}, {1, 1, 1, 1}).sprite = "sprites/sound";
  test.ColouredRect("refused", {0, 0}, {8, 8}, {1, 1, 1, 1}).sprite = "sprites/refused";
  test.ColouredRect("disguised", {12, 0}, {8, 8}, {1, 1, 1, 1}).sprite = "sprites/disguised";
  auto image = test.Draw();
  image->Draw(test.Get());
  constexpr engine::Rgba kRed{255, 0, 0, 255}, kBlack{0, 0, 0, 255};
  EXPECT_EQ(test.PixelAt(*image, {-12, 0}), kRed);
  EXPECT_EQ(test.PixelAt(*image, {0, 0}), kBlack) << "an empty image";
  EXPECT_EQ(test.PixelAt(*image, {12, 0}), kBlack);
  EXPECT_EQ(log.lines.CountContaining("sprites/refused\" is refused"), 1) << "logged once";
  EXPECT_TRUE(log.lines.Contains("2e302"));
  engine::SpriteCache& sprites = image->GetRenderer()->Sprites();
  const auto size = sprites.NaturalSize("sprites/refused");
  ASSERT_TRUE(size) << "the layout keeps the size the sprite states";
  EXPECT_EQ(size->x, 9);
}

}  // namespace
