// A tinted, faded picture blended straight into memory gives the pixels SDL's software
// renderer gives for the same copy.
#include <gtest/gtest.h>

#include <SDL.h>

#include <random>

#include "platform/render/TintedBlend.h"

namespace {

using engine::Tint;

// Owns one SDL surface for the length of a scope. Copying is deleted because two owners would each
// free the same surface.
struct Surface {
  explicit Surface(int w, int h) : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888)) {}
  ~Surface() { SDL_FreeSurface(s); }
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  // The pitch counts bytes per row, so dividing by 4 gives pixels: with a pitch of 640, At(2, 1)
  // is element 640 / 4 + 2 = 162.
  Uint32& At(int x, int y) { return static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x]; }
  SDL_Surface* s;
};

void Fill(Surface& surface, std::mt19937& random) {
  for (int y = 0; y < surface.s->h; ++y)
    for (int x = 0; x < surface.s->w; ++x) surface.At(x, y) = static_cast<Uint32>(random());
}

TEST(TintedBlendTest, GivesSdlsPixelsForEveryTintPlaceAndClip) {
  constexpr int kWidth = 160, kHeight = 120;
  // A fixed seed makes each run draw the same trials, so a failing trial number can be run again.
  std::mt19937 random(11);
  Surface bySdl(kWidth, kHeight), byUs(kWidth, kHeight);
  Fill(bySdl, random);
  // Both targets must start with the same pixels, since blending mixes the picture with what is
  // already there.
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) byUs.At(x, y) = bySdl.At(x, y);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(bySdl.s);
  ASSERT_NE(renderer, nullptr);
  int drawn = 0;
  for (int trial = 0; trial < 200; ++trial) {
    const int size = 1 + static_cast<int>(random() % 60);
    Surface picture(size, size);
    Fill(picture, random);
    const auto byte = [&random] { return static_cast<Uint8>(random() % 256); };
    Tint tint{byte(), byte(), byte(), byte()};
    if (trial % 3 == 0) tint.r = tint.g = tint.b = 255;  // only faded
    if (trial % 5 == 0) tint.a = 255;                    // only tinted
    // Trial 0 matches both rules above and would have alpha 255; this has to come after them to
    // cover a fully faded picture.
    if (trial == 0) tint.a = 0;
    // Skipping before either side draws keeps the two targets equal for the next trial.
    if (!engine::CanBlendTinted(*byUs.s, *picture.s, tint)) continue;
    // x runs from -60 to 159 and y from -60 to 119, so pictures hang over each edge or miss the
    // target altogether.
    const int x = static_cast<int>(random() % (kWidth + 60)) - 60, y = static_cast<int>(random() % (kHeight + 60)) - 60;
    // Clips can be empty or reach past the right and bottom edges.
    const SDL_Rect clip{static_cast<int>(random() % kWidth), static_cast<int>(random() % kHeight),
                        static_cast<int>(random() % kWidth), static_cast<int>(random() % kHeight)};
    const bool clipped = trial % 2 == 1;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture.s);
    ASSERT_NE(texture, nullptr);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    // The clip stays set on the renderer, so an unclipped trial has to clear the one before it
    // with null.
    SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
    // Fractions of a pixel, as pictures land: SDL cuts them off (towards zero).
    const float fx = static_cast<float>(random() % 100) / 100.0f, fy = static_cast<float>(random() % 100) / 100.0f;
    // The size grows by less than 0.4, so cut to whole pixels it is still the picture's own size
    // and nothing is scaled.
    const SDL_FRect at{static_cast<float>(x) + fx, static_cast<float>(y) + fy, static_cast<float>(size) + fx * 0.4f,
                       static_cast<float>(size) + fy * 0.4f};
    SDL_RenderCopyF(renderer, texture, nullptr, &at);
    // The renderer may queue its copies; they must reach bySdl's memory before the pixels are
    // compared.
    SDL_RenderFlush(renderer);
    SDL_DestroyTexture(texture);
    engine::BlendTinted(*byUs.s, clipped ? &clip : nullptr, *picture.s, static_cast<int>(at.x), static_cast<int>(at.y),
                        tint);
    ++drawn;
    // The whole target is compared, which also catches writes outside the picture or the clip.
    for (int py = 0; py < kHeight; ++py)
      for (int px = 0; px < kWidth; ++px)
        ASSERT_EQ(byUs.At(px, py), bySdl.At(px, py)) << "trial " << trial << " at " << px << "," << py;
  }
  // The 13 nonzero multiples of 15 below 200 give a tint of all 255, which is skipped, leaving at
  // most 187 trials. The bound keeps the test from passing with hardly anything drawn.
  EXPECT_GT(drawn, 150);
  SDL_DestroyRenderer(renderer);
}

TEST(TintedBlendTest, LeavesAnUntintedPictureToSdl) {
  Surface target(4, 4), picture(2, 2);
  EXPECT_FALSE(engine::CanBlendTinted(*target.s, *picture.s, Tint{255, 255, 255, 255}));
  EXPECT_TRUE(engine::CanBlendTinted(*target.s, *picture.s, Tint{255, 255, 255, 254}));
  SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
  // The tint alone would qualify here; the target's ARGB byte order is what rules it out.
  EXPECT_FALSE(engine::CanBlendTinted(*other, *picture.s, Tint{10, 20, 30, 40}));
  SDL_FreeSurface(other);
}

}  // namespace
