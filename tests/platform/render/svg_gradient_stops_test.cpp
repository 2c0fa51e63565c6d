// A gradient of one stop paints that stop's colour. SDL_image's rasteriser read 256 stops from
// such a gradient, past its end: it painted whatever lay in memory there and, now and then,
// crashed the game (found by fuzz_sprite). The restated document doubles each first stop.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/SvgSize.h"

namespace {

using Pixel = std::array<std::uint8_t, 4>;  // r, g, b, a

constexpr int kWidth = 64, kHeight = 16;
constexpr Pixel kStopColour{0x33, 0x66, 0xCC, 0xFF};

// The document as the sprite cache draws it: restated at kWidth x kHeight and rasterised.
std::optional<std::vector<Pixel>> Rasterise(const std::string& svg) {
  const auto sized = engine::SvgAtSize(svg, kWidth, kHeight);
  if (!sized) return std::nullopt;
  SDL_RWops* rw = SDL_RWFromConstMem(sized->data(), static_cast<int>(sized->size()));
  SDL_Surface* surface = rw ? IMG_LoadSVG_RW(rw) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!surface) return std::nullopt;
  std::vector<Pixel> pixels;
  if (surface->w == kWidth && surface->h == kHeight && surface->format->format == SDL_PIXELFORMAT_RGBA32) {
    for (int y = 0; y < kHeight; ++y) {
      const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
      for (int x = 0; x < kWidth; ++x) pixels.push_back({row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]});
    }
  }
  SDL_FreeSurface(surface);
  return pixels;
}

constexpr const char* kFilledRect = R"~(<rect width="64" height="16" fill="url(#g)"/>)~";

std::string Document(const std::string& body) {
  return R"~(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="64" height="16">)~" +
         body + "</svg>";
}

// The body, then a rectangle over the whole picture painted with the gradient "g".
std::string Svg(const std::string& body) { return Document(body + kFilledRect); }

TEST(SvgGradientStopsTest, AGradientOfOneStopPaintsThatStopsColourEverywhere) {
  const struct {
    const char* what;
    std::string svg;
    Pixel colour;
  } cases[] = {
      // The finding, cut down: a linear gradient whose other stops were mangled into text.
      {"linear",
       Svg(R"~(<defs><linearGradient id="g"><sp/><stop offset="0.55" stop-color="#3366CC"/>)~"
           R"~(opacitoffset="1"</linearGradient></defs>)~"),
       kStopColour},
      {"radial, colour in a style",
       Svg(R"~(<radialGradient id="g" r="2"><stop offset="0.2" style="stop-color:#3366CC"/></radialGradient>)~"),
       kStopColour},
      {"the stop taken from the gradient it refers to",
       Svg(R"~(<linearGradient id="a"><stop offset="1" stop-color="#3366CC"/></linearGradient>)~"
           R"~(<linearGradient id="g" xlink:href="#a" x2="0.5"/>)~"),
       kStopColour},
      {"a stop after its gradient, outside it",
       Svg(R"~(<linearGradient id="g" x1="0.2"/><stop offset="0" stop-color="#3366CC"/>)~"), kStopColour},
      {"a shape between the first stop and the second",
       Document(R"~(<g><linearGradient id="g"><stop offset="0" stop-color="#3366CC"/></linearGradient></g>)~" +
                std::string(kFilledRect) + R"~(<stop offset="1" stop-color="#fff"/>)~"),
       kStopColour},
      {"a stop with no values of its own is black",
       Svg(R"~(<linearGradient id="g"><stop transform="scale(1)"/></linearGradient>)~"), Pixel{0, 0, 0, 0xFF}},
  };
  for (const auto& c : cases) {
    const auto pixels = Rasterise(c.svg);
    ASSERT_TRUE(pixels) << c.what;
    ASSERT_EQ(pixels->size(), static_cast<std::size_t>(kWidth * kHeight)) << c.what;
    int wrong = 0;
    for (const Pixel& p : *pixels) wrong += p != c.colour;
    EXPECT_EQ(wrong, 0) << c.what << ": pixels of another colour";
  }
}

// The rasteriser applies a stop's attributes to the group around it too: a transform there
// moves the shapes after it, and must do so once, as before, not twice.
TEST(SvgGradientStopsTest, AStopsTransformStillMovesTheShapesAfterItOnce) {
  const auto pixels = Rasterise(
      R"~(<svg width="64" height="16"><g><linearGradient id="g"><stop offset="0" stop-color="#3366CC")~"
      R"~( transform="translate(10 0)"/></linearGradient><rect width="64" height="16" fill="url(#g)"/></g></svg>)~");
  ASSERT_TRUE(pixels);
  ASSERT_EQ(pixels->size(), static_cast<std::size_t>(kWidth * kHeight));
  const auto at = [&](int x) { return (*pixels)[static_cast<std::size_t>(kHeight / 2 * kWidth + x)]; };
  EXPECT_EQ(at(5)[3], 0) << "moved 10 to the right";
  EXPECT_EQ(at(15), kStopColour) << "moved only 10";
}

// The copy of a first stop changes none of the colours of a longer gradient: each is drawn as
// the rasteriser draws the document as written, whatever the order and offsets of its stops.
TEST(SvgGradientStopsTest, GradientsOfSeveralStopsAreDrawnAsWritten) {
  const char* const gradients[] = {
      R"~(<linearGradient id="g"><stop offset="0" stop-color="#000"/><stop offset="1" stop-color="#fff"/>)~"
      R"~(</linearGradient>)~",
      R"~(<linearGradient id="g" x2="0.7"><stop offset="0.8" stop-color="red"/><stop offset="0.2" stop-color="blue"/>)~"
      R"~(<stop offset="0.5" stop-color="#0f0" stop-opacity="0.4"/></linearGradient>)~",
      R"~(<linearGradient id="g"><stop offset="0.5" stop-color="red"/><stop offset="0.5" stop-color="blue"/>)~"
      R"~(<stop offset="1" stop-color="#0f0"/></linearGradient>)~",
      R"~(<radialGradient id="g" r="0.4"><stop offset="1" stop-color="#FFF4C4"/>)~"
      R"~(<stop offset="0" style="stop-color:#F6C453;stop-opacity:0.3"/></radialGradient>)~",
      R"~(<defs><linearGradient id="a"><stop offset="0.3" stop-color="#123456"/><stop offset="0.6" stop-color="#654321"/>)~"
      R"~(</linearGradient><linearGradient id="g" xlink:href="#a" spreadMethod="reflect" x2="0.2"/></defs>)~",
  };
  for (const char* gradient : gradients) {
    // Written at the drawn size already, so the restated document differs only in its stops.
    std::string svg = Svg(gradient);
    svg.replace(svg.find("height=\"16\">"), 12, R"~(height="16" viewBox="0 0 64 16" preserveAspectRatio="none">)~");
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* asWritten = IMG_LoadSVG_RW(rw);
    SDL_RWclose(rw);
    ASSERT_NE(asWritten, nullptr) << gradient;
    const auto restated = Rasterise(svg);
    ASSERT_TRUE(restated) << gradient;
    ASSERT_EQ(restated->size(), static_cast<std::size_t>(kWidth * kHeight));
    ASSERT_EQ(asWritten->pitch, 4 * kWidth);
    EXPECT_EQ(std::memcmp(asWritten->pixels, restated->data(), restated->size() * sizeof(Pixel)), 0) << gradient;
    SDL_FreeSurface(asWritten);
  }
}

}  // namespace
