// The places restored from the composed layer: overlapping rectangles become rectangles that
// cover the same pixels, each pixel once.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/render/RectCover.h"

namespace {

using engine::DisjointCover;

// How many of the rectangles cover each pixel of a width x height area.
std::vector<int> Coverage(const std::vector<SDL_Rect>& rects, int width, int height) {
  std::vector<int> count(static_cast<std::size_t>(width * height), 0);
  for (const SDL_Rect& r : rects)
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) ++count[static_cast<std::size_t>(y * width + x)];
  return count;
}

TEST(RectCoverTest, CoversTheSamePixelsEachOnce) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> at(0, 90), size(0, 30);
  for (int trial = 0; trial < 50; ++trial) {
    std::vector<SDL_Rect> rects;
    const int n = 1 + trial % 25;
    for (int i = 0; i < n; ++i) rects.push_back({at(random), at(random), size(random), size(random)});
    const std::vector<SDL_Rect> cover = DisjointCover(rects);
    const std::vector<int> before = Coverage(rects, 120, 120), after = Coverage(cover, 120, 120);
    for (std::size_t i = 0; i < before.size(); ++i)
      ASSERT_EQ(after[i], before[i] > 0 ? 1 : 0) << "trial " << trial << " pixel " << i % 120 << "," << i / 120;
  }
}

TEST(RectCoverTest, JoinsWhatItCanAndDropsEmptyRectangles) {
  EXPECT_TRUE(DisjointCover({}).empty());
  EXPECT_TRUE(DisjointCover({{5, 5, 0, 10}, {1, 1, 4, -2}}).empty());
  // The same place restored twice (last frame's piece and this frame's) is copied once.
  const std::vector<SDL_Rect> same = DisjointCover({{10, 20, 30, 40}, {10, 20, 30, 40}});
  ASSERT_EQ(same.size(), 1u);
  const SDL_Rect place{10, 20, 30, 40};
  EXPECT_TRUE(SDL_RectEquals(&same[0], &place));
  // A rectangle inside another adds nothing; two side by side with equal heights join.
  EXPECT_EQ(DisjointCover({{0, 0, 100, 100}, {10, 10, 20, 20}}).size(), 1u);
  EXPECT_EQ(DisjointCover({{0, 0, 10, 50}, {10, 0, 10, 50}}).size(), 1u);
}

}  // namespace
